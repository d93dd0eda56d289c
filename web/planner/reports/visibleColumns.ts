// The scene columns of a sideways-scrolling chart that are in view, with a
// margin either side: a long book has thousands of columns, and only those
// the writer can see are drawn. The range moves in steps of the margin, so
// scrolling redraws the chart only now and then.

import { useLayoutEffect, useRef, useState, type RefObject } from "react";

/** Where the columns stand within the scrolled content, in pixels: the first one's start, and from one start to the next. */
export interface ColumnPlace {
  offset: number;
  pitch: number;
}

export interface ColumnRange {
  /** The first column drawn and the one after the last. */
  first: number;
  end: number;
  /** The pitch the range was worked out with. */
  pitch: number;
}

const margin = 12;

/** The columns of `count` to draw for a scroll position and a visible width. */
function columnRange(count: number, { offset, pitch }: ColumnPlace, scrollLeft: number, width: number): ColumnRange {
  const from = Math.floor((scrollLeft - offset) / pitch);
  const first = Math.min(count, Math.max(0, Math.floor((from - margin) / margin) * margin));
  const end = Math.min(count, first + Math.ceil(width / pitch) + 3 * margin);
  return { first, end: Math.max(first, end), pitch };
}

/**
 * Follows the scroller's position and width; before it is laid out the
 * window's width stands in. `place` is read at each update, so it may measure
 * the columns drawn.
 */
export function useVisibleColumns(scroller: RefObject<HTMLElement | null>, count: number, place: () => ColumnPlace): ColumnRange {
  const [range, setRange] = useState(() => columnRange(count, place(), 0, window.innerWidth));
  const latest = useRef(place);
  latest.current = place;
  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    let frame = 0;
    const update = () => {
      frame = 0;
      const next = columnRange(count, latest.current(), element.scrollLeft, element.clientWidth || window.innerWidth);
      setRange((shown) => (shown.first === next.first && shown.end === next.end && shown.pitch === next.pitch ? shown : next));
    };
    const later = () => {
      if (!frame) frame = requestAnimationFrame(update);
    };
    update();
    element.addEventListener("scroll", later, { passive: true });
    const resized = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(later);
    resized?.observe(element);
    return () => {
      cancelAnimationFrame(frame);
      element.removeEventListener("scroll", later);
      resized?.disconnect();
    };
  }, [scroller, count]);
  return range;
}
