// A slot's chapter tag as the cards and the beat writer set it: clearing the
// tag first releases the chapter (`removeFromChapter`), so a chapter that no
// card carries any more leaves the chapter order and the act map.

import type { PlannerState } from "../store/plannerStore";
import { withSlotValues } from "./boardValues";
import type { BoardChange } from "./slotOperations";

/**
 * `removeFromChapter`(k): the stacked cards of k that carry the slot's
 * chapter lose it; when no other slot or stack carries it, the chapter leaves
 * `chapterOrder` and `chapterActMap`. The slot's own tag is left to the caller.
 */
export function removeFromChapter(state: PlannerState, k: number): BoardChange {
  const { board } = state;
  const chapter = board.slotChapterTags[k];
  if (!chapter) return null;
  const stackTags = board.stackChapterTags[k];
  let next = board;
  if (stackTags?.includes(chapter)) {
    next = withSlotValues(board, k, { stackChapterTags: stackTags.map((tag) => (tag === chapter ? null : tag)) });
  }
  const elsewhere =
    board.slotChapterTags.some((tag, i) => i !== k && tag === chapter) ||
    board.stackChapterTags.some((tags, i) => i !== k && (tags ?? []).includes(chapter));
  if (elsewhere) return next === board ? null : { board: next };
  const { [chapter]: _act, ...chapterActMap } = state.records.chapterActMap;
  return {
    board: { ...next, chapterOrder: next.chapterOrder.filter((name) => name !== chapter) },
    records: { ...state.records, chapterActMap },
  };
}

/** Slot k tagged with the chapter, or untagged (its chapter released) for null. */
export function setChapterTag(state: PlannerState, k: number, chapter: string | null): BoardChange {
  const current = state.board.slotChapterTags[k] ?? null;
  if (current === chapter) return null;
  const released = chapter === null ? removeFromChapter(state, k) : null;
  const base = released ? { ...state, ...released } : state;
  return { ...released, board: withSlotValues(base.board, k, { slotChapterTags: chapter }) };
}
