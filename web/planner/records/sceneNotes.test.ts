import { newStickyNote, type StickyNote } from "./stickyNotes";
import { beatRows, movedNote, noteCardColors, notesOfBeat, reorderShownNotes } from "./sceneNotes";

const note = (id: string, fields: Partial<StickyNote> = {}): StickyNote => ({ ...newStickyNote(0, fields), id });

describe("the notes of a beat", () => {
  const onStacked1 = note("a", { slotIndex: 3, stackPos: 1, cardUid: "s1" });
  const byPlace = note("b", { slotIndex: 3, stackPos: 2, cardUid: null });
  const elsewhere = note("c", { slotIndex: 4, stackPos: null });
  const all = [onStacked1, byPlace, elsewhere];
  it.each([
    ["stacked card 1 by its uid", { slotIdx: 3, stackIdx: 1, cardUid: "s1" }, ["a"]],
    ["slot 3's primary card", { slotIdx: 3, stackIdx: -1, cardUid: "p3" }, ["a", "b"]],
    ["stacked card 2, by slot and stack position", { slotIdx: 3, stackIdx: 2, cardUid: "s2" }, ["b"]],
    ["a stacked card whose uid is unknown", { slotIdx: 3, stackIdx: 1, cardUid: null }, []],
  ])("%s", (_name, beat, ids) => {
    expect(notesOfBeat(all, beat).map((n) => n.id)).toEqual(ids);
  });

  it("a moved note loses its uid and follows its new slot and stack position; no slot clears the stack", () => {
    const moved = movedNote(onStacked1, 5, 0);
    expect(moved).toMatchObject({ slotIndex: 5, stackPos: 0, cardUid: null });
    expect(notesOfBeat([moved], { slotIdx: 5, stackIdx: 0, cardUid: "other" })).toEqual([moved]);
    expect(movedNote(onStacked1, null, 2)).toMatchObject({ slotIndex: null, stackPos: null, cardUid: null });
  });
});

it("reorders only the shown notes; a hidden done note keeps its index in the board's list", () => {
  const list = ["x", "a", "done", "b", "c"].map((id) => note(id, { done: id === "done" }));
  const next = reorderShownNotes(list, ["a", "b", "c"], "c", "a");
  expect(next.map((n) => n.id)).toEqual(["x", "c", "done", "a", "b"]);
});

describe("note colours", () => {
  const character = { category: "character" as const, chars: ["Ana"] };
  it.each([
    ["a hex colour", { Ana: "#aa3300" }, { bar: "#aa3300", bg: "#aa330012", text: "#aa3300" }],
    ["a colour that is not six-digit hex", { Ana: "red;x:url(y)" }, { bar: "#2563eb", bg: "#2563eb12", text: "#2563eb" }],
    ["no colour", {}, { bar: "#2563eb", bg: "#2563eb12", text: "#2563eb" }],
  ])("a character note with %s", (_name, charColors, colors) => {
    expect(noteCardColors(character, charColors, false)).toMatchObject(colors);
  });

  it("keeps the bar and takes the dark surface colours", () => {
    expect(noteCardColors({ category: "theme", chars: [] }, {}, true)).toEqual({ bar: "#0d9488", bg: "#696646", text: "#ffffff", label: "Theme" });
    expect(noteCardColors({ category: null, chars: [] }, {}, false)).toEqual({ bar: "#ca8a04", bg: "#fffde7", text: "#78350f", label: "Note" });
  });
});

it("offers each slot's primary card then its stacked cards", () => {
  expect(beatRows(["Opening", null], [null, [null, "Fight"]])).toEqual([
    { slotIdx: 0, stackIdx: null, number: "1", title: "Opening" },
    { slotIdx: 1, stackIdx: null, number: "2", title: "Scene 02" },
    { slotIdx: 1, stackIdx: 0, number: "2.1", title: "Stack 2" },
    { slotIdx: 1, stackIdx: 1, number: "2.2", title: "Fight" },
  ]);
});
