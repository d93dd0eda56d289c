// Where things stand on the Develop board: the lanes' padding and first
// row heights, and scrolling a position of the board into view.

import { cardWidth } from "../board/boardWidth";
import type { LaneLayout } from "../board/laneLayout";
import type { TrackGroup } from "../board/tracks";
import type { CardHeight } from "../panels/pageView";
import type { ScrollViewport } from "./windowing";

/** Where lanes start in the board's scrolled content: its side padding. */
export const boardPadding = 16;

/** A lane row's height before it is first drawn. */
export const estimatedRowHeight: Record<CardHeight, number> = { full: 330, compact: 190, mini: 120 };

/** Where a position of the board (a slot, or the place after the last slot) stands: its lane and its x in the lane. */
export function layoutPlace(
  groups: readonly TrackGroup[],
  keys: ReadonlyMap<TrackGroup, string>,
  layouts: ReadonlyMap<string, LaneLayout>,
  length: number,
  position: number,
): { key: string; x: number } | null {
  for (const group of groups) {
    const key = keys.get(group)!;
    const layout = layouts.get(key);
    if (!layout || group.isCollapsed) continue;
    const index = layout.slots.findIndex((entry) => entry.slot === position);
    if (index >= 0) return { key, x: layout.starts[index] };
    if (position >= length && group.slotIndices[group.slotIndices.length - 1] === length - 1) return { key, x: layout.tailStart };
  }
  return null;
}

/** Scrolls the board the least way that brings `x` (and a card's width after it) into view, and the lane's row onto the screen. */
export function revealPlace(element: HTMLElement, row: HTMLElement | undefined, x: number, viewport: ScrollViewport): void {
  const width = element.clientWidth || window.innerWidth;
  if (x < element.scrollLeft) element.scrollLeft = Math.max(x - boardPadding, 0);
  else if (x + cardWidth > element.scrollLeft + width) element.scrollLeft = x + cardWidth + boardPadding - width;
  row?.scrollIntoView?.({ block: "nearest" });
  viewport.refresh();
}
