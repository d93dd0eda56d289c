// The spare-slot rule: every track keeps at least one empty slot to drop a
// card into. One pass gives every full track its empty slot in one change: a
// long board opened with full tracks costs one insert, not one per track.

import type { TrackSpan } from "./tracks";

/** What a pass asks for: an empty slot inserted at each index (before the slot now there, ascending). */
export type SpareSlotFix = { insertAt: number[] };

export interface SpareSlotContext {
  /** The page has loaded its project; before that nothing is fixed. */
  hydrated: boolean;
  dragging: boolean;
}

/**
 * The fix the board needs after a change of its slots or track titles, or
 * null: an empty slot at the end of every full track, "Orphan Scenes"
 * included. `groups` are the display tracks; a slot is empty when it holds no card.
 */
export function spareSlotFix(
  slots: readonly unknown[],
  groups: readonly TrackSpan[],
  context: SpareSlotContext,
): SpareSlotFix | null {
  if (!context.hydrated || context.dragging) return null;
  const isFull = (group: TrackSpan) => group.slotIndices.every((i) => slots[i] !== null && slots[i] !== undefined);
  const endOf = (group: TrackSpan) => group.slotIndices[group.slotIndices.length - 1] + 1;
  const insertAt = groups.filter((group) => group.slotIndices.length > 0 && isFull(group)).map(endOf);
  return insertAt.length > 0 ? { insertAt: insertAt.sort((a, b) => a - b) } : null;
}
