// @vitest-environment node
import { cardUidToPos, signalCardsLoaded, takeCardsLoaded, uidAtPos, withCardUids } from "./cardUids";
import { createPlannerStore } from "./plannerStore";
import { boardState, uidOf, withCards } from "../board/testing/testBoards";

describe("card uids", () => {
  const board = boardState({ slotIds: [1, null, 3], chapterTitles: ["T", null, null], slotStacks: [[4], null, [5, 6]] });

  it("maps each uid to its place and back", () => {
    const map = cardUidToPos(board);
    expect(map.get(uidOf(board, 2, 1))).toEqual({ slotIdx: 2, stackIdx: 1 });
    expect(map.get(uidOf(board, 0))).toEqual({ slotIdx: 0, stackIdx: null });
    expect([uidAtPos(board, 0, -1), uidAtPos(board, 0, null), uidAtPos(board, 0, 0)]).toEqual([uidOf(board, 0), uidOf(board, 0), uidOf(board, 0, 0)]);
    expect([uidAtPos(board, 1), uidAtPos(board, null), uidAtPos(board, 2, 5)]).toEqual([undefined, undefined, undefined]);
  });

  it("lets a uid seen twice keep its later place", () => {
    const card = board.slots[0]!;
    const twice = withCards(board, board.slots, [[card], null, null]);
    expect(cardUidToPos(twice).get(card.uid)).toEqual({ slotIdx: 0, stackIdx: 0 });
  });

  it("gives a uid to every card that lacks one and keeps the others", () => {
    const bare = withCards(board, [{ id: 1, uid: "" }, null, board.slots[2]], [[{ id: 4, uid: "" }], null, board.stackSlots[2]]);
    const given = withCardUids(bare);
    expect(given.slots[0]!.uid).toMatch(/^[0-9a-f-]{36}$/);
    expect(given.stackSlots[0]![0]!.uid).toMatch(/^[0-9a-f-]{36}$/);
    expect(given.slots[2]).toBe(board.slots[2]);
    expect(withCardUids(board)).toBe(board);
  });

  it("hands a load's signal to the next pass of its own store only, once", () => {
    const [loaded, other] = [createPlannerStore(), createPlannerStore()];
    signalCardsLoaded(loaded);
    expect([takeCardsLoaded(other), takeCardsLoaded(loaded), takeCardsLoaded(loaded)]).toEqual([false, true, false]);
  });
});
