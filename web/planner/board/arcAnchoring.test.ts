// @vitest-environment node
import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";
import { placeStoredCard } from "../records/cardIdentity";
import type { StickyNote } from "../records/stickyNotes";
import { anchorRecords, anchorContext, type AnchoredRecords } from "./arcAnchoring";
import { boardState, uidOf, withCards } from "./testing/testBoards";
import type { BoardState } from "../records/boardSchema";

const question = (fields: Partial<StoryQuestion>): StoryQuestion => ({
  id: "q1",
  text: "Who took the key?",
  type: "central",
  status: "open",
  stages: [],
  notes: "",
  ...fields,
});

const plant = (fields: Partial<PlantPayoff>): PlantPayoff => ({
  id: "p1",
  name: "The key",
  type: "object",
  status: "open",
  appearances: [],
  notes: "",
  ...fields,
});

const knowledge = (fields: Partial<KnowledgeItem>): KnowledgeItem => ({
  id: "k1",
  name: "The butler lied",
  type: "reveal",
  status: "open",
  stages: [],
  notes: "",
  ...fields,
});

const records = (fields: Partial<AnchoredRecords>): AnchoredRecords => ({
  storyQuestions: [],
  plantPayoffs: [],
  knowledgeItems: [],
  stickyNotes: [],
  ...fields,
});

// Eight slots: cards everywhere, slot 4 with two stacked cards.
const loaded = () =>
  boardState({
    slotIds: [1, 2, 3, 4, 5, 6, 7, 8],
    chapterTitles: ["T", null, null, null, null, null, null, null],
    slotStacks: [null, null, null, null, [11, 12], null, null, null],
  });

/** The anchoring pass right after `board` was loaded. */
const load = (board: BoardState, r: AnchoredRecords, activeId = "board-a") => anchorRecords(r, activeId, anchorContext(board, true));

/** The anchoring pass after an edit left the board's cards as `board`. */
const pass = (board: BoardState, r: AnchoredRecords) => anchorRecords(r, "board-a", anchorContext(board, false));

describe("after a load", () => {
  it("binds stored anchors to the cards now at their places, stale uids included", () => {
    const board = loaded();
    const stored = records({
      storyQuestions: [question({ raisedAt: 4, stackIdx: 1, cardUid: "stale", answeredAt: 6, stages: [2, 4], stageStacks: [null, 0], stageCardUids: ["s1", "s2", "s3"] })],
      stickyNotes: [{ id: "n1", text: "", color: "yellow", category: null, chars: [], done: false, createdAt: 1, slotIndex: 3, stackPos: null, cardUid: "old" }],
    });
    const bound = load(board, stored);
    const q = bound.storyQuestions[0];
    expect(q.cardUid).toBe(uidOf(board, 4, 1));
    expect(q.endCardUid).toBe(uidOf(board, 6));
    expect(q.stageCardUids).toEqual([uidOf(board, 2), uidOf(board, 4, 0)]);
    expect([q.raisedAt, q.stackIdx, q.answeredAt, q.stages]).toEqual([4, 1, 6, [2, 4]]);
    expect(bound.stickyNotes[0].cardUid).toBe(uidOf(board, 3));
  });

  it("anchors a record from an older file without uids by its places", () => {
    const board = loaded();
    const bound = load(board, records({ plantPayoffs: [plant({ plantedAt: 1, appearances: [5], payoffAt: 7 })] }));
    const p = bound.plantPayoffs[0];
    expect([p.cardUid, p.stageCardUids, p.endCardUid]).toEqual([uidOf(board, 1), [uidOf(board, 5)], uidOf(board, 7)]);
  });

  it("gives the same cached card placed twice two uids", () => {
    const first = placeStoredCard(7)!;
    const second = placeStoredCard(7)!;
    expect(first.uid).not.toBe(second.uid);
    expect(first.uid).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe("following cards within a run", () => {
  const start = () => {
    const board = loaded();
    return { board, records: load(board, records({})) };
  };

  it("moves a question raised at slot 2 with its card to slot 7", () => {
    const { board } = start();
    const r = load(board, records({ storyQuestions: [question({ raisedAt: 2, stackIdx: null })] }));
    const slots = [...board.slots];
    slots[7] = slots[2];
    slots[2] = null;
    const moved = pass(withCards(board, slots), r);
    expect(moved.storyQuestions[0]).toMatchObject({ raisedAt: 7, stackIdx: null });
  });

  it("moves a plant with its card into another slot's stack, stack position included", () => {
    const { board } = start();
    const r = load(board, records({ plantPayoffs: [plant({ plantedAt: 1, stackIdx: null })] }));
    const slots = [...board.slots];
    const stacks = [...board.stackSlots];
    stacks[4] = [...stacks[4]!, slots[1]];
    slots[1] = null;
    const stacked = pass(withCards(board, slots, stacks), r);
    expect(stacked.plantPayoffs[0]).toMatchObject({ plantedAt: 4, stackIdx: 2 });
  });

  it("refreshes the stack positions of end anchors and middle steps as well", () => {
    const { board } = start();
    const r = load(board, records({ knowledgeItems: [knowledge({ raisedAt: 0, stages: [4], stageStacks: [1], resolvedAt: 4, resolvedStackIdx: 0 })] }));
    const stacks = [...board.stackSlots];
    stacks[4] = [stacks[4]![1], stacks[4]![0]];
    const swapped = pass(withCards(board, board.slots, stacks), r);
    expect(swapped.knowledgeItems[0]).toMatchObject({ stages: [4], stageStacks: [0], resolvedAt: 4, resolvedStackIdx: 1 });
  });

  it("keeps the uid of a removed stacked card instead of taking its neighbour's", () => {
    const { board } = start();
    const r = load(board, records({
      storyQuestions: [question({ raisedAt: 4, stackIdx: 0 })],
      stickyNotes: [{ id: "n1", text: "", color: "yellow", category: null, chars: [], done: false, createdAt: 1, slotIndex: 4, stackPos: 0 }],
    }));
    const removedUid = uidOf(board, 4, 0);
    const stacks = [...board.stackSlots];
    stacks[4] = [stacks[4]![1]];
    const after = pass(withCards(board, board.slots, stacks), r);
    expect(after.storyQuestions[0].cardUid).toBe(removedUid);
    expect(after.stickyNotes[0].cardUid).toBe(removedUid);
    expect(after.storyQuestions[0]).toMatchObject({ raisedAt: 4, stackIdx: 0 });
  });

  it("drops a middle step whose card is gone but keeps its uid, so the step returns with the card", () => {
    const { board } = start();
    const r = load(board, records({ storyQuestions: [question({ raisedAt: 0, stages: [2, 5] })] }));
    const [u2, u5] = [uidOf(board, 2), uidOf(board, 5)];
    const slots = [...board.slots];
    slots[5] = null;
    const without = withCards(board, slots);
    const gone = pass(without, r);
    expect(gone.storyQuestions[0]).toMatchObject({ stages: [2], stageCardUids: [u2, u5] });
    const back = pass(board, gone);
    expect(back.storyQuestions[0]).toMatchObject({ stages: [2, 5], stageCardUids: [u2, u5] });
  });

  it("gives a step added by slot the uid of its card", () => {
    const { board } = start();
    const r = load(board, records({ plantPayoffs: [plant({ plantedAt: 0, appearances: [3] })] }));
    const added = { ...r, plantPayoffs: [{ ...r.plantPayoffs[0], appearances: [3, 6] }] };
    const bound = anchorRecords(added, "board-a", anchorContext(board, false));
    expect(bound.plantPayoffs[0].stageCardUids).toEqual([uidOf(board, 3), uidOf(board, 6)]);
  });

  it("fills in the uid of a sticky note linked to a card by place", () => {
    const { board } = start();
    const note: StickyNote = { id: "n1", text: "", color: "yellow", category: null, chars: [], done: false, createdAt: 1, slotIndex: 4, stackPos: 1, cardUid: null };
    const bound = anchorRecords(records({ stickyNotes: [note] }), "board-a", anchorContext(board, false));
    expect(bound.stickyNotes[0].cardUid).toBe(uidOf(board, 4, 1));
  });
});

describe("records of other boards and unchanged records", () => {
  it("never rebinds or moves a record of another board", () => {
    const board = loaded();
    const foreign = question({ plannerIds: ["board-b"], raisedAt: 3, cardUid: "b-card" });
    const bound = load(board, records({ storyQuestions: [foreign] }));
    expect(bound.storyQuestions[0]).toBe(foreign);
  });

  it("treats an empty board list as every board", () => {
    const board = loaded();
    const bound = load(board, records({ storyQuestions: [question({ plannerIds: [], raisedAt: 3 })] }));
    expect(bound.storyQuestions[0].cardUid).toBe(uidOf(board, 3));
  });

  it("keeps the records and each list when nothing changes", () => {
    const board = loaded();
    const r = load(board, records({ storyQuestions: [question({ raisedAt: 1 })], plantPayoffs: [plant({ plantedAt: 2 })] }));
    const slots = [...board.slots];
    const again = pass(withCards(board, slots), r);
    expect(again).toBe(r);
  });
});
