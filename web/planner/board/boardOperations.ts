// The slot and stack operations as the page calls them: each reads the
// current state from the store, pushes an undo step when it is an edit the
// writer makes on purpose (after its refusals, so a refused edit leaves no
// step), and writes its change in one state update.

import type { MotivationsByCharacter } from "../model/boardRecord";
import type { BoardState } from "../model/boardSchema";
import type { TechniqueCard } from "../model/cardRecord";
import type { PlannerState, PlannerStoreHandle } from "../model/plannerStore";
import { pushUndo } from "../model/undo";
import { copyBeatSnapshots } from "../model/beatSnapshots";
import { copiedBeatIds } from "../model/sharedBeatIds";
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

/** Runs one operation on the current state; with `undo`, a change is preceded by an undo step. */
export function runBoardChange(
  store: PlannerStoreHandle,
  change: (state: PlannerState) => BoardChange,
  undo: boolean,
): boolean {
  const next = change(store.get());
  if (next === null) return false;
  if (undo) pushUndo(store);
  store.set(next);
  return true;
}

type NotesAt = (board: BoardState) => readonly (string | null | undefined)[];

/** The notes of the card in slot `k` and of its stack, in stack order. */
const cardAndStackNotes = (board: BoardState, k: number) => [board.slotNotes[k], ...(board.stackNotes[k] ?? [])];

export function boardOperations(store: PlannerStoreHandle, context: BoardOperationContext) {
  const run = (change: (state: PlannerState) => BoardChange, undo = false) => {
    runBoardChange(store, change, undo);
  };
  // A duplicate's notes carry beat ids of their own; each copy starts with its source's versions.
  const duplicate = (change: (state: PlannerState) => BoardChange, sources: NotesAt, copies: NotesAt) => {
    const before = store.get().board;
    if (!runBoardChange(store, change, true)) return;
    for (const [from, to] of copiedBeatIds(sources(before), copies(store.get().board))) void copyBeatSnapshots(from, to);
  };
  const addBeatToStack = () => {
    const k = context.pointerSlot();
    if (k === null) return;
    const state = store.get();
    const title = trackTitleAt(state.board.chapterTitles, k);
    const added = runBoardChange(
      store,
      (s) => stacks.insertStackCard(s, slots.blankSceneCard(), k, stackLength(s.board, k), title),
      true,
    );
    if (added) context.expandStack?.(k);
  };
  return {
    insertSlot: (k: number, withBlankCard = false) => run((s) => slots.insertSlot(s, k, withBlankCard)),
    insertSlots: (at: readonly number[]) => run((s) => slots.insertSlots(s, at)),
    appendSlot: (trackIndex?: number, withBlankCard = false, keepActiveTrack = false) =>
      run((s) => slots.appendSlot(s, trackIndex, withBlankCard, keepActiveTrack)),
    trackInsertRange: (trackIndex?: number) => slots.trackInsertRange(store.get(), trackIndex),
    insertBeatBefore: () => run((s) => slots.insertBeatBefore(s, context.pointerSlot())),
    insertBeatAfter: () => run((s) => slots.insertBeatAfter(s, context.pointerSlot())),
    addBeatToStack,
    deleteSlot: (k: number) => run((s) => slots.deleteSlot(s, k), slots.deleteSlotOutcome(store.get(), k) === "delete"),
    clearSlot: (k: number) => run((s) => slots.clearSlot(s, k), true),
    duplicateSlot: (k: number) =>
      duplicate((s) => slots.duplicateSlot(s, k), (board) => cardAndStackNotes(board, k), (board) => cardAndStackNotes(board, k + 1)),
    addCardToBoard: (card: TechniqueCard) => run((s) => slots.addCardToBoard(s, card)),
    /** Gives the slot the card went into, or null when it went nowhere. */
    addCardToActiveTrack: (card: TechniqueCard): number | null => {
      const { slot } = slots.activeTrackPlace(store.get());
      return runBoardChange(store, (s) => slots.addCardToActiveTrack(s, card), false) ? slot : null;
    },
    addCardToChapter: (card: TechniqueCard, chapter: string, position?: number) =>
      run((s) => slots.addCardToChapter(s, card, chapter, position), true),
    setSlotCard: (k: number, card: TechniqueCard | null) => run((s) => slots.setSlotCard(s, k, card)),
    setSlotNote: (k: number, text: string | null) => run((s) => slots.setSlotNote(s, k, text)),
    setSlotNoteOnly: (k: number, text: string | null) => run((s) => slots.setSlotNote(s, k, text)),
    setSlotTitle: (k: number, title: string | null) => run((s) => slots.setSlotTitle(s, k, title)),
    setSlotTitleOnly: (k: number, title: string | null) => run((s) => slots.setSlotTitleOnly(s, k, title)),
    setSlotStatus: (k: number, status: string | null) => run((s) => slots.setSlotStatus(s, k, status)),
    setSlotMotivations: (k: number, motivations: MotivationsByCharacter) =>
      run((s) => slots.setSlotMotivations(s, k, motivations)),
    insertStackCard: (card: TechniqueCard, k: number, j: number, chapterTag: string | null) =>
      run((s) => stacks.insertStackCard(s, card, k, j, chapterTag), true),
    removeStackCard: (k: number, j: number) => run((s) => stacks.removeStackCard(s, k, j), true),
    duplicateStackCard: (k: number, j: number) =>
      duplicate(
        (s) => stacks.duplicateStackCard(s, k, j),
        (board) => [j < 0 ? board.slotNotes[k] : board.stackNotes[k]?.[j]],
        (board) => [board.stackNotes[k]?.[j < 0 ? 0 : j + 1]],
      ),
    reorderStack: (k: number, from: number, to: number) => run((s) => stacks.reorderStack(s, k, from, to), true),
    moveCard: (from: number, j: number | null | undefined, to: number) => run((s) => stacks.moveCard(s, from, j, to), true),
    setStackTitle: (k: number, j: number, title: string | null) => run((s) => stacks.setStackTitle(s, k, j, title)),
    setStackNote: (k: number, j: number, text: string | null) => run((s) => stacks.setStackNote(s, k, j, text)),
    setStackStatus: (k: number, j: number, status: string | null) => run((s) => stacks.setStackStatus(s, k, j, status)),
    setStackSwt: (k: number, j: number, card: TechniqueCard) => run((s) => stacks.setStackSwt(s, k, j, card)),
  };
}

export type BoardOperations = ReturnType<typeof boardOperations>;

/** The menu events for beats, as the page's event table calls them. */
export function beatMenuHandlers(operations: BoardOperations): Record<string, () => void> {
  return {
    "vantry-add-beat-before": operations.insertBeatBefore,
    "vantry-add-beat-after": operations.insertBeatAfter,
    "vantry-add-beat-to-stack": operations.addBeatToStack,
  };
}
