// Geometry of the overlay scrollbar: a track from below the title bar (none
// where the window keeps the desktop's own title bar) to the bottom of the
// window, and a thumb at least 40 pixels high.

const MIN_THUMB = 40;

export interface PageMetrics {
  windowHeight: number;
  documentHeight: number;
  scrollTop: number;
  /** The height of the title bar drawn over the page's top, 0 when none is. */
  titleBarHeight: number;
}

export interface ScrollbarGeometry {
  scrollable: boolean;
  trackTop: number;
  trackHeight: number;
  thumbHeight: number;
  thumbTop: number;
}

const scrollRange = (m: PageMetrics) => Math.max(0, m.documentHeight - m.windowHeight);

export function scrollbarGeometry(m: PageMetrics): ScrollbarGeometry {
  const trackHeight = Math.max(0, m.windowHeight - m.titleBarHeight);
  const range = scrollRange(m);
  // In a window too short for the minimum thumb, the thumb fills the track.
  const thumbHeight =
    range > 0 ? Math.min(trackHeight, Math.max(MIN_THUMB, (m.windowHeight / m.documentHeight) * trackHeight)) : 0;
  const travel = trackHeight - thumbHeight;
  const thumbTop = range > 0 && travel > 0 ? (Math.min(m.scrollTop, range) / range) * travel : 0;
  return { scrollable: range > 0, trackTop: m.titleBarHeight, trackHeight, thumbHeight, thumbTop };
}

/**
 * The scroll position after dragging the thumb by `pointerTravel` pixels from
 * a drag that began at `startScroll`. A thumb that fills its track has no
 * room to travel, so dragging it leaves the page where it is.
 */
export function dragScrollTop(m: PageMetrics, startScroll: number, pointerTravel: number): number {
  const { thumbHeight, trackHeight } = scrollbarGeometry(m);
  const travel = trackHeight - thumbHeight;
  const range = scrollRange(m);
  if (travel <= 0) return startScroll;
  return Math.min(range, Math.max(0, startScroll + (pointerTravel / travel) * range));
}

/** The scroll position a click at `offset` pixels down the track asks for. */
export function trackClickScrollTop(m: PageMetrics, offset: number): number {
  const { trackHeight } = scrollbarGeometry(m);
  if (trackHeight <= 0) return m.scrollTop;
  return Math.min(1, Math.max(0, offset / trackHeight)) * scrollRange(m);
}
