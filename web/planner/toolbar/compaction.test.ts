import { describe, expect, it } from "vitest";
import { initialCompaction, observeBar, settleStrip, type Compaction } from "./compaction";

const folded = observeBar(initialCompaction, { width: 900, controlsTop: 10, iconsTop: 60 });

/** Settles the strip at a bar width where `fits` icons keep "More panels" on the controls' line. */
function settle(start: Compaction, width: number, fits: number): Compaction {
  let c = start;
  for (let step = 0; step < 20; step++) {
    const next = settleStrip(c, { width, toggleTop: 10, moreTop: c.toolbarIconCount <= fits ? 10 : 60 });
    if (next === c) return c;
    c = next;
  }
  throw new Error("the strip did not settle");
}

describe("folding the panel icons", () => {
  it.each([
    ["icons beside the controls stay full", initialCompaction, { width: 1400, controlsTop: 10, iconsTop: 14 }, false],
    ["icons on a row of their own fold", initialCompaction, { width: 900, controlsTop: 10, iconsTop: 60 }, true],
    ["a strip widened by 56 px stays compact", folded, { width: 956, controlsTop: 10, iconsTop: 10 }, true],
    ["a strip widened by more than 56 px unfolds", folded, { width: 957, controlsTop: 10, iconsTop: 10 }, false],
    ["a strip narrowed further stays compact", folded, { width: 700, controlsTop: 10, iconsTop: 10 }, true],
  ])("%s", (_, start, measured, compact) => {
    expect(observeBar(start, measured).toolbarCompact).toBe(compact);
  });

  it("remembers the width it folded at and counts every observation", () => {
    expect(folded).toMatchObject({ compactWidth: 900, toolbarLayoutTick: 1 });
    expect(observeBar(folded, { width: 905, controlsTop: 0, iconsTop: 0 }).toolbarLayoutTick).toBe(2);
  });
});

describe("settling the compact strip", () => {
  it("adds one icon per layout change while the strip stays on the line", () => {
    const once = settleStrip(folded, { width: 900, toggleTop: 10, moreTop: 12 });
    expect(once.toolbarIconCount).toBe(1);
    expect(settleStrip(once, { width: 900, toggleTop: 10, moreTop: 10 }).toolbarIconCount).toBe(2);
  });

  it.each([
    ["one below the count that wrapped", 4, 4],
    ["at none when even one icon wraps", 0, 0],
    ["at seven when every icon fits", 9, 7],
  ])("settles %s", (_, fits, expected) => {
    expect(settle(folded, 900, fits).toolbarIconCount).toBe(expected);
  });

  it("tries again from the top when the width changes", () => {
    const narrow = settle(folded, 900, 3);
    expect(narrow).toMatchObject({ toolbarIconCount: 3, ceiling: 3 });
    expect(settle(narrow, 920, 5).toolbarIconCount).toBe(5);
  });

  it("stays put at the ceiling for the same width", () => {
    const settled = settle(folded, 900, 3);
    expect(settleStrip(settled, { width: 900, toggleTop: 10, moreTop: 10 })).toBe(settled);
  });
});
