// @vitest-environment node
import { boardState } from "../../board/testing/testBoards";
import { timeCraftCardId } from "../../records/builtInCards";
import { manuscriptBeats, manuscriptChapters } from "./manuscriptBeats";

// "One" on slots 4, 1 and 3 (stored order 3, then the rest by index) with research slot 5;
// "Two" on slot 0, whose stack holds an untagged card, one tagged "One", one excluded, one research.
// Slot 3 is tagged but holds no card.
const board = boardState({
  slotIds: [10, 11, 12, null, 14, 15],
  titles: ["Zero", "First", null, null, "Fourth", "Research"],
  notes: ["<p>zero</p>", "one", null, null, null, "notes"],
  slotChapterTags: ["Two", "One", null, "One", "One", "One"],
  slotModes: ["writing", "writing", "writing", "writing", "writing", "research"],
  slotStacks: [[20, 21, 22, 23], null, null, null, null, null],
  stackTitles: [["Own", "Foreign", "Excluded", "Lab"], null, null, null, null, null],
  stackChapterTags: [[null, "One", null, null], null, null, null, null, null],
  stackChapterExclude: [[null, null, true, null], null, null, null, null, null],
  stackModes: [["writing", "writing", "writing", "research"], null, null, null, null, null],
  chapterOrder: ["One", "Two", "Three"],
  chapterSlotOrder: { One: [3] },
});

const listed = (filter?: Parameters<typeof manuscriptBeats>[1]) =>
  manuscriptBeats(board, filter).map((beat) => `${beat.chapterName}:${beat.slotIdx}${beat.stackIdx === null ? "" : `/${beat.stackIdx}`}`);

describe("manuscript beats", () => {
  it("lists the stored order first, then the rest by index; a tagged slot without a card is listed, research is not", () => {
    expect(listed()).toEqual(["One:3", "One:1", "One:4", "Two:0", "Two:0/0"]);
  });

  it("leaves out a stacked card tagged with another chapter, an excluded one and a research one", () => {
    expect(listed().filter((beat) => beat.includes("/"))).toEqual(["Two:0/0"]);
  });

  it("gives ids, titles and notes as the pages show them", () => {
    const beats = manuscriptBeats(board);
    expect(beats.map((b) => [b.id, b.title, b.note])).toEqual([
      ["b-One-3", "Scene 4", ""],
      ["b-One-1", "First", "one"],
      ["b-One-4", "Fourth", ""],
      ["b-Two-0", "Zero", "<p>zero</p>"],
      ["b-Two-0-s0", "Own", ""],
    ]);
    expect(beats[0].cardUid).toBeNull();
    expect(beats[1].cardUid).toBe(board.slots[1]!.uid);
  });

  it("with the filter on, lists a stacked card that passes though its slot's beat does not", () => {
    const isBeatVisible = (slot: number, stack: number | null) => slot !== 0 || stack === 0;
    expect(listed({ filterActive: true, isBeatVisible })).toEqual(["One:3", "One:1", "One:4", "Two:0/0"]);
    expect(listed({ filterActive: false, isBeatVisible: () => false })).toHaveLength(5);
  });

  it("names every chapter in order, also one without beats", () => {
    expect(manuscriptChapters(board)).toEqual(["One", "Two", "Three"]);
  });

  it("shows a Time Craft card's free notes, not its subtype and dates", () => {
    const timeCraft = boardState({ slotIds: [timeCraftCardId], notes: ["Flashback\u001f1990\u001f\u001fShe remembers."], slotChapterTags: ["One"] });
    expect(manuscriptBeats(timeCraft)[0].note).toBe("She remembers.");
  });
});
