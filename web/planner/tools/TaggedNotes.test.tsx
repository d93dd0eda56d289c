import { fireEvent, render, screen } from "@testing-library/react";
import type { StickyNote } from "../records/stickyNotes";
import { TaggedNotes } from "./TaggedNotes";

const note = (id: string, fields: Partial<StickyNote> = {}): StickyNote => ({
  id, text: id, color: "yellow", category: null, chars: [], done: false, createdAt: 0, ...fields,
});

describe("the tagged-notes strip", () => {
  it("lists open notes first, newest first, and opens the clicked one", () => {
    const onOpenNote = vi.fn();
    const notes = [note("oldOpen", { createdAt: 1 }), note("newDone", { createdAt: 9, done: true }), note("newOpen", { createdAt: 5 })];
    render(<TaggedNotes notes={notes} charColors={{}} onOpenNote={onOpenNote} onViewAll={vi.fn()} onAddNote={vi.fn()} />);
    expect(screen.getByText("Tagged Notes · 3")).toBeTruthy();
    const tiles = [...document.querySelectorAll<HTMLElement>("[data-sticky-note]")];
    expect(tiles.map((t) => t.dataset.stickyNote)).toEqual(["newOpen", "oldOpen", "newDone"]);
    expect(tiles[0].style.width).toBe("44%");
    fireEvent.click(tiles[2]);
    expect(onOpenNote).toHaveBeenCalledWith("newDone");
    expect(screen.getByText("View all →")).toBeTruthy();
  });

  it.each([
    { name: "the default hint", hint: undefined, text: "No notes tagged yet." },
    { name: "an engine's hint", hint: "No notes tagged to this character yet.", text: "No notes tagged to this character yet." },
  ])("shows $name and no View all without notes", ({ hint, text }) => {
    render(<TaggedNotes notes={[]} charColors={{}} onOpenNote={vi.fn()} onViewAll={vi.fn()} emptyHint={hint} />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByText("Tagged Notes")).toBeTruthy();
    expect(screen.queryByText("View all →")).toBeNull();
    expect(screen.queryByText("+ Add new note")).toBeNull();
  });
});
