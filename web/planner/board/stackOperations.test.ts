// @vitest-environment node
import { stackFields } from "../records/boardSchema";
import { createPlannerStore } from "../store/plannerStore";
import { undoDepth } from "../store/undo";
import { boardOperations } from "./boardOperations";
import { blankSceneCard } from "./slotOperations";
import { duplicateStackCard, insertStackCard, moveCard, removeStackCard, reorderStack } from "./stackOperations";
import { after, slotIds, stackIds, stateOf } from "./testing/boardFixture";

// Slot 0: primary 1 with stacked 2, 3; slot 1: primary 4.
const board = {
  slotIds: [1, 4],
  chapterTitles: ["T", null],
  titles: ["p-title", "four"],
  notes: ["p-note", null],
  statuses: ["done", null],
  sceneChars: [["Ann"], null],
  slotChapterTags: ["Ch", null],
  slotStacks: [[2, 3], null],
  stackTitles: [["s2", "s3"], null],
  stackNotes: [["n2", "n3"], null],
  stackStatuses: [["wip", null], null],
  stackChars: [[["Bo"], null], null],
  stackColors: [["#f00", "#0f0"], null],
  stackChapterTags: [["Ch", null], null],
  chapterBeatOrder: { Ch: [{ slotIdx: 0, stackIdx: 0 }, { slotIdx: 0, stackIdx: 1 }] },
};

describe("reorderStack", () => {
  it("(k, 2, 0) makes the second stacked card primary with its fields, and the old primary the first stacked card", () => {
    const state = stateOf(board);
    const next = after(state, reorderStack(state, 0, 2, 0));
    const b = next.board;
    expect(slotIds(next)[0]).toBe(3);
    expect(stackIds(next, 0)).toEqual([1, 2]);
    expect([b.slotTitles[0], b.slotNotes[0], b.statuses[0], b.sceneColors[0]]).toEqual(["s3", "n3", null, "#0f0"]);
    expect(b.stackTitles[0]).toEqual(["p-title", "s2"]);
    expect(b.stackNotes[0]).toEqual(["p-note", "n2"]);
    expect(b.stackStatuses[0]).toEqual(["done", "wip"]);
    expect(b.stackChars[0]).toEqual([["Ann"], ["Bo"]]);
    // The slot keeps its own chapter tag; the stacked card keeps its own.
    expect(b.slotChapterTags[0]).toBe("Ch");
    expect(b.stackChapterTags[0]).toEqual([null, "Ch"]);
    expect(b.chapterBeatOrder).toEqual({ Ch: [{ slotIdx: 0, stackIdx: 1 }, { slotIdx: 0, stackIdx: -1 }] });
  });

  it("moves a question raised on the promoted card with it", () => {
    const question = { id: "sq-1", text: "", raisedAt: 0, stackIdx: 1, stages: [0], stageStacks: [null] };
    const state = stateOf(board, { storyQuestions: [question] });
    const next = after(state, reorderStack(state, 0, 2, 0));
    expect(next.records.storyQuestions[0]).toMatchObject({ raisedAt: 0, stackIdx: null, stages: [0], stageStacks: [0] });
  });

  it("needs a card at the starting position", () => {
    const state = stateOf({ ...board, slotStacks: [[2, null], null] });
    expect(reorderStack(state, 0, 2, 0)).toBeNull();
    expect(reorderStack(state, 0, 5, 0)).toBeNull();
  });
});

describe("removeStackCard", () => {
  it("leaves null, not an empty list, in every per-stack field when the last card goes", () => {
    const state = stateOf({ slotIds: [1], chapterTitles: ["T"], slotStacks: [[2]], stackTitles: [["s"]], stackNotes: [["n"]] });
    const next = after(state, removeStackCard(state, 0, 0));
    for (const field of stackFields) expect((next.board[field] as unknown[])[0], field).toBeNull();
  });

  it("renumbers the stack positions named by beat orders, arc anchors and sticky notes", () => {
    const knowledge = { id: "kn-1", name: "", raisedAt: 0, stackIdx: 1, stages: [0, 0], stageStacks: [0, 1], resolvedAt: 0, resolvedStackIdx: 0 };
    const notes = [
      { id: "pn-1", text: "on 3", slotIndex: 0, stackPos: 1 },
      { id: "pn-2", text: "on 2", slotIndex: 0, stackPos: 0 },
    ];
    const state = stateOf({ ...board, stickyNotes: notes }, { knowledgeItems: [knowledge] });
    const next = after(state, removeStackCard(state, 0, 0));
    expect(stackIds(next, 0)).toEqual([3]);
    expect(next.board.chapterBeatOrder).toEqual({ Ch: [{ slotIdx: 0, stackIdx: 0 }] });
    expect(next.records.knowledgeItems[0]).toMatchObject({ raisedAt: 0, stackIdx: 0, stages: [0], stageStacks: [0], resolvedAt: null, resolvedStackIdx: null });
    expect(next.board.stickyNotes).toEqual([{ id: "pn-1", text: "on 3", slotIndex: 0, stackPos: 0 }]);
  });
});

describe("insertStackCard", () => {
  it("pads the stack to the position and places the card in the chapter's beat order before the slot's later beats", () => {
    const state = stateOf(board);
    const next = after(state, insertStackCard(state, blankSceneCard(), 0, 1, "Ch"));
    expect(stackIds(next, 0)).toEqual([2, -1, 3]);
    expect(next.board.stackTitles[0]).toEqual(["s2", null, "s3"]);
    expect(next.board.chapterBeatOrder.Ch).toEqual([
      { slotIdx: 0, stackIdx: 0 },
      { slotIdx: 0, stackIdx: 1 },
      { slotIdx: 0, stackIdx: 2 },
    ]);
    const padded = after(state, insertStackCard(state, blankSceneCard(), 1, 2, null));
    expect(stackIds(padded, 1)).toEqual([null, null, -1]);
    expect(padded.board.stackNotes[1]).toEqual([null, null, null]);
  });
});

describe("duplicateStackCard", () => {
  it.each([
    ["the primary card into position 0", -1, [1, 2, 3], 0, "p-title (copy)", "p-note"],
    ["a stacked card after itself", 0, [2, 2, 3], 1, "s2 (copy)", "n2"],
  ])("copies %s with a new uid and no status", (_, j, ids, at, title, note) => {
    const state = stateOf(board);
    const next = after(state, duplicateStackCard(state, 0, j));
    expect(stackIds(next, 0)).toEqual(ids);
    expect(next.board.stackTitles[0]![at]).toBe(title);
    expect(next.board.stackNotes[0]![at]).toBe(note);
    expect(next.board.stackStatuses[0]![at]).toBeNull();
    const uids = [next.board.slots[0]!.uid, ...next.board.stackSlots[0]!.map((c) => c!.uid)];
    expect(new Set(uids).size).toBe(uids.length);
  });
});

describe("moveCard", () => {
  it("moves a stacked card to the end of another stack with its fields but without its chapter", () => {
    const note = { id: "pn-1", text: "", slotIndex: 0, stackPos: 0 };
    const state = stateOf({ ...board, stickyNotes: [note] });
    const next = after(state, moveCard(state, 0, 0, 1));
    expect(stackIds(next, 0)).toEqual([3]);
    expect(stackIds(next, 1)).toEqual([2]);
    expect(next.board.stackTitles[1]).toEqual(["s2"]);
    expect(next.board.stackChars[1]).toEqual([["Bo"]]);
    expect(next.board.stackChapterTags[1]).toEqual([null]);
    expect(next.board.chapterBeatOrder).toEqual({ Ch: [{ slotIdx: 0, stackIdx: 0 }] });
    expect(next.board.stickyNotes).toEqual([{ ...note, slotIndex: 1, stackPos: 0 }]);
  });

  it("moves the primary card and its stack under another slot and empties the slot", () => {
    const state = stateOf(board);
    const next = after(state, moveCard(state, 0, undefined, 1));
    expect(slotIds(next)).toEqual([null, 4]);
    expect(stackIds(next, 1)).toEqual([1, 2, 3]);
    expect(next.board.stackTitles[1]).toEqual(["p-title", "s2", "s3"]);
    expect(next.board.stackStatuses[1]).toEqual(["done", "wip", null]);
    expect([next.board.slotTitles[0], next.board.slotChapterTags[0], next.board.stackSlots[0]]).toEqual([null, null, null]);
    expect(next.board.chapterTitles[0]).toBe("T");
  });

  it.each([
    ["onto its own slot", 0, null, 0],
    ["from an empty place", 1, 0, 0],
  ])("does nothing %s", (_, from, j, to) => {
    expect(moveCard(stateOf(board), from, j, to)).toBeNull();
  });
});

describe("undo of stack edits", () => {
  it.each([
    ["removeStackCard", (ops: ReturnType<typeof boardOperations>) => ops.removeStackCard(0, 0)],
    ["moveCard", (ops: ReturnType<typeof boardOperations>) => ops.moveCard(0, 1, 1)],
    ["reorderStack", (ops: ReturnType<typeof boardOperations>) => ops.reorderStack(0, 1, 0)],
    ["duplicateStackCard", (ops: ReturnType<typeof boardOperations>) => ops.duplicateStackCard(0, 0)],
  ])("%s pushes an undo step", (_, edit) => {
    const store = createPlannerStore(stateOf(board));
    edit(boardOperations(store, { pointerSlot: () => null }));
    expect(undoDepth(store)).toBe(1);
  });
});
