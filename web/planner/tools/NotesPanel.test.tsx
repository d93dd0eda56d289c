import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { NotesPanel } from "./NotesPanel";
import type { StickyNote } from "../records/stickyNotes";

const note = (id: string, fields: Partial<StickyNote> = {}): StickyNote => ({
  id, text: id, color: "yellow", category: null, chars: [], done: false, createdAt: 0, ...fields,
});

function Harness({ initial, seedTick = 0, initialFilterChars }: { initial: StickyNote[]; seedTick?: number; initialFilterChars?: string[] }) {
  const [notes, setNotes] = useState(initial);
  const [editId, setEditId] = useState<string | null>(null);
  return (
    <>
      <output data-testid="notes">{JSON.stringify(notes)}</output>
      <NotesPanel
        notes={notes}
        allChars={["Ann", "Bo"]}
        allLocations={[]}
        charColors={{}}
        onChange={setNotes}
        noteEditId={editId}
        setNoteEditId={setEditId}
        slotTitles={["Opening"]}
        stackTitles={[null]}
        seedTick={seedTick}
        initialFilterChars={initialFilterChars}
      />
    </>
  );
}

const stored = (): StickyNote[] => JSON.parse(screen.getByTestId("notes").textContent!);
const tiles = () => [...document.querySelectorAll("[data-sticky-note]")].map((t) => (t as HTMLElement).dataset.stickyNote);

describe("the notes panel", () => {
  it("makes a note a character note when a character is added, and keeps it when removed", () => {
    render(<Harness initial={[note("a")]} />);
    fireEvent.click(document.querySelector('[data-sticky-note="a"]')!);
    const ann = screen.getByRole("button", { name: "Ann" });
    fireEvent.click(ann);
    expect(stored()[0]).toMatchObject({ chars: ["Ann"], category: "character" });
    fireEvent.click(screen.getByRole("button", { name: "Ann" }));
    expect(stored()[0]).toMatchObject({ chars: [], category: "character" });
  });

  it("adds a New Note into the editor, links it to a scene and deletes it only when asked twice", () => {
    render(<Harness initial={[]} />);
    expect(screen.getByText("Click New Note to start capturing ideas, todos or reminders")).toBeTruthy();
    fireEvent.click(screen.getByText("New Note"));
    fireEvent.change(screen.getByLabelText("Scene"), { target: { value: "0:" } });
    expect(stored()[0]).toMatchObject({ slotIndex: 0, stackPos: null, cardUid: null, category: null, color: "yellow" });
    expect(stored()[0].id).toMatch(/^pn-\d+-[0-9a-z]{4}$/);
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(stored()).toHaveLength(1);
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" })[0]);
    expect(stored()).toHaveLength(0);
  });

  it("resets the filters to the initial ones on a new seed", () => {
    const notes = [note("ann", { chars: ["Ann"] }), note("bo", { chars: ["Bo"], category: "theme" })];
    const { rerender } = render(<Harness initial={notes} initialFilterChars={["Ann"]} />);
    expect(tiles()).toEqual(["ann"]);
    fireEvent.change(screen.getByLabelText("Search notes"), { target: { value: "zzz" } });
    expect(tiles()).toEqual([]);
    rerender(<Harness initial={notes} seedTick={1} initialFilterChars={["Bo"]} />);
    expect((screen.getByLabelText("Search notes") as HTMLInputElement).value).toBe("");
    expect(tiles()).toEqual(["bo"]);
  });
});
