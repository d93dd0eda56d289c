// One lane's row of slots, drawn only near the screen: the slots within a
// margin of the visible part of the scrolling area, placed at their worked-out
// positions by the row's left padding, and nothing while the row is far above
// or below the window. The row keeps the tallest height it has had, so that
// drawing other slots of it does not move the lanes below, and an empty row
// stands as tall as it was drawn.

import { useLayoutEffect, useRef, type ReactNode, type RefObject } from "react";
import type { LaneLayout, LaneSlot } from "../board/laneLayout";
import { useLaneSpan, useNearWindow, type ScrollViewport } from "./windowing";

/** The heights lanes' rows were drawn at, by lane key. */
export type RowHeights = Map<string, number>;

export interface LaneRowProps {
  laneKey: string;
  layout: LaneLayout;
  viewport: ScrollViewport;
  /** Where the row's left edge stands in the scrolled content of the area. */
  offset: number;
  className: string;
  heights: RowHeights;
  /** The drawn rows by lane key, for the board's scroll anchoring. */
  rows: Map<string, HTMLElement>;
  /** The height of a row not drawn yet. */
  estimatedHeight: number;
  renderSlot: (slot: LaneSlot) => ReactNode;
  /** What follows the last slot. */
  tail: ReactNode;
}

export function LaneRow({ laneKey, layout, viewport, offset, className, heights, rows, estimatedHeight, renderSlot, tail }: LaneRowProps) {
  const ref = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const row = ref.current;
    if (!row) return;
    rows.set(laneKey, row);
    return () => {
      if (rows.get(laneKey) === row) rows.delete(laneKey);
    };
  }, [rows, laneKey]);
  const near = useNearWindow(ref);
  const span = useLaneSpan(viewport, layout, offset);
  const known = heights.get(laneKey);
  useRowHeight(ref, laneKey, heights, near, estimatedHeight);

  if (!near) {
    return <div ref={ref} data-lane-row className={className} style={{ width: layout.width, height: known ?? estimatedHeight }} />;
  }
  const drawn = layout.slots.slice(span.first, span.end);
  return (
    <div
      ref={ref}
      data-lane-row
      className={className}
      style={{ width: layout.width, paddingLeft: layout.starts[span.first] ?? layout.tailStart, minHeight: known }}
    >
      {drawn.map(renderSlot)}
      {span.end === layout.slots.length && tail}
    </div>
  );
}

/**
 * Records the row's height while it is drawn. A row that grows or shrinks
 * while it stands wholly above the window moves the page's scroll with it, so
 * that what is on screen stays put.
 */
function useRowHeight(ref: RefObject<HTMLDivElement | null>, laneKey: string, heights: RowHeights, near: boolean, estimated: number): void {
  useLayoutEffect(() => {
    const row = ref.current;
    if (!row || !near || typeof ResizeObserver === "undefined") return;
    const record = () => {
      const height = row.offsetHeight;
      const before = heights.get(laneKey) ?? estimated;
      heights.set(laneKey, height);
      const grown = height - before;
      if (grown !== 0 && row.getBoundingClientRect().bottom - grown <= 0) window.scrollBy(0, grown);
    };
    record();
    const observer = new ResizeObserver(record);
    observer.observe(row);
    return () => observer.disconnect();
  }, [ref, laneKey, heights, near, estimated]);
}
