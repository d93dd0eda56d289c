// @vitest-environment node
import { setChapterTag } from "./chapterTags";
import { after, stateOf } from "./testing/boardFixture";

const board = {
  slotIds: [-1, -1, -1],
  slotChapterTags: ["Dawn", "Dusk", null],
  slotStacks: [[-1], null, [-1]],
  stackChapterTags: [["Dawn"], null, [null]],
  chapterOrder: ["Dawn", "Dusk"],
};

describe("setChapterTag", () => {
  it("tags a slot with a chapter and leaves the chapter order alone", () => {
    const state = stateOf(board);
    const next = after(state, setChapterTag(state, 2, "Dusk"));
    expect(next.board.slotChapterTags.slice(0, 3)).toEqual(["Dawn", "Dusk", "Dusk"]);
    expect(next.board.chapterOrder).toEqual(["Dawn", "Dusk"]);
  });

  it.each([
    ["a chapter no other card carries leaves the order and the act map", { slotChapterTags: ["Dawn", "Dusk", null] }, ["Dusk"], {}],
    [
      "a chapter another slot carries stays",
      { slotChapterTags: ["Dawn", "Dusk", "Dawn"] },
      ["Dawn", "Dusk"],
      { Dawn: "Act 1" },
    ],
    [
      "a chapter a stacked card of another slot carries stays",
      { stackChapterTags: [["Dawn"], null, ["Dawn"]] },
      ["Dawn", "Dusk"],
      { Dawn: "Act 1" },
    ],
  ])("clearing: %s", (_, extra, order, actMap) => {
    const state = stateOf({ ...board, ...extra }, { chapterActMap: { Dawn: "Act 1" } });
    const next = after(state, setChapterTag(state, 0, null));
    expect(next.board.slotChapterTags[0]).toBeNull();
    // The slot's own stacked cards let go of the chapter with it.
    expect(next.board.stackChapterTags[0]).toEqual([null]);
    expect(next.board.chapterOrder).toEqual(order);
    expect(next.records.chapterActMap).toEqual(actMap);
  });

  it("changes nothing when the slot already has the chapter", () => {
    expect(setChapterTag(stateOf(board), 0, "Dawn")).toBeNull();
  });
});
