// @vitest-environment node
import { plainEdit, runBoardEdit, undoableEdit } from "../board/boardOperations";
import { after, slotIds, stackIds, stateOf } from "../board/testing/boardFixture";
import { createPlannerStore } from "../store/plannerStore";
import { undo } from "../store/undo";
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

describe("moving a card into a chapter's stack and reordering it", () => {
  // Slot 2's scene has a stacked card of its own; a question is raised on that stacked card.
  const project = () => {
    const state = stateOf(
      {
        ...board,
        slotStacks: [null, [-1], [-3], null],
        stackNotes: [null, ["parry note"], ["aside note"], null],
        stickyNotes: [{ id: "n1", text: "", chars: [], slotIndex: 2, stackPos: 0 }],
      },
      {},
    );
    const asideUid = state.board.stackSlots[2]![0]!.uid;
    return {
      ...state,
      records: { ...state.records, storyQuestions: [{ id: "q1", text: "Who?", raisedAt: 2, stackIdx: 0, cardUid: asideUid }] },
    };
  };

  it("keeps every per-stack value, arc anchor and sticky note with its card, and one undo restores all", () => {
    const store = createPlannerStore(project());
    const original = store.get();
    expect(runBoardEdit(store, undoableEdit((s) => moveToChapterStack(s, 2, "Dawn")))).toBe(true);
    // Slot 1's stack is now Parry, Rest (the moved scene), Aside; Aside goes first.
    expect(runBoardEdit(store, plainEdit((s) => reorderChapterStack(s, 1, "Dawn", [2, 0, 1])))).toBe(true);
    const { board: next, records } = store.get();
    expect(next.stackTitles[1]).toEqual(["Aside", "Parry", "Rest"]);
    expect(next.stackNotes[1]).toEqual(["aside note", "parry note", null]);
    expect(records.storyQuestions[0]).toMatchObject({ raisedAt: 1, stackIdx: 0 });
    expect(next.stickyNotes[0]).toMatchObject({ slotIndex: 1, stackPos: 0 });
    expect(next.chapterBeatOrder.Dawn).toEqual([0, 1, 2].map((stackIdx) => ({ slotIdx: 1, stackIdx })));

    expect(undo(store)).toBe(true);
    const restored = store.get();
    expect(restored.board).toEqual(original.board);
    expect(restored.records.storyQuestions).toEqual(original.records.storyQuestions);
  });
});
