// The large board of the Chapters view benchmarks: 2,000 slots in 20 tracks,
// 3,000 stacked cards (every second slot holds three), 150 chapters of about
// thirteen scenes each, some stacked cards tagged into other chapters.

import type { Board } from "../../web/planner/records/boardRecord";

export const benchSlots = 2000;
export const benchChapters = 150;

export function chapterBoardRecord(): Board {
  const each = <T>(make: (s: number) => T) => Array.from({ length: benchSlots }, (_, s) => make(s));
  const chapterOf = (s: number) => `Chapter ${Math.floor((s * benchChapters) / benchSlots) + 1}`;
  return {
    id: "board-chapters",
    name: "Saga",
    slotIds: each((s) => 1000 + s),
    titles: each((s) => `Scene ${s + 1}`),
    chapterTitles: each((s) => (s % 100 === 0 ? `Track ${s / 100 + 1}` : null)),
    slotChapterTags: each(chapterOf),
    slotStacks: each((s) => (s % 2 === 0 ? [10_000 + 3 * s, 10_001 + 3 * s, 10_002 + 3 * s] : null)),
    stackTitles: each((s) => (s % 2 === 0 ? [`Beat ${s}.1`, `Beat ${s}.2`, `Beat ${s}.3`] : null)),
    stackChapterTags: each((s) => (s % 2 === 0 ? [null, s % 10 === 0 ? chapterOf((s + 400) % benchSlots) : null, null] : null)),
    chapterOrder: Array.from({ length: benchChapters }, (_, i) => `Chapter ${i + 1}`),
    actZoneBoundaries: [50, 100],
  };
}
