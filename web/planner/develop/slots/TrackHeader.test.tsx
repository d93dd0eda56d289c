import { fireEvent, render, screen } from "@testing-library/react";
import { renamedTrackTitle, TrackHeader } from "./TrackHeader";

describe("track header", () => {
  it.each([
    ["spaces only name it New Track", "   ", "Act One", "New Track"],
    ["the text is trimmed", "  Act Two ", "Act One", "Act Two"],
    ["the same title changes nothing", "Act One", "Act One", null],
    ["a second Orphan Scenes is refused", " Orphan Scenes ", "Act One", null],
  ])("%s", (_name, text, old, expected) => {
    expect(renamedTrackTitle(text, old)).toBe(expected);
  });

  it("a pill click selects and folds the track; the orphan title cannot be edited", () => {
    const calls: string[] = [];
    const { rerender } = render(
      <TrackHeader title="Act One" active={false} collapsed={false} onActivate={() => calls.push("activate")} onToggle={() => calls.push("toggle")} onRename={(t) => calls.push(`rename ${t}`)} />,
    );
    fireEvent.click(screen.getByText("Act One"));
    expect(calls).toEqual(["activate", "toggle"]);
    expect(screen.getByRole("button", { name: "Collapse track" }).textContent).toBe("▲");

    fireEvent.doubleClick(screen.getByText("Act One"));
    fireEvent.change(screen.getByRole("textbox", { name: "Track title" }), { target: { value: "  " } });
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Track title" }), { key: "Enter" });
    expect(calls.at(-1)).toBe("rename New Track");

    rerender(<TrackHeader title="Orphan Scenes" active={false} collapsed onActivate={() => {}} onToggle={() => {}} onRename={() => {}} />);
    fireEvent.doubleClick(screen.getByText("Orphan Scenes"));
    expect(screen.queryByRole("textbox")).toBeNull();
    expect(screen.getByText("collapsed")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Expand track" }).textContent).toBe("▶");
  });
});
