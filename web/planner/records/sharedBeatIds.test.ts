import { extractBeatId, stripBeatId } from "./beatId";
import { beatIdUsedElsewhere, copiedBeatIds, openingBeatId, withFreshBeatId } from "./sharedBeatIds";

const marked = (id: string) => `<span data-beat-id="${id}" style="display:none"></span><p>Text</p>`;

describe("a beat id carried by another note", () => {
  const board = {
    slotNotes: [marked("a"), marked("b"), null],
    stackNotes: [[marked("a")], [], null],
  };
  it.each([
    ["a primary card whose stacked copy has its id", "a", 0, -1, true],
    ["the stacked copy of it", "a", 0, 0, true],
    ["a beat whose id is its own", "b", 1, -1, false],
    ["an id no note carries", "c", 2, -1, false],
  ])("%s", (_case, id, slot, stack, taken) => {
    expect(beatIdUsedElsewhere(board, id, slot, stack)).toBe(taken);
  });
});

describe("a copied note's beat id", () => {
  it("is replaced by a fresh one, the prose kept", () => {
    const copy = withFreshBeatId(marked("a"));
    expect(extractBeatId(copy)).not.toBe("a");
    expect(extractBeatId(copy)).toMatch(/^[A-Za-z0-9-]+$/);
    expect(stripBeatId(copy)).toBe("<p>Text</p>");
    expect(extractBeatId(withFreshBeatId(marked("a")))).not.toBe(extractBeatId(copy));
  });

  it.each([
    ["an HTML note without a marker", "<p>Text</p>"],
    ["a plain note", "Plain\nnote"],
    ["no note", null],
    ["an empty note", ""],
  ])("%s stays as it is", (_case, note) => {
    expect(withFreshBeatId(note)).toBe(note);
  });

  it("pairs each copied id with its source's, place by place, skipping notes without one", () => {
    expect(copiedBeatIds([marked("a"), "plain", marked("c"), null], [marked("x"), "plain", marked("c"), null])).toEqual([["a", "x"]]);
  });
});

describe("the beat id a note opens under", () => {
  it.each([
    ["its own, when no other note carries it", marked("beat-a"), false, "beat-a", undefined],
    ["a new one copying its own, when another note carries it", marked("beat-a"), true, "new", "beat-a"],
    ["a new one, for a note without a marker", "<p>Plain</p>", true, "new", undefined],
  ])("is %s", (_, note, taken, beatId, copyFrom) => {
    const opened = openingBeatId(note, () => taken);
    expect(beatId === "new" ? opened.beatId !== "beat-a" && opened.beatId.length > 0 : opened.beatId === beatId).toBe(true);
    expect(opened.copyFrom).toBe(copyFrom);
  });
});
