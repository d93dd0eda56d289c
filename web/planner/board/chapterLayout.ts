// How the Chapters view lays its chapters out: what an expanded chapter
// lists, which chapters the filters leave, how wide each column is, and the
// chapters of each zone in zone order.

import type { StoryMarker } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { BoardFilter } from "./boardFilter";
import { chapterBeats, type ChapterItem, type StackRef } from "./chapterItems";

export const chapterColumnWidth = 200;
/** The zone-end column, with its add tile. */
export const zoneEndWidth = 400;

export type ChapterEntry = { kind: "scene"; slot: number } | ({ kind: "beat" } & StackRef);

type Filter = Pick<BoardFilter, "filterActive" | "filterMatches" | "slotPasses" | "stackCardPasses">;

export function scenePasses(filter: Filter, slot: number): boolean {
  if (!filter.filterActive) return true;
  return filter.filterMatches ? filter.filterMatches.has(slot) : filter.slotPasses(slot);
}

const beatPasses = (filter: Filter, ref: StackRef) => !filter.filterActive || filter.stackCardPasses(ref.slot, ref.stack);

/**
 * An expanded chapter's list: each scene followed by its own stacked cards
 * in beat order, then stacked cards of other slots tagged with the chapter;
 * entries the filters reject are left out.
 */
export function chapterEntries(board: BoardState, item: ChapterItem, filter: Filter): ChapterEntry[] {
  const beats = chapterBeats(board, item);
  const own = new Set(item.indices);
  const entries: ChapterEntry[] = [];
  for (const slot of item.indices) {
    if (scenePasses(filter, slot)) entries.push({ kind: "scene", slot });
    for (const ref of beats) if (ref.slot === slot && beatPasses(filter, ref)) entries.push({ kind: "beat", ...ref });
  }
  for (const ref of beats) if (!own.has(ref.slot) && beatPasses(filter, ref)) entries.push({ kind: "beat", ...ref });
  return entries;
}

/** A chapter is shown unless filters are active and none of its scenes or stacked cards match. */
export function chapterShown(board: BoardState, item: ChapterItem, filter: Filter): boolean {
  return !filter.filterActive || chapterEntries(board, item, filter).length > 0;
}

export function chapterWidth(item: ChapterItem, entryCount: number): number {
  return item.isExpanded ? chapterColumnWidth * Math.max(entryCount, 1) : chapterColumnWidth;
}

/** The chapters of each zone, zones in zone order and chapters in list order. */
export function chaptersByZone(zones: readonly string[], items: readonly ChapterItem[], zoneOf: ReadonlyMap<string, string>) {
  return zones.map((zone) => ({ zone, items: items.filter((item) => zoneOf.get(item.name) === zone) }));
}

/** The board slot a marker dropped before the chapter takes: its first slot, else the next chapter's, else the board's end. */
export function markerSlotBefore(items: readonly ChapterItem[], index: number, slotCount: number): number {
  for (let i = index; i < items.length; i++) if (items[i].rawIndices.length > 0) return items[i].rawIndices[0];
  return slotCount;
}

/**
 * The story markers standing before each chapter: a marker goes to the
 * chapter whose first-to-last slot range holds it, else to the chapter
 * whose first slot is the nearest after it; the rest stand after the last column.
 */
export function markersByChapter(items: readonly ChapterItem[], markers: readonly StoryMarker[]) {
  const before = new Map<string, StoryMarker[]>();
  const after: StoryMarker[] = [];
  const spans = items.filter((item) => item.rawIndices.length > 0).map((item) => ({
    name: item.name,
    first: item.rawIndices[0],
    last: item.rawIndices[item.rawIndices.length - 1],
  }));
  for (const marker of markers) {
    const p = marker.position;
    const holding = spans.find((s) => s.first <= p && p <= s.last);
    const next = holding ?? spans.filter((s) => s.first > p).sort((a, b) => a.first - b.first)[0];
    if (next) before.set(next.name, [...(before.get(next.name) ?? []), marker]);
    else after.push(marker);
  }
  return { before, after };
}
