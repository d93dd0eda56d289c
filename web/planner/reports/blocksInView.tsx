// Long lists of a report (a book's scene outline, its threads) drawn a block
// of entries at a time, as each block comes near the view: a long book gives
// them thousands of entries. A block not yet seen is one empty entry of about
// its height; the first block is drawn at once, and printing draws them all.

import { createContext, useContext, useEffect, useRef, useState, type ReactNode, type RefObject } from "react";

export interface ReportCanvas {
  /** The scrolling canvas the report is drawn in. */
  scroller: RefObject<HTMLElement | null>;
  /** Every block drawn, as for printing. */
  whole: boolean;
}

export const ReportCanvasContext = createContext<ReportCanvas>({ scroller: { current: null }, whole: true });

const blockSize = 40;
/** How far beyond the canvas's edges a block starts to be drawn. */
const nearMargin = "1200px 0px";

function Block({ from, to, height, entries }: { from: number; to: number; height: number; entries: (from: number, to: number) => ReactNode }) {
  const { scroller, whole } = useContext(ReportCanvasContext);
  const [seen, setSeen] = useState(() => from === 0 || typeof IntersectionObserver === "undefined");
  const pending = useRef<HTMLLIElement>(null);
  useEffect(() => {
    const box = pending.current;
    if (seen || !box) return;
    const near = new IntersectionObserver((changes) => changes.some((change) => change.isIntersecting) && setSeen(true), {
      root: scroller.current,
      rootMargin: nearMargin,
    });
    near.observe(box);
    return () => near.disconnect();
  }, [seen, scroller]);
  if (seen || whole) return entries(from, to);
  return <li ref={pending} className="rh-block-pending" aria-hidden style={{ height: (to - from) * height }} />;
}

/**
 * The entries of a list (`<li>` elements made by `entries` for positions
 * from..to) in blocks; `height` is about one entry's height with the gap.
 */
export function BlocksInView({ count, height, entries }: { count: number; height: number; entries: (from: number, to: number) => ReactNode }) {
  const blocks: ReactNode[] = [];
  for (let from = 0; from < count; from += blockSize) {
    blocks.push(<Block key={from} from={from} to={Math.min(count, from + blockSize)} height={height} entries={entries} />);
  }
  return blocks;
}
