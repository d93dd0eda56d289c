import { act, fireEvent, render, screen } from "@testing-library/react";
import { BeatWriterContext } from "../../store/beatWriterContext";
import { noteListCardId, timeCraftCardId } from "../../records/builtInCards";
import type { BeatWriterTarget } from "../../store/plannerStore";
import type { TechniqueCard } from "../../records/cardRecord";
import { withBeatId } from "../../records/beatId";
import { encodeListNote, parseListNote } from "../../records/codecs/listNote";
import { encodeTimeCraftNote, parseTimeCraftNote } from "../../records/codecs/timeCraftNote";
import { flushPendingCardEdits } from "../../store/pendingCardEdits";
import { placed } from "../testing/cardFixtures";
import { StackCard, type StackCardProps } from "./StackCard";
import { cycled, type CycleColumn } from "./stackCycles";

const card = (overrides: Partial<TechniqueCard> = {}): TechniqueCard => ({ ...placed(12), ...overrides });

function renderCard(overrides: Partial<StackCardProps> = {}) {
  const opened: BeatWriterTarget[] = [];
  const props: StackCardProps = { tech: card(), title: "Second beat", note: null, status: null, stackIndex: 1, slotIndex: 3, ...overrides };
  const view = render(
    <BeatWriterContext.Provider value={{ openBeatWriter: (target) => void opened.push(target) }}>
      <StackCard {...props} />
    </BeatWriterContext.Provider>,
  );
  return { opened, view };
}

describe("the dot columns' cycles", () => {
  it.each<[CycleColumn, Partial<TechniqueCard>, Partial<TechniqueCard>]>([
    ["speed", { pacingDelta: null }, { pacingDelta: "Acceleration" }],
    ["speed", { pacingDelta: "Deceleration" }, { pacingDelta: null }],
    ["speed", { pacingDelta: "Sideways" as never }, { pacingDelta: null }],
    ["weight", { cognitiveLoad: "High" }, { cognitiveLoad: "Medium" }],
    ["weight", { cognitiveLoad: "Low" }, { cognitiveLoad: null }],
    ["tension", { powerSuspense: null }, { powerSuspense: 2 }],
    ["tension", { powerSuspense: 1 }, { powerSuspense: null }],
    ["tension", { powerSuspense: 3 }, { powerSuspense: 5 }],
    ["tension", { powerSuspense: 4 }, { powerSuspense: null }],
    ["tension", { powerSuspense: 5 }, { powerSuspense: null }],
  ])("%s from %o steps to %o and leaves the other columns", (column, from, to) => {
    const before = card({ pacingDelta: "Static", cognitiveLoad: "Medium", powerSuspense: 3, ...from });
    expect(cycled(before, column)).toEqual({ ...before, ...to });
  });

  it("shows a Tension of 4 as three dots and clears it with one click, reporting the whole card", () => {
    const changed: TechniqueCard[] = [];
    renderCard({ tech: card({ powerSuspense: 4 }), onTechChange: (next) => void changed.push(next) });
    const column = screen.getByTitle("Tension — click to cycle");
    const lit = [...column.querySelectorAll("span")].filter((dot) => dot.style.background === "rgb(239, 68, 68)");
    expect(lit).toHaveLength(3);
    fireEvent.click(column);
    expect(changed).toEqual([card({ powerSuspense: null })]);
  });
});

describe("a stacked card's note", () => {
  it("from the beat writer is shown as text and opened in the writer, never edited in place", () => {
    const note = withBeatId("<p>She <strong>runs</strong>.</p>", "b-12ab");
    const sent: string[] = [];
    const { opened } = renderCard({ note, onNoteChange: (text) => void sent.push(text) });
    expect(screen.queryByPlaceholderText("stack notes…")).toBeNull();
    const shown = screen.getByTitle("Formatted note — open the Beat Writer to edit");
    expect(shown.textContent).toBe("She runs.");
    fireEvent.click(shown);
    act(() => flushPendingCardEdits());
    expect(sent).toEqual([]);
    expect(opened).toEqual([{ slotIdx: 3, stackIdx: 1 }]);
  });

  it("in plain text is edited in the notes field", () => {
    const sent: string[] = [];
    renderCard({ note: "plain", onNoteChange: (text) => void sent.push(text) });
    fireEvent.change(screen.getByPlaceholderText("stack notes…"), { target: { value: "plain and more" } });
    act(() => flushPendingCardEdits());
    expect(sent).toEqual(["plain and more"]);
  });

  it("of a Time Craft card keeps its subtype and dates when its notes are edited", () => {
    const sent: string[] = [];
    const note = encodeTimeCraftNote("Flashback", "2024-05-01", "", "dawn");
    renderCard({ tech: card({ id: timeCraftCardId, name: "Time Craft" }), note, onNoteChange: (text) => void sent.push(text) });
    const field = screen.getByDisplayValue("dawn");
    fireEvent.change(field, { target: { value: "dawn, the harbour" } });
    act(() => flushPendingCardEdits());
    expect(sent.map(parseTimeCraftNote)).toEqual([{ subType: "Flashback", dateFrom: "2024-05-01", dateTo: "", notes: "dawn, the harbour" }]);
  });

  it("of a Note/List card is shown as its items, named a List Card, and edited through the list encoding", () => {
    const sent: string[] = [];
    const note = encodeListNote("bullet", [{ x: "rope", c: false }]);
    renderCard({ tech: card({ id: noteListCardId, name: "Note/List" }), note, onNoteChange: (text) => void sent.push(text) });
    expect(screen.getByText("List Card")).toBeTruthy();
    fireEvent.change(screen.getByDisplayValue("rope"), { target: { value: "rope ladder" } });
    act(() => flushPendingCardEdits());
    expect(sent.map(parseListNote).at(-1)).toEqual({ t: "bullet", i: [{ x: "rope ladder", c: false }] });
  });
});
