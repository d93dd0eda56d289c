// Long lists of a report (a book's scene outline, its threads, its chapter
// table) drawn a block of entries at a time, as each block comes near the
// view: a long book gives them thousands of entries. A block not yet seen is
// one empty entry (a list item, or a table row) of about its height; the
// first block is drawn at once, and printing draws them all.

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

interface BlockProps {
  height: number;
  entries: (from: number, to: number) => ReactNode;
  /** The columns of the table whose rows the entries are; a list's items without. */
  columns?: number;
}

function Block({ from, to, height, entries, columns }: BlockProps & { from: number; to: number }) {
  const { scroller, whole } = useContext(ReportCanvasContext);
  const [seen, setSeen] = useState(() => from === 0 || typeof IntersectionObserver === "undefined");
  const pending = useRef<HTMLLIElement & HTMLTableRowElement>(null);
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
  const style = { height: (to - from) * height };
  return columns === undefined ? (
    <li ref={pending} className="rh-block-pending" aria-hidden style={style} />
  ) : (
    <tr ref={pending} className="rh-block-pending" aria-hidden style={style}>
      <td colSpan={columns} />
    </tr>
  );
}

/**
 * The entries of a list (`<li>` elements made by `entries` for positions
 * from..to, or `<tr>` rows of a table of `columns` columns) in blocks;
 * `height` is about one entry's height with the gap.
 */
export function BlocksInView({ count, ...props }: BlockProps & { count: number }) {
  const blocks: ReactNode[] = [];
  for (let from = 0; from < count; from += blockSize) {
    blocks.push(<Block key={from} from={from} to={Math.min(count, from + blockSize)} {...props} />);
  }
  return blocks;
}
