// Measures the toolbar for the compaction steps: the bar's width and where
// the controls and icons sit while full, and the strip's end while compact.
// Each box is placed by its middle, so buttons of different heights on one
// line count as level.

import { useLayoutEffect, useState, type RefObject } from "react";
import { initialCompaction, observeBar, settleStrip, type Compaction } from "./compaction";

export interface CompactionRefs {
  bar: RefObject<HTMLElement | null>;
  /** The last of the main controls. */
  lastControl: RefObject<HTMLElement | null>;
  icons: RefObject<HTMLElement | null>;
  more: RefObject<HTMLElement | null>;
}

function top(ref: RefObject<HTMLElement | null>): number {
  const box = ref.current?.getBoundingClientRect();
  return box ? box.top + box.height / 2 : 0;
}

export function useCompaction(refs: CompactionRefs): Compaction {
  const [compaction, setCompaction] = useState(initialCompaction);
  useLayoutEffect(() => {
    const bar = refs.bar.current;
    // Engines without the observer (the unit-test document) keep the full bar.
    if (!bar || typeof ResizeObserver === "undefined") return;
    const observe = () =>
      setCompaction((c) => observeBar(c, { width: bar.clientWidth, controlsTop: top(refs.lastControl), iconsTop: top(refs.icons) }));
    const observer = new ResizeObserver(observe);
    observer.observe(bar);
    return () => observer.disconnect();
  }, [refs.bar, refs.lastControl, refs.icons]);
  useLayoutEffect(() => {
    const bar = refs.bar.current;
    if (!compaction.toolbarCompact || !bar || !refs.more.current) return;
    const next = settleStrip(compaction, { width: bar.clientWidth, toggleTop: top(refs.lastControl), moreTop: top(refs.more) });
    if (next !== compaction) setCompaction(next);
  });
  return compaction;
}
