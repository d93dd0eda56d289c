// Keeps the board's sideways scroll on the same card when slots come, go or
// widen before it: the card at the left edge of the topmost lane on screen is
// found by its key in the layout that was shown, and the scroll moves by as
// much as that card moved.

import { useLayoutEffect, useRef, type RefObject } from "react";
import { slotAt, type LaneLayout } from "../board/laneLayout";

/** How far the card at `left` of the shown lane moved in the new one; null when no card of it is left. */
export function anchorShift(before: LaneLayout, after: LaneLayout, left: number): number | null {
  const at = slotAt(before, left);
  if (at === null) return null;
  for (let i = at.index; i < before.slots.length; i++) {
    const now = after.slots.findIndex((slot) => slot.key === before.slots[i].key);
    if (now >= 0) return after.starts[now] - before.starts[i];
  }
  return null;
}

/**
 * After each render, compares the lanes' layouts with those shown before.
 * `rows` gives each lane's row by key, `offset` is where rows start in the
 * area's scrolled content.
 */
export function useLaneAnchor(
  scroller: RefObject<HTMLElement | null>,
  layouts: ReadonlyMap<string, LaneLayout>,
  rows: ReadonlyMap<string, HTMLElement>,
  offset: number,
): void {
  const shown = useRef<ReadonlyMap<string, LaneLayout> | null>(null);
  useLayoutEffect(() => {
    const previous = shown.current;
    shown.current = layouts;
    const element = scroller.current;
    if (previous === null || element === null) return;
    const left = element.scrollLeft - offset;
    for (const [key, before] of previous) {
      const row = rows.get(key);
      const after = layouts.get(key);
      if (!row || !after || before === after) continue;
      const box = row.getBoundingClientRect();
      if (box.bottom <= 0 || box.top >= window.innerHeight || box.height === 0) continue;
      const shift = anchorShift(before, after, left);
      if (shift) element.scrollLeft += shift;
      return;
    }
  });
}
