// @vitest-environment node
import { stateOf } from "../board/testing/boardFixture";
import { seedBuiltInCards } from "../store/cardCache";
import { beatSequence, neighbours } from "./beatNavigation";

seedBuiltInCards();

const state = stateOf(
  {
    slotIds: [-1, -1, null, -1, -1],
    chapterTitles: ["Act One", null, "Act Two", null, "Orphan Scenes"],
    titles: ["Opening", null, null, "Duel", "Loose"],
    slotStacks: [null, [-1, null, -1], null, null, null],
    stackTitles: [null, ["Parry", null, null], null, null, null],
  },
  {},
  { trackOrder: ["Act Two", "Act One"] },
);

describe("the beats the writer steps through", () => {
  it("follow the drawn lanes: Orphan Scenes first, then the tracks in their order, each card before its stack", () => {
    expect(beatSequence(state).map((b) => [b.slotIdx, b.stackIdx, b.title])).toEqual([
      [4, -1, "Loose"],
      [3, -1, "Duel"],
      [0, -1, "Opening"],
      [1, -1, "Blank Scene Card"],
      [1, 0, "Parry"],
      [1, 2, "Blank Scene Card"],
    ]);
  });

  it.each([
    ["the first beat", { slotIdx: 4, stackIdx: -1 }, null, [3, -1]],
    ["a stacked card", { slotIdx: 1, stackIdx: 0 }, [1, -1], [1, 2]],
    ["the last beat", { slotIdx: 1, stackIdx: 2 }, [1, 0], null],
    ["a card found by its uid after it moved", { slotIdx: 9, stackIdx: -1, cardUid: state.board.slots[0]!.uid }, [3, -1], [1, -1]],
    ["an empty slot", { slotIdx: 2, stackIdx: -1 }, null, null],
  ])("around %s", (_, open, prev, next) => {
    const around = neighbours(beatSequence(state), open);
    expect(around.prev && [around.prev.slotIdx, around.prev.stackIdx]).toEqual(prev);
    expect(around.next && [around.next.slotIdx, around.next.stackIdx]).toEqual(next);
  });

  it("passes over Chapter Header cards: next from a slot's last stacked card is the next scene", () => {
    const board = stateOf({ slotIds: [-1, -2, 7001], chapterTitles: ["Act One", null, null], slotStacks: [[-1, -1], [-2], null] });
    const beats = beatSequence(board);
    expect(beats.map((b) => [b.slotIdx, b.stackIdx])).toEqual([[0, -1], [0, 0], [0, 1], [2, -1]]);
    expect(neighbours(beats, { slotIdx: 0, stackIdx: 1 }).next).toMatchObject({ slotIdx: 2, stackIdx: -1, title: "Scene 3" });
  });
});
