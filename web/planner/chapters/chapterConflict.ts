// What the chapter-name question does with its answer: a card that takes a
// chapter another card already holds either joins that chapter's stack or
// gets a name of its own.

import { stackLength, withSlotValues } from "../board/boardValues";
import { setChapterTag } from "../board/chapterTags";
import { deleteSlot, type BoardChange } from "../board/slotOperations";
import { moveCard } from "../board/stackOperations";
import { applyStackMap } from "../board/indexMap";
import type { PlannerState } from "../store/plannerStore";
import { own } from "../records/ownEntries";

export const chapterNameLimit = 100;

/** A typed chapter name without markup, angle brackets, quotes or ampersands, at most 100 characters. */
export function cleanChapterName(typed: string): string {
  return typed
    .replace(/<[^>]*>/g, "")
    .replace(/[<>'"&]/g, "")
    .slice(0, chapterNameLimit);
}

/** The slot whose stack holds the chapter: its first slot in the chapter's slot order, else the first slot tagged with it. */
export function chapterStackSlot(state: Pick<PlannerState, "board">, chapter: string): number | null {
  const { board } = state;
  const ordered = own(board.chapterSlotOrder, chapter)?.find((slot) => board.slotChapterTags[slot] === chapter);
  if (ordered !== undefined) return ordered;
  const first = board.slotChapterTags.indexOf(chapter);
  return first >= 0 ? first : null;
}

/**
 * Slot k's scene moves into the stack of the chapter's slot (its own stacked
 * cards follow it) and its emptied slot is removed. Without a slot holding
 * the chapter, slot k just takes the name.
 */
export function moveToChapterStack(state: PlannerState, k: number, chapter: string): BoardChange {
  const target = chapterStackSlot(state, chapter);
  if (target === null || target === k) return setChapterTag(state, k, chapter);
  const before = stackLength(state.board, target);
  const moved = moveCard(state, k, null, target);
  if (moved === null) return null;
  const afterMove = { ...state, ...moved };
  const arrived = stackLength(afterMove.board, target);
  const tags = Array.from({ length: arrived }, (_, j) => (j < before ? (afterMove.board.stackChapterTags[target]?.[j] ?? null) : chapter));
  const tagged = { ...afterMove, board: withSlotValues(afterMove.board, target, { stackChapterTags: tags }) };
  return { ...moved, board: tagged.board, ...deleteSlot(tagged, k) };
}

/**
 * The chapter's stack in a new order (`order` lists the old stack positions
 * of slot k as they are to stand); the chapter's beat order follows it.
 */
export function reorderChapterStack(state: PlannerState, k: number, chapter: string, order: readonly number[]): BoardChange {
  const length = stackLength(state.board, k);
  if (order.length !== length || new Set(order).size !== length || order.some((j) => j < 0 || j >= length)) return null;
  const to = Array.from({ length }, (_, j) => order.indexOf(j));
  const moved = applyStackMap(state, k, to, length);
  const beats = order.map((_, stackIdx) => ({ slotIdx: k, stackIdx }));
  return { ...moved, board: { ...moved.board, chapterBeatOrder: { ...moved.board.chapterBeatOrder, [chapter]: beats } } };
}
