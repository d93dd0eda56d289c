// @vitest-environment node
import { after, slotIds, stackIds, stateOf } from "../board/testing/boardFixture";
import { chapterStackSlot, cleanChapterName, moveToChapterStack, reorderChapterStack } from "./chapterConflict";

describe("cleanChapterName", () => {
  it.each([
    ["The <b>Duel</b>", "The Duel"],
    ['Bo\'s "Last" & <i>fall</i>', "Bos Last  fall"],
    ["a > b", "a  b"],
    ["x".repeat(120), "x".repeat(100)],
  ])("%s", (typed, cleaned) => {
    expect(cleanChapterName(typed)).toBe(cleaned);
  });
});

const board = {
  slotIds: [-1, 5, -1, 7],
  chapterTitles: ["Track 1", null, null, null],
  titles: ["Opening", "Duel", "Rest", "Later"],
  slotChapterTags: [null, "Dawn", null, "Dawn"],
  slotStacks: [null, [-1], [-3], null],
  stackTitles: [null, ["Parry"], ["Aside"], null],
};

describe("moveToChapterStack", () => {
  it("finds the chapter's slot by its slot order before the first tagged slot", () => {
    expect(chapterStackSlot(stateOf(board), "Dawn")).toBe(1);
    expect(chapterStackSlot(stateOf({ ...board, chapterSlotOrder: { Dawn: [3, 1] } }), "Dawn")).toBe(3);
    expect(chapterStackSlot(stateOf(board), "Dusk")).toBeNull();
  });

  it("puts the scene and its stack under the chapter's slot and removes its own slot", () => {
    const state = stateOf(board);
    const next = after(state, moveToChapterStack(state, 2, "Dawn"));
    expect(slotIds(next).slice(0, 3)).toEqual([-1, 5, 7]);
    expect(stackIds(next, 1)).toEqual([-1, -1, -3]);
    expect(next.board.stackTitles[1]).toEqual(["Parry", "Rest", "Aside"]);
    expect(next.board.stackChapterTags[1]).toEqual([null, "Dawn", "Dawn"]);
  });

  it("tags the slot when no slot holds the chapter", () => {
    const state = stateOf(board);
    const next = after(state, moveToChapterStack(state, 0, "Dusk"));
    expect(next.board.slotChapterTags[0]).toBe("Dusk");
    expect(slotIds(next).slice(0, 4)).toEqual([-1, 5, -1, 7]);
  });
});

describe("reorderChapterStack", () => {
  const stacked = { ...board, slotStacks: [null, [-1, -3, -4], null, null], stackTitles: [null, ["a", "b", "c"], null, null] };

  it("permutes the stack and writes the chapter's beat order", () => {
    const state = stateOf(stacked);
    const next = after(state, reorderChapterStack(state, 1, "Dawn", [2, 0, 1]));
    expect(next.board.stackTitles[1]).toEqual(["c", "a", "b"]);
    expect(stackIds(next, 1)).toEqual([-4, -1, -3]);
    expect(next.board.chapterBeatOrder.Dawn).toEqual([0, 1, 2].map((stackIdx) => ({ slotIdx: 1, stackIdx })));
  });

  it.each([
    ["too short", [0, 1]],
    ["a repeated position", [0, 0, 1]],
    ["a position past the stack", [0, 1, 3]],
  ])("refuses an order with %s", (_, order) => {
    expect(reorderChapterStack(stateOf(stacked), 1, "Dawn", order)).toBeNull();
  });
});
