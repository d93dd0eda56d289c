import { fireEvent, render, screen } from "@testing-library/react";
import type { RecentFile } from "../projects/recentFiles";
import { StartScreen } from "./StartScreen";

const novel: RecentFile = { path: "/home/writer/Novel.qlrc", name: "Novel.qlrc", savedAt: "2026-03-05T10:00:00Z", meta: { tracks: 2, chapters: 0, scenes: 3, words: 0 } };
const gone: RecentFile = { path: "/home/writer/Gone.qlrc", name: "Gone.qlrc", savedAt: "2026-01-01T10:00:00Z" };

function show(files: RecentFile[], missing: string[] = []) {
  const calls: string[] = [];
  render(
    <StartScreen
      recent={{ files, missing: new Set(missing) }}
      onNewProject={() => calls.push("new")}
      onOpen={() => calls.push("open")}
      onOpenRecent={(file) => calls.push(`recent ${file.path}`)}
      onRemoveRecent={(path) => calls.push(`remove ${path}`)}
    />,
  );
  return calls;
}

const tile = (path: string) => document.querySelector<HTMLElement>(`[data-recent-path="${path}"]`)!;

describe("the start screen", () => {
  it("says so when there are no recent projects, and offers New Project and Open…", () => {
    const calls = show([]);
    expect(screen.getByText("No recent projects yet. Files you open or save will appear here.")).toBeTruthy();
    fireEvent.click(screen.getByText("+ New Project"));
    fireEvent.click(screen.getByText("Open…"));
    expect(calls).toEqual(["new", "open"]);
  });

  it("opens an existing tile, removes from recents without opening, and leaves a missing file inert", () => {
    const calls = show([novel, gone], [gone.path]);
    expect(tile(novel.path).textContent).toContain("Novel");
    expect(tile(novel.path).textContent).toContain("2 tracks  ·  3 scenes");
    expect(tile(novel.path).title).toBe(novel.path);
    expect(tile(gone.path).textContent).toContain("File not found");
    expect(tile(gone.path).title).toBe(`Not found: ${gone.path}`);
    fireEvent.click(tile(novel.path));
    fireEvent.click(tile(gone.path));
    fireEvent.click(tile(gone.path).querySelector<HTMLElement>('[title="Remove from recents"]')!);
    expect(calls).toEqual([`recent ${novel.path}`, `remove ${gone.path}`]);
  });
});
