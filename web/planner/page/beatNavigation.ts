// The beats the beat writer steps through: every card of the board in the
// order the Develop view draws it (the "Orphan Scenes" lane first, then the
// lanes in track order), each primary card followed by its stacked cards.
// Chapter Header cards hold no prose and are passed over.

import { cardCache } from "../store/cardCache";
import { chapterHeaderCardId } from "../records/cardIdentity";
import type { PlannerState } from "../store/plannerStore";
import { boardLanes } from "../board/boardLanes";

export interface NavBeat {
  slotIdx: number;
  /** -1 for a slot's primary card. */
  stackIdx: number;
  title: string;
  uid: string | null;
}

export function beatSequence(state: Pick<PlannerState, "board" | "collapsedTracks" | "trackOrder">): NavBeat[] {
  const { board } = state;
  const lanes = boardLanes(state);
  const groups = lanes.orphan ? [lanes.orphan, ...lanes.lanes] : lanes.lanes;
  const beats: NavBeat[] = [];
  for (const group of groups) {
    for (const slot of group.slotIndices) {
      const primary = board.slots[slot];
      if (primary && primary.id !== chapterHeaderCardId) {
        const title = board.slotTitles[slot] || cardCache.get(primary.id)?.name || `Scene ${slot + 1}`;
        beats.push({ slotIdx: slot, stackIdx: -1, title, uid: primary.uid });
      }
      board.stackSlots[slot]?.forEach((card, stack) => {
        if (!card || card.id === chapterHeaderCardId) return;
        const title = board.stackTitles[slot]?.[stack] || cardCache.get(card.id)?.name || `Stack ${stack + 1}`;
        beats.push({ slotIdx: slot, stackIdx: stack, title, uid: card.uid });
      });
    }
  }
  return beats;
}

/** The beats before and after the one open: found by its card, else by its place. */
export function neighbours(
  beats: readonly NavBeat[],
  open: { slotIdx: number; stackIdx?: number; cardUid?: string | null } | null,
): { prev: NavBeat | null; next: NavBeat | null } {
  if (!open) return { prev: null, next: null };
  const stack = open.stackIdx ?? -1;
  let at = open.cardUid ? beats.findIndex((beat) => beat.uid === open.cardUid) : -1;
  if (at < 0) at = beats.findIndex((beat) => beat.slotIdx === open.slotIdx && beat.stackIdx === stack);
  if (at < 0) return { prev: null, next: null };
  return { prev: beats[at - 1] ?? null, next: beats[at + 1] ?? null };
}
