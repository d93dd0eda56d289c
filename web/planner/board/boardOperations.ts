// The slot and stack operations as the page calls them: each reads the
// current state from the store, pushes an undo step when it is an edit the
// writer makes on purpose (after its refusals, so a refused edit leaves no
// step), and writes its change in one state update.

import type { MotivationsByCharacter } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { pushUndo } from "../store/undo";
import { copyBeatSnapshots } from "../storage/beatSnapshots";
import { copiedBeatIds } from "../records/sharedBeatIds";
import { stackLength, trackTitleAt } from "./boardValues";
import * as slots from "./slotOperations";
import * as stacks from "./stackOperations";
import type { BoardChange } from "./slotOperations";

export interface BoardOperationContext {
  /** The slot whose card the pointer last entered; null once it left. */
  pointerSlot(): number | null;
  /** Shows a slot's stack expanded on the board. */
  expandStack?(slot: number): void;
}

/**
 * How an edit enters undo: "step" makes it one undo step, "none" leaves undo
 * as it is (edits undo does not take back on their own: typing, upkeep, a
 * blank beat added at the pointer). A function decides from the state before
 * the edit.
 */
type EditUndo = "step" | "none";

/** One edit of the board, declared with the way it enters undo. */
export interface BoardEdit {
  change: (state: PlannerState) => BoardChange;
  undo: EditUndo | ((state: PlannerState) => EditUndo);
}

export const undoableEdit = (change: BoardEdit["change"]): BoardEdit => ({ change, undo: "step" });
export const plainEdit = (change: BoardEdit["change"]): BoardEdit => ({ change, undo: "none" });

/** Runs one edit on the current state; a refused edit (null) leaves no undo step. */
export function runBoardEdit(store: PlannerStoreHandle, edit: BoardEdit): boolean {
  const before = store.get();
  const next = edit.change(before);
  if (next === null) return false;
  const undo = typeof edit.undo === "function" ? edit.undo(before) : edit.undo;
  if (undo === "step") pushUndo(store);
  store.set(next);
  return true;
}

type NotesAt = (board: BoardState) => readonly (string | null | undefined)[];

/** The notes of the card in slot `k` and of its stack, in stack order. */
const cardAndStackNotes = (board: BoardState, k: number) => [board.slotNotes[k], ...(board.stackNotes[k] ?? [])];

export function boardOperations(store: PlannerStoreHandle, context: BoardOperationContext) {
  const plain = (change: BoardEdit["change"]) => {
    runBoardEdit(store, plainEdit(change));
  };
  const undoable = (change: BoardEdit["change"]) => {
    runBoardEdit(store, undoableEdit(change));
  };
  // A duplicate's notes carry beat ids of their own; each copy starts with its source's versions.
  const duplicate = (change: (state: PlannerState) => BoardChange, sources: NotesAt, copies: NotesAt) => {
    const before = store.get().board;
    if (!runBoardEdit(store, undoableEdit(change))) return;
    for (const [from, to] of copiedBeatIds(sources(before), copies(store.get().board))) void copyBeatSnapshots(from, to);
  };
  const addBeatToStack = () => {
    const k = context.pointerSlot();
    if (k === null) return;
    const state = store.get();
    const title = trackTitleAt(state.board.chapterTitles, k);
    const added = runBoardEdit(
      store,
      undoableEdit((s) => stacks.insertStackCard(s, slots.blankSceneCard(), k, stackLength(s.board, k), title)),
    );
    if (added) context.expandStack?.(k);
  };
  return {
    insertSlot: (k: number, withBlankCard = false) => plain((s) => slots.insertSlot(s, k, withBlankCard)),
    insertSlots: (at: readonly number[]) => plain((s) => slots.insertSlots(s, at)),
    appendSlot: (trackIndex?: number, withBlankCard = false, keepActiveTrack = false) =>
      plain((s) => slots.appendSlot(s, trackIndex, withBlankCard, keepActiveTrack)),
    trackInsertRange: (trackIndex?: number) => slots.trackInsertRange(store.get(), trackIndex),
    insertBeatBefore: () => plain((s) => slots.insertBeatBefore(s, context.pointerSlot())),
    insertBeatAfter: () => plain((s) => slots.insertBeatAfter(s, context.pointerSlot())),
    addBeatToStack,
    // Emptying a slot is an edit the writer may take back; removing an empty one is not.
    deleteSlot: (k: number) => {
      runBoardEdit(store, {
        change: (s) => slots.deleteSlot(s, k),
        undo: (s) => (slots.deleteSlotOutcome(s, k) === "delete" ? "step" : "none"),
      });
    },
    clearSlot: (k: number) => undoable((s) => slots.clearSlot(s, k)),
    duplicateSlot: (k: number) =>
      duplicate((s) => slots.duplicateSlot(s, k), (board) => cardAndStackNotes(board, k), (board) => cardAndStackNotes(board, k + 1)),
    addCardToBoard: (card: TechniqueCard) => plain((s) => slots.addCardToBoard(s, card)),
    /** Gives the slot the card went into, or null when it went nowhere. */
    addCardToActiveTrack: (card: TechniqueCard): number | null => {
      const { slot } = slots.activeTrackPlace(store.get());
      return runBoardEdit(store, plainEdit((s) => slots.addCardToActiveTrack(s, card))) ? slot : null;
    },
    addCardToChapter: (card: TechniqueCard, chapter: string, position?: number) =>
      undoable((s) => slots.addCardToChapter(s, card, chapter, position)),
    setSlotCard: (k: number, card: TechniqueCard | null) => plain((s) => slots.setSlotCard(s, k, card)),
    setSlotNote: (k: number, text: string | null) => plain((s) => slots.setSlotNote(s, k, text)),
    setSlotNoteOnly: (k: number, text: string | null) => plain((s) => slots.setSlotNote(s, k, text)),
    setSlotTitle: (k: number, title: string | null) => plain((s) => slots.setSlotTitle(s, k, title)),
    setSlotTitleOnly: (k: number, title: string | null) => plain((s) => slots.setSlotTitleOnly(s, k, title)),
    setSlotStatus: (k: number, status: string | null) => plain((s) => slots.setSlotStatus(s, k, status)),
    setSlotMotivations: (k: number, motivations: MotivationsByCharacter) =>
      plain((s) => slots.setSlotMotivations(s, k, motivations)),
    insertStackCard: (card: TechniqueCard, k: number, j: number, chapterTag: string | null) =>
      undoable((s) => stacks.insertStackCard(s, card, k, j, chapterTag)),
    removeStackCard: (k: number, j: number) => undoable((s) => stacks.removeStackCard(s, k, j)),
    duplicateStackCard: (k: number, j: number) =>
      duplicate(
        (s) => stacks.duplicateStackCard(s, k, j),
        (board) => [j < 0 ? board.slotNotes[k] : board.stackNotes[k]?.[j]],
        (board) => [board.stackNotes[k]?.[j < 0 ? 0 : j + 1]],
      ),
    reorderStack: (k: number, from: number, to: number) => undoable((s) => stacks.reorderStack(s, k, from, to)),
    moveCard: (from: number, j: number | null | undefined, to: number) => undoable((s) => stacks.moveCard(s, from, j, to)),
    setStackTitle: (k: number, j: number, title: string | null) => plain((s) => stacks.setStackTitle(s, k, j, title)),
    setStackNote: (k: number, j: number, text: string | null) => plain((s) => stacks.setStackNote(s, k, j, text)),
    setStackStatus: (k: number, j: number, status: string | null) => plain((s) => stacks.setStackStatus(s, k, j, status)),
    setStackSwt: (k: number, j: number, card: TechniqueCard) => plain((s) => stacks.setStackSwt(s, k, j, card)),
  };
}

export type BoardOperations = ReturnType<typeof boardOperations>;
