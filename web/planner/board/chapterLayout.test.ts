// @vitest-environment node
import { boardState } from "./testing/testBoards";
import type { BoardFilter } from "./boardFilter";
import { noBoardFilter } from "../page/testing/noBoardFilter";
import { chapterItems } from "./chapterItems";
import { chapterEntries, chapterShown, markerSlotBefore, markersByChapter } from "./chapterLayout";

// "A" on 1 and 3 (slot 1 stacks an own card and one tagged "B"), empty "E", "B" on 5.
const board = boardState({
  slotIds: [1, 2, 3, 4, 5, 6, 7],
  slotChapterTags: [null, "A", null, "A", null, "B", null],
  slotStacks: [null, [10, 11], null, null, null, null, null],
  stackChapterTags: [null, [null, "B"], null, null, null, null, null],
  chapterOrder: ["A", "E", "B"],
});
const options = { expandedChapters: new Set(["A", "B"]), filterActive: false };
const [a, e, b] = chapterItems(board, options);
const matching = (slots: number[], stacks: string[] = []): BoardFilter => ({
  ...noBoardFilter,
  filterActive: true,
  filterMatches: new Set(slots),
  stackCardPasses: (k, j) => stacks.includes(`${k}-${j}`),
});

describe("an expanded chapter's list", () => {
  it("puts each scene's own stacked cards after it and other slots' tagged cards last", () => {
    expect(chapterEntries(board, a, noBoardFilter)).toEqual([
      { kind: "scene", slot: 1 },
      { kind: "beat", slot: 1, stack: 0 },
      { kind: "scene", slot: 3 },
    ]);
    expect(chapterEntries(board, b, noBoardFilter)).toEqual([{ kind: "scene", slot: 5 }, { kind: "beat", slot: 1, stack: 1 }]);
  });

  it.each([
    ["a matching scene", matching([3]), [true, false, false]],
    ["only a tagged stacked card of another slot", matching([], ["1-1"]), [false, false, true]],
    ["nothing", matching([]), [false, false, false]],
  ])("under filters matching %s, shows only the chapters with a match", (_, filter, shown) => {
    const filtered = chapterItems(board, { expandedChapters: new Set(), filterActive: true });
    expect(filtered.map((item) => chapterShown(board, item, filter))).toEqual(shown);
  });

  it("shows an empty chapter while no filter is active", () => {
    expect(chapterShown(board, e, noBoardFilter)).toBe(true);
  });
});

describe("story markers in the Chapters view", () => {
  const marker = (id: string, position: number) => ({ id, label: id, color: "#6366f1", position });

  it("stand before the chapter holding their slot, else the next chapter, else after the last", () => {
    const { before, after } = markersByChapter([a, e, b], [marker("in", 2), marker("gap", 4), marker("end", 6), marker("start", 0)]);
    expect(Object.fromEntries([...before].map(([name, list]) => [name, list.map((m) => m.id)]))).toEqual({ A: ["in", "start"], B: ["gap"] });
    expect(after.map((m) => m.id)).toEqual(["end"]);
  });

  it.each([
    ["a chapter with scenes", 0, 1],
    ["an empty chapter: the next chapter's first slot", 1, 5],
    ["past the last chapter: the board's end", 3, 7],
  ])("dropped before %s go to their slot", (_, index, slot) => {
    expect(markerSlotBefore([a, e, b], index, 7)).toBe(slot);
  });
});
