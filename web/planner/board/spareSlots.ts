// The spare-slot rule: every track keeps at least one empty slot to drop a
// card into. One pass makes at most one fix; the change it causes runs the
// next pass, until every track has its empty slot.

import { isOrphanScenesTrack, type TrackSpan } from "./tracks";

/** What the next pass asks for: an empty slot inserted at `index`, or the "Orphan Scenes" track extended without a card. */
export type SpareSlotFix = { kind: "insertSlot"; index: number } | { kind: "extendOrphanScenes" };

export interface SpareSlotContext {
  /** The page has loaded its project; before that nothing is fixed. */
  hydrated: boolean;
  dragging: boolean;
}

/**
 * The one fix the board needs after a change of its slots or track titles,
 * or null. `groups` are the display tracks; a slot is empty when it holds no card.
 */
export function spareSlotFix(
  slots: readonly unknown[],
  groups: readonly TrackSpan[],
  context: SpareSlotContext,
): SpareSlotFix | null {
  if (!context.hydrated || context.dragging) return null;
  const isFull = (group: TrackSpan) => group.slotIndices.every((i) => slots[i] !== null && slots[i] !== undefined);
  const endOf = (group: TrackSpan) => group.slotIndices[group.slotIndices.length - 1] + 1;
  const leading = groups.find((group) => group.chapterIdx === null);
  if (leading && isFull(leading)) return { kind: "insertSlot", index: endOf(leading) };
  for (const group of groups) {
    if (group.chapterIdx === null || !isFull(group)) continue;
    return isOrphanScenesTrack(group) ? { kind: "extendOrphanScenes" } : { kind: "insertSlot", index: endOf(group) };
  }
  return null;
}
