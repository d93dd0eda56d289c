// What each lane of the Develop board holds, for its row's layout: its shown
// slots with the markers before them and their open stacks, and the pieces a
// drag adds. Lanes are keyed by their title, which stays when slots before
// them come or go.

import { laneLayout, type LaneLayout, type LaneSlot } from "../board/laneLayout";
import type { TrackGroup } from "../board/tracks";
import type { StoryMarker } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import { slotLeftOut, type BoardFilter } from "../board/boardFilter";
import type { PageView } from "../panels/pageView";

/** A key for each lane that stays while slots are added or removed before it; titles shared by several lanes are counted. */
export function laneKeys(groups: readonly TrackGroup[]): Map<TrackGroup, string> {
  const keys = new Map<TrackGroup, string>();
  const seen = new Map<string, number>();
  for (const group of groups) {
    const title = group.title === null ? "untitled" : `track:${group.title}`;
    const count = seen.get(title) ?? 0;
    seen.set(title, count + 1);
    keys.set(group, count === 0 ? title : `${title}#${count + 1}`);
  }
  return keys;
}

export interface LaneContext {
  board: BoardState;
  filter: BoardFilter;
  view: Pick<PageView, "drag" | "expandedStacks">;
  /** Key of the card a slot is drawn under. */
  slotKey: (slot: number) => string;
  /** Story markers by the slot they stand before. */
  markerCounts: ReadonlyMap<number, number>;
}

export function markerCounts(markers: readonly StoryMarker[]): Map<number, number> {
  const counts = new Map<number, number>();
  for (const marker of markers) counts.set(marker.position, (counts.get(marker.position) ?? 0) + 1);
  return counts;
}

/** The stacked cards a slot shows inline, or null when its stack is not open on the board. */
function inlineStackCount(context: LaneContext, slot: number): number | null {
  const { board, filter, view } = context;
  const stack = board.stackSlots[slot] ?? [];
  if (stack.length === 0 || !(view.expandedStacks.has(slot) || filter.stackMatched(slot))) return null;
  return stack.filter((card, j) => card !== null && filter.stackCardPasses(slot, j)).length;
}

/**
 * The layout of a track's lane: `markersAfter` are the markers after its last
 * slot, `addTile` whether it ends in one. The orphan lane shows only cards.
 */
export function trackLaneLayout(
  context: LaneContext,
  group: TrackGroup,
  pieces: { markersAfter: number; addTile: boolean; orphan: boolean },
): LaneLayout {
  const full = !pieces.orphan;
  const slots: LaneSlot[] = [];
  group.slotIndices.forEach((slot, position) => {
    if (slotLeftOut(context.filter, slot)) return;
    slots.push({
      slot,
      position,
      key: context.slotKey(slot),
      markers: full ? (context.markerCounts.get(slot) ?? 0) : 0,
      inlineStack: full ? inlineStackCount(context, slot) : null,
    });
  });
  const drag = full ? context.view.drag : null;
  return laneLayout({
    slots,
    markersAfter: pieces.markersAfter,
    markerDrag: drag?.kind === "marker",
    cardDrag: drag?.kind === "card" ? { fromSlot: drag.fromSlot ?? null, activeGap: drag.activeGap ?? null } : null,
    addTile: pieces.addTile,
  });
}
