// @vitest-environment node
import { displayLength, displayModel } from "./displayModel";
import { boardState } from "./testing/testBoards";

const filled = (length: number, cards: number[]) => Array.from({ length }, (_, i) => (cards.includes(i) ? 5 : null));

describe("display length", () => {
  it.each([
    ["12 slots, 3 filled", filled(12, [0, 1, 2]), 12],
    ["12 slots, 11 filled", filled(12, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]), 13],
    ["20 slots, last card at 5", filled(20, [0, 5]), 12],
    ["20 slots, last card at 14", filled(20, [3, 14]), 16],
    ["20 slots, no card", filled(20, []), 12],
    ["12 slots, only card at 11", filled(12, [11]), 13],
  ])("%s without track titles shows %#", (_label, slotIds, expected) => {
    expect(displayLength(boardState({ slotIds }))).toBe(expected);
  });

  it("counts a titled empty slot as used", () => {
    const slotIds = filled(20, [2]);
    const titles = slotIds.map((_, i) => (i === 15 ? "A scene to come" : null));
    expect(displayLength(boardState({ slotIds, titles }))).toBe(17);
  });

  it("shows exactly the slots of a board with track titles, and nothing of a board without slots", () => {
    expect(displayLength(boardState({ slotIds: filled(5, [4]), chapterTitles: ["Track 1", null, null, null, null] }))).toBe(5);
    expect(displayLength({ slots: [], chapterTitles: [], slotTitles: [] })).toBe(0);
  });
});

describe("display arrays", () => {
  it("pads the page arrays to the display length and cuts them to it", () => {
    const padded = displayModel(boardState({ slotIds: filled(12, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]), notes: ["first"] }));
    expect(padded.length).toBe(13);
    expect(padded.displaySlots).toHaveLength(13);
    expect(padded.displayStackNotes).toHaveLength(13);
    expect(padded.displaySlotNotes[0]).toBe("first");
    expect(padded.displaySlotNotes[12]).toBeNull();
    expect(padded.nonNullMask.slice(9)).toEqual([true, true, false, false]);

    const cut = displayModel(boardState({ slotIds: filled(20, [0]) }));
    expect(cut.displaySlots).toHaveLength(12);
    expect(cut.displaySlotTitles).toHaveLength(12);
  });

  it("reads legacy stage keys under their current names", () => {
    const model = displayModel(
      boardState({
        slotIds: [1, 2, 3, 4],
        chapterTitles: ["T", null, null, null],
        statuses: ["progress", "draft", "revising", "done"],
        slotStacks: [[1], null, null, null],
        stackStatuses: [["draft"], null, null, null],
      }),
    );
    expect(model.displayStatuses).toEqual(["wip", "draft1", "draft2", "done"]);
    expect(model.displayStackStatuses[0]).toEqual(["draft1"]);
  });
});
