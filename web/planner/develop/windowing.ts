// Drawing only what is near the screen. A lane follows the sideways scroll of
// its scrolling area (shared by every lane of the board) through a small
// viewport store, and draws the slots within a margin of it; a lane's row is
// filled only while it is near the window's height, and keeps its last
// height while it is empty, so the page's own scroll stays where it was.
// Both follow the scroll events themselves: what comes within the margin is
// drawn after the frame, and what a scroll brings on screen undrawn is drawn
// before the frame that shows it is painted (the web view dispatches scroll
// events in the rendering step of that frame, while an observer's answer, or
// an update React schedules for later, comes after its painting).

import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { flushSync } from "react-dom";
import { slotsWithin, type LaneLayout } from "../board/laneLayout";

export interface ScrollViewport {
  /** The area's scroll offset and visible width; null before the area is there. */
  get(): { left: number; width: number } | null;
  /** `listener(scrolled)` runs at each change; `scrolled` when a scroll event of the area brought it. */
  subscribe(listener: (scrolled: boolean) => void): () => void;
  /** Follows the area's scrolling and size; returns the function that stops. */
  attach(element: HTMLElement): () => void;
  /** Reads the area again at once, after the page scrolled it (its scroll event comes a frame later). */
  refresh(): void;
}

// The slots drawn beyond the visible part: a lane is drawn anew only when the
// visible part comes within `nearMargin` of the drawn part's edge, and then
// `drawMargin` beyond it on each side.
const nearMargin = 200;
const drawMargin = 600;
/** How far above and below the window a lane's row is filled ahead of a scroll. */
const rowMargin = 400;

export function createScrollViewport(): ScrollViewport {
  let value: { left: number; width: number } | null = null;
  let attached: HTMLElement | null = null;
  const listeners = new Set<(scrolled: boolean) => void>();
  const read = (element: HTMLElement, scrolled = false) => {
    // An area not laid out (yet) is taken as wide as the window.
    const next = { left: element.scrollLeft, width: element.clientWidth || window.innerWidth };
    if (value && value.left === next.left && value.width === next.width) return;
    value = next;
    for (const listener of [...listeners]) listener(scrolled);
  };
  return {
    get: () => value,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    refresh: () => attached && read(attached),
    attach(element) {
      attached = element;
      read(element);
      const onScroll = () => read(element, true);
      element.addEventListener("scroll", onScroll, { passive: true });
      const resized = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(() => read(element));
      resized?.observe(element);
      window.addEventListener("resize", onScroll);
      return () => {
        element.removeEventListener("scroll", onScroll);
        window.removeEventListener("resize", onScroll);
        resized?.disconnect();
        if (attached === element) attached = null;
      };
    },
  };
}

type Span = { first: number; end: number };

/** Attaches the viewport to the element in `ref` while mounted. */
export function useScrollViewport(viewport: ScrollViewport, ref: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => (ref.current ? viewport.attach(ref.current) : undefined), [viewport, ref]);
}

function drawnSpan(layout: LaneLayout, left: number, width: number, current: Span | null): Span {
  const near = slotsWithin(layout, left - nearMargin, left + width + nearMargin);
  const keeps = current !== null && current.first <= near.first && current.end >= near.end && current.end <= layout.starts.length;
  if (keeps) {
    // Still bounded: a span grown by a layout change is cut back.
    const far = slotsWithin(layout, left - 2 * drawMargin, left + width + 2 * drawMargin);
    if (current.first >= far.first && current.end <= far.end) return current;
  }
  return slotsWithin(layout, left - drawMargin, left + width + drawMargin);
}

const sameSpan = (a: Span, b: Span) => a.first === b.first && a.end === b.end;

/**
 * The slots of a lane to draw: those within a margin of the visible part of
 * the scrolling area. `offset` is where the lane's left edge stands in the
 * area's scrolled content. Redraws the lane only when the span changes.
 */
export function useLaneSpan(viewport: ScrollViewport, layout: LaneLayout, offset: number): Span {
  const compute = (current: Span | null): Span => {
    const view = viewport.get() ?? { left: 0, width: window.innerWidth };
    return drawnSpan(layout, view.left - offset, view.width, current);
  };
  const [span, setSpan] = useState<Span>(() => compute(null));
  // A new layout (slots added, moved or filtered) is placed at once, before anything is drawn.
  const current = compute(span);
  if (!sameSpan(current, span)) setSpan(current);
  const shown = useRef(current);
  shown.current = current;
  useEffect(
    () =>
      viewport.subscribe((scrolled) => {
        const next = compute(shown.current);
        if (sameSpan(next, shown.current)) return;
        // A scroll that shows slots not drawn yet draws them before its frame is painted; one within the margin draws them after it.
        const view = viewport.get();
        const visible = view ? slotsWithin(layout, view.left - offset, view.left - offset + view.width) : next;
        const uncovered = visible.first < shown.current.first || visible.end > shown.current.end;
        if (scrolled && uncovered) flushSync(() => setSpan(next));
        else setSpan(next);
      }),
    [viewport, layout, offset],
  );
  return current;
}

/**
 * Rows following the page's scroll: each checks at every scroll event (and a
 * change of the window's size) whether it is near. Rows that the scroll
 * brings on screen undrawn are drawn at once, in one synchronous render
 * before the frame that shows them is painted; rows that only come within
 * the margin are drawn after it.
 */
type RowCheck = () => { urgent: boolean; apply: () => void };
const pageScrollChecks = new Set<RowCheck>();
function checkRowsNow() {
  const checked = [...pageScrollChecks].map((check) => check());
  const urgent = checked.filter((c) => c.urgent);
  if (urgent.length > 0) flushSync(() => urgent.forEach((c) => c.apply()));
  for (const c of checked) if (!c.urgent) c.apply();
}
function followPageScroll(check: RowCheck): () => void {
  if (pageScrollChecks.size === 0) {
    window.addEventListener("scroll", checkRowsNow, { passive: true });
    window.addEventListener("resize", checkRowsNow);
  }
  pageScrollChecks.add(check);
  return () => {
    pageScrollChecks.delete(check);
    if (pageScrollChecks.size === 0) {
      window.removeEventListener("scroll", checkRowsNow);
      window.removeEventListener("resize", checkRowsNow);
    }
  };
}

/**
 * Whether the element is within `rowMargin` of the window's height, checked
 * before the first paint (then only whether it is on screen, so that a row
 * below draws after that paint), at each scroll of the page, and whenever the
 * element itself moves (rows above it grow or shrink), which an intersection
 * observer tells. Without an intersection observer (no layout) it always is.
 */
export function useNearWindow(ref: RefObject<HTMLElement | null>): boolean {
  // Where it can be checked, a row is drawn once it is known to be near: before the first paint.
  const [near, setNear] = useState(typeof IntersectionObserver === "undefined");
  const drawn = useRef(near);
  drawn.current = near;
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === "undefined") return;
    const box = () => element.getBoundingClientRect();
    const within = (margin: number, at = box()) => at.bottom > -margin && at.top < window.innerHeight + margin;
    const check = () => setNear(within(rowMargin));
    const onScroll: RowCheck = () => {
      const at = box();
      const next = within(rowMargin, at);
      return { urgent: next && !drawn.current && within(0, at), apply: () => setNear(next) };
    };
    // The first frame draws only the rows on screen; those within the margin follow once it is painted.
    setNear(within(0));
    let later: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => (later = setTimeout(check)));
    const observer = new IntersectionObserver((entries) => setNear(entries[entries.length - 1].isIntersecting), {
      rootMargin: `${rowMargin}px 0px`,
    });
    observer.observe(element);
    const stop = followPageScroll(onScroll);
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(later);
      observer.disconnect();
      stop();
    };
  }, [ref]);
  return near;
}
