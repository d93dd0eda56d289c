// The panel icons fold into a compact strip when they no longer fit beside
// the main controls. Components measure; these steps decide.
//
// Full → compact when the icon group has wrapped onto a row of its own;
// compact → full once the bar is more than 56 px wider than when it folded.
// In the strip the number of icons grows one at a time while the strip
// stays on the controls' line and settles one below the count that wrapped;
// a new bar width lets it try again from the top.

const maxStripIcons = 7;
const widenBy = 56;
const wrapGap = 8;
const sameLineGap = 6;

export interface Compaction {
  toolbarCompact: boolean;
  /** The bar's width when it folded. */
  compactWidth: number;
  toolbarIconCount: number;
  ceiling: number;
  lastWidth: number | null;
  /** Counts observations, so the strip is measured again after each. */
  toolbarLayoutTick: number;
}

export const initialCompaction: Compaction = {
  toolbarCompact: false,
  compactWidth: 0,
  toolbarIconCount: 0,
  ceiling: maxStripIcons,
  lastWidth: null,
  toolbarLayoutTick: 0,
};

/** An observation of the bar: its width and, while full, the tops of the controls and the icon group. */
export function observeBar(c: Compaction, m: { width: number; controlsTop: number; iconsTop: number }): Compaction {
  const tick = c.toolbarLayoutTick + 1;
  if (!c.toolbarCompact && m.iconsTop - m.controlsTop > wrapGap) {
    return { ...c, toolbarCompact: true, compactWidth: m.width, toolbarLayoutTick: tick };
  }
  if (c.toolbarCompact && m.width > c.compactWidth + widenBy) return { ...c, toolbarCompact: false, toolbarLayoutTick: tick };
  return { ...c, toolbarLayoutTick: tick };
}

/**
 * One settling step of the strip after a layout change, from the tops of the
 * waveform toggle and "More panels"; the same record when nothing changes.
 */
export function settleStrip(c: Compaction, m: { width: number; toggleTop: number; moreTop: number }): Compaction {
  let ceiling = m.width !== c.lastWidth ? maxStripIcons : c.ceiling;
  let count: number;
  if (Math.abs(m.toggleTop - m.moreTop) <= sameLineGap) {
    count = Math.min(c.toolbarIconCount + 1, ceiling, maxStripIcons);
  } else {
    ceiling = Math.max(0, c.toolbarIconCount - 1);
    count = ceiling;
  }
  if (ceiling === c.ceiling && count === c.toolbarIconCount && m.width === c.lastWidth) return c;
  return { ...c, ceiling, lastWidth: m.width, toolbarIconCount: count };
}
