import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { ArcNoteEditor } from "./ArcNoteEditor";
import type { ArcNote } from "../records/arcRecords";

/** The editor over a stored note, as the page keeps it; every update is recorded. */
function Stored({ initial, dark, updates }: { initial: ArcNote | null; dark?: boolean; updates: (ArcNote | null)[] }) {
  const [note, setNote] = useState(initial);
  return (
    <ArcNoteEditor
      slotIdx={4}
      arcNote={note}
      cardW={170}
      dark={dark}
      onUpdate={(slot, next) => {
        expect(slot).toBe(4);
        updates.push(next);
        setNote(next);
      }}
    />
  );
}

const field = () => screen.getByLabelText("Arc note") as HTMLTextAreaElement;
const colourButton = () => screen.getByTitle("Temperature colour");
const card = () => document.querySelector<HTMLElement>("[data-arc-note]")!;

describe("arc note editor", () => {
  it("stores text as typed, nothing for spaces only, and keeps the spaces in the field", () => {
    const updates: (ArcNote | null)[] = [];
    render(<Stored initial={null} updates={updates} />);
    fireEvent.change(field(), { target: { value: "  the key  " } });
    fireEvent.change(field(), { target: { value: "   " } });
    expect(updates).toEqual([{ note: "  the key  ", color: null }, null]);
    expect(field().value).toBe("   ");
  });

  it("sets a colour from the palette, closing it; the set colour again clears it; blank text with a colour is kept", () => {
    const updates: (ArcNote | null)[] = [];
    render(<Stored initial={null} updates={updates} />);
    fireEvent.click(colourButton());
    fireEvent.click(screen.getByLabelText("#3b82f6"));
    expect(screen.queryByTitle("Clear colour")).toBeNull();
    fireEvent.click(colourButton());
    fireEvent.click(screen.getByLabelText("#3b82f6"));
    fireEvent.click(colourButton());
    fireEvent.click(screen.getByLabelText("#eab308"));
    fireEvent.click(colourButton());
    fireEvent.click(screen.getByTitle("Clear colour"));
    expect(updates).toEqual([{ note: "", color: "#3b82f6" }, null, { note: "", color: "#eab308" }, null]);
  });

  it("closes the palette on a press outside it and keeps it on a press inside", () => {
    render(<Stored initial={null} updates={[]} />);
    fireEvent.click(colourButton());
    fireEvent.mouseDown(screen.getByTitle("Clear colour"));
    expect(screen.queryByTitle("Clear colour")).not.toBeNull();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByTitle("Clear colour")).toBeNull();
  });

  it.each<[string, ArcNote | null, boolean, string]>([
    ["light text on a dark colour", { note: "x", color: "#dc2626" }, false, "rgb(248, 250, 252)"],
    ["dark text on a light colour", { note: "x", color: "#eab308" }, true, "rgb(30, 41, 59)"],
    ["light text without a colour in the dark overview", null, true, "rgb(248, 250, 252)"],
    ["dark text without a colour on a light card", null, false, "rgb(30, 41, 59)"],
  ])("%s", (_, note, dark, textColor) => {
    render(<Stored initial={note} dark={dark} updates={[]} />);
    expect(card().style.color).toBe(textColor);
    if (note?.color) expect(colourButton().dataset.noteColor).toBe(note.color);
  });
});
