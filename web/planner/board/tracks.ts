// Tracks: runs of slots derived from the track titles in `chapterTitles`. A
// non-null title at slot i starts a track there that runs up to the next
// title; slots before the first title form the untitled leading group.

import { orphanScenesTitle } from "../records/boardIndexes";

/** Stands in `collapsedTracks` for the untitled leading group. */
const leadingGroupKey = -1;

/** A track without its collapsed state, as operations outside rendering and other boards use it. */
export interface TrackSpan {
  /** The slot that carries the track title; null for the untitled leading group. */
  chapterIdx: number | null;
  title: string | null;
  /** Ascending slot indices. */
  slotIndices: number[];
}

export interface TrackGroup extends TrackSpan {
  isCollapsed: boolean;
}

/** The tracks over the first `length` slots, in board order; groups without slots are dropped. */
export function trackSpans(chapterTitles: readonly (string | null | undefined)[], length: number): TrackSpan[] {
  const groups: TrackSpan[] = [];
  let current: TrackSpan = { chapterIdx: null, title: null, slotIndices: [] };
  for (let i = 0; i < length; i++) {
    const title = chapterTitles[i];
    if (title !== null && title !== undefined) {
      groups.push(current);
      current = { chapterIdx: i, title, slotIndices: [] };
    }
    current.slotIndices.push(i);
  }
  groups.push(current);
  return groups.filter((group) => group.slotIndices.length > 0);
}

/** `chapterGroups`: the tracks of the display slots with their collapsed state. */
export function chapterGroups(
  chapterTitles: readonly (string | null | undefined)[],
  length: number,
  collapsedTracks: readonly number[],
): TrackGroup[] {
  const collapsed = new Set(collapsedTracks);
  return trackSpans(chapterTitles, length).map((span) => ({
    ...span,
    isCollapsed: collapsed.has(span.chapterIdx ?? leadingGroupKey),
  }));
}

export function isOrphanScenesTrack(group: Pick<TrackSpan, "title">): boolean {
  return group.title === orphanScenesTitle;
}
