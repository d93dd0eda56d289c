// A slot dropped onto a chapter: it moves to right after the chapter's last
// slot and takes the chapter's tag. Track titles stay where they are, so no
// track is split: the moved slot leaves its title to the next slot and joins
// the track of the slot it lands after.

import type { PlannerState } from "../store/plannerStore";
import { withSlotValues } from "./boardValues";
import { removeFromChapter, setChapterTag } from "./chapterTags";
import { applySlotMap, slotMap } from "./indexMap";
import type { BoardChange } from "./slotOperations";

/** Slot k moved to `target` with every field but its track title; the title passes to the next slot when that has none. */
function moveWithoutTrackTitle(state: PlannerState, k: number, target: number): PlannerState {
  const length = state.board.slots.length;
  const titles = state.board.chapterTitles;
  const title = titles[k] ?? null;
  let board = state.board;
  if (title !== null) {
    board = withSlotValues(board, k, { chapterTitles: null });
    if (k + 1 < length && (titles[k + 1] ?? null) === null) board = withSlotValues(board, k + 1, { chapterTitles: title });
  }
  const order = Array.from({ length }, (_, i) => i).filter((i) => i !== k);
  order.splice(target, 0, k);
  const to: number[] = [];
  order.forEach((old, i) => (to[old] = i));
  const moved = applySlotMap({ ...state, board }, slotMap(to, length));
  return { ...state, ...moved };
}

/**
 * `assignChapter`: slot k joins the chapter, moving to right after the
 * chapter's last slot unless the chapter has no slot yet or k is already
 * there; with an act, the slot and the chapter take it. A chapter the slot
 * leaves goes from the order when no other card carries it. A chapter not yet in
 * the chapter order is added to it.
 */
export function assignChapter(state: PlannerState, k: number, chapter: string, act?: string | null): BoardChange {
  const length = state.board.slots.length;
  if (k < 0 || k >= length || chapter === "") return null;
  const tags = state.board.slotChapterTags;
  let last = -1;
  for (let i = 0; i < length; i++) if (i !== k && tags[i] === chapter) last = i;
  let next = state;
  let slot = k;
  if (last !== -1 && k !== last + 1) {
    slot = k < last ? last : last + 1;
    next = moveWithoutTrackTitle(state, k, slot);
  }
  // The chapter the slot leaves is released when nothing else carries it.
  const current = next.board.slotChapterTags[slot];
  if (current && current !== chapter) {
    const released = removeFromChapter(next, slot);
    if (released) next = { ...next, ...released };
  }
  const tagged = setChapterTag(next, slot, chapter);
  if (tagged) next = { ...next, ...tagged };
  let board = next.board;
  let records = next.records;
  if (act) {
    board = withSlotValues(board, slot, { slotActTags: act });
    records = { ...records, chapterActMap: { ...records.chapterActMap, [chapter]: act } };
  }
  if (!board.chapterOrder.includes(chapter)) board = { ...board, chapterOrder: [...board.chapterOrder, chapter] };
  return { board, records, collapsedTracks: next.collapsedTracks, templateStartSlot: next.templateStartSlot };
}
