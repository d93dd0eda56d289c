// @vitest-environment node
import { boardState } from "./testing/testBoards";
import { chapterPalette } from "../records/palettes";
import { chapterBeats, chapterItems, newChapterName, sceneChapter, stackedCardChapter } from "./chapterItems";

const ids = (n: number) => Array.from({ length: n }, (_, i) => i + 1);
const none = { expandedChapters: new Set<string>(), filterActive: false };

describe("chapter items", () => {
  // "One" on 3, 5, 7 (stored order 7, 3) and research slot 8; "Two" on 1 with three stacked cards:
  // untagged (own), tagged "One" (foreign to One), excluded. Slot 3 stacks one card tagged "Two".
  const board = boardState({
    slotIds: ids(10),
    slotChapterTags: [null, "Two", null, "One", null, "One", null, "One", "One", null],
    slotModes: ["writing", "writing", "writing", "writing", "writing", "writing", "writing", "writing", "research"],
    slotStacks: [null, [20, 21, 22], null, [30], null, null, null, null, null, null],
    stackChapterTags: [null, [null, "One", null], null, ["Two"], null, null, null, null, null, null],
    stackChapterExclude: [null, [null, null, true], null, [null], null, null, null, null, null, null],
    chapterOrder: ["One", "Two"],
    chapterSlotOrder: { One: [7, 3] },
    chapterColorMap: { One: "#123456", Two: "red" },
  });
  const [one, two] = chapterItems(board, none);

  it("keeps the stored order of scenes, a scene tagged later after them, research slots out", () => {
    expect(one.rawIndices).toEqual([3, 5, 7]);
    expect(one.indices).toEqual([7, 3, 5]);
  });

  it.each([
    ["One", one, { stackEntries: [{ slot: 1, stack: 1 }], autoBeatCount: 0, sceneCount: 4 }],
    ["Two", two, { stackEntries: [{ slot: 3, stack: 0 }], autoBeatCount: 1, sceneCount: 3 }],
  ])("counts %s's own, foreign and tagged stacked cards but not excluded ones", (_, item, counts) => {
    expect({ stackEntries: item.stackEntries, autoBeatCount: item.autoBeatCount, sceneCount: item.sceneCount }).toEqual(counts);
  });

  it("uses a file colour only when it is #rrggbb", () => {
    expect([one.color, two.color]).toEqual(["#123456", chapterPalette[1]]);
  });

  it("expands every chapter while filters are active, else only the expanded ones", () => {
    expect(chapterItems(board, { expandedChapters: new Set(["Two"]), filterActive: false }).map((i) => i.isExpanded)).toEqual([false, true]);
    expect(chapterItems(board, { expandedChapters: new Set(), filterActive: true }).map((i) => i.isExpanded)).toEqual([true, true]);
  });

  it("gives the membership of scenes and stacked cards by one rule", () => {
    expect([1, 3, 8].map((k) => sceneChapter(board, k))).toEqual(["Two", "One", null]);
    expect([[1, 0], [1, 1], [1, 2], [3, 0], [3, 5]].map(([k, j]) => stackedCardChapter(board, k, j))).toEqual(["Two", "One", null, "Two", null]);
  });

  it("lists a chapter's stacked cards in the stored beat order, the rest in slot and stack order", () => {
    const withOrder = { ...board, chapterBeatOrder: { Two: [{ slotIdx: 3, stackIdx: 0 }, { slotIdx: 99, stackIdx: 0 }] } };
    expect(chapterBeats(withOrder, two)).toEqual([{ slot: 3, stack: 0 }, { slot: 1, stack: 0 }]);
  });

  it("treats names such as constructor and __proto__ as ordinary chapters", () => {
    const odd = boardState({
      slotIds: ids(3),
      slotChapterTags: ["constructor", "__proto__", "constructor"],
      chapterSlotOrder: JSON.parse('{"__proto__": [1]}'),
      chapterColorMap: JSON.parse('{"__proto__": "#abcdef"}'),
    });
    const items = chapterItems(odd, none);
    expect(items.map((i) => [i.name, i.indices, i.color])).toEqual([
      ["constructor", [0, 2], chapterPalette[0]],
      ["__proto__", [1], "#abcdef"],
    ]);
  });
});

describe("new chapter names", () => {
  it.each([
    [[], 0, "Chapter 1"],
    [["Chapter 1", "Chapter 2"], 2, "Chapter 3"],
    [["Chapter 3", "Chapter 4", "Prologue"], 3, "Chapter 5"],
    [["Prologue", "Chapter 5"], 2, "Chapter 3"],
  ])("with %j taken and %i chapters: %s", (taken, count, name) => {
    expect(newChapterName(taken, count)).toBe(name);
  });
});
