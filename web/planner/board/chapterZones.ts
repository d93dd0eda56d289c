// Act zones of the Chapters view: which zone each chapter stands in, the
// order zones are shown in, and the zone edits (add, remove, rename, move a
// boundary). Boundaries are positions in the chapter list; each one stands
// before a chapter and follows that chapter when the list changes.

import type { BoardState } from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import type { BoardChange } from "./slotOperations";
import { ownEntry, type ChapterItem } from "./chapterItems";

/** Where boundary `zoneIndex` may stand, or null when there is no room for it. */
export function boundaryRange(zoneIndex: number, boundaries: readonly number[], itemCount: number): { min: number; max: number } | null {
  const min = (zoneIndex > 0 ? boundaries[zoneIndex - 1] : 0) + 1;
  const max = zoneIndex + 1 < boundaries.length ? boundaries[zoneIndex + 1] - 1 : itemCount - 1;
  return min <= max ? { min, max } : null;
}

export const maxActZones = 6;

/** The number in a zone's name, or null when it has none. */
function zoneNumber(name: string): number | null {
  const digits = name.replace(/\D/g, "");
  return digits === "" ? null : Number(digits);
}

/**
 * Zones sorted by the number in their names; names without a number keep
 * their places, and equal numbers keep their stored order.
 */
export function zoneOrder(zones: readonly string[]): string[] {
  const numbered = zones.filter((z) => zoneNumber(z) !== null).sort((a, b) => zoneNumber(a)! - zoneNumber(b)!);
  let next = 0;
  return zones.map((z) => (zoneNumber(z) === null ? z : numbered[next++]));
}

export interface ZoneContext {
  /** Zones in zone order. */
  zones: readonly string[];
  boundaries: readonly number[];
  chapterActMap: { readonly [chapter: string]: string };
  slotActTags: BoardState["slotActTags"];
}

export function zoneContext(state: Pick<PlannerState, "board" | "records">): ZoneContext {
  return {
    zones: zoneOrder(state.board.actZones),
    boundaries: state.board.actZoneBoundaries,
    chapterActMap: state.records.chapterActMap,
    slotActTags: state.board.slotActTags,
  };
}

/**
 * The zone of the chapter at list position i: its act-map entry, else its
 * first scene's act tag, else the zone its position falls in by the boundaries.
 */
export function chapterZone(context: ZoneContext, name: string, index: number, firstSlot: number | undefined): string {
  const { zones } = context;
  const mapped = ownEntry(context.chapterActMap, name);
  if (typeof mapped === "string" && zones.includes(mapped)) return mapped;
  const tag = firstSlot === undefined ? null : context.slotActTags[firstSlot];
  if (tag && zones.includes(tag)) return tag;
  const passed = context.boundaries.filter((b) => b <= index).length;
  return zones[passed] ?? zones[0] ?? "";
}

/** The zone of every chapter item, by name. */
export function itemZones(context: ZoneContext, items: readonly ChapterItem[]): Map<string, string> {
  return new Map(items.map((item) => [item.name, chapterZone(context, item.name, item.index, item.indices[0])]));
}

/** The boundaries with one entry for every zone after the first; missing ones stand at the end of the list. */
export function paddedBoundaries(zoneCount: number, boundaries: readonly number[], chapterCount: number): number[] {
  const padded = boundaries.slice(0, Math.max(zoneCount - 1, 0));
  while (padded.length < zoneCount - 1) padded.push(chapterCount);
  return padded;
}

/**
 * Each boundary carried from the old chapter list to the new one: it stays
 * before the chapter it stood before (or the next one that remains in place;
 * `moved` chapters were put into a zone of their own choosing), and a
 * boundary at the end stays at the end.
 */
export function followBoundaries(
  boundaries: readonly number[],
  before: readonly string[],
  after: readonly string[],
  moved: ReadonlySet<string> = new Set(),
): number[] {
  const at = new Map(after.map((name, i) => [name, i]));
  return boundaries.map((b) => {
    for (let i = Math.max(b, 0); i < before.length; i++) {
      const next = moved.has(before[i]) ? undefined : at.get(before[i]);
      if (next !== undefined) return next;
    }
    return after.length;
  });
}

const taken = (zones: readonly string[], name: string) => zones.includes(name);

/** "Act " and the zone count plus one, counted up past names in use. */
function newZoneName(zones: readonly string[]): string {
  let n = zones.length + 1;
  while (taken(zones, `Act ${n}`)) n++;
  return `Act ${n}`;
}

type ZoneBoard = Pick<PlannerState, "board">;

/** "+ Act": a new last zone starting halfway through the chapters after the last boundary; none past six zones. */
export function addActZone(state: ZoneBoard, chapterCount: number): BoardChange {
  const { actZones } = state.board;
  if (actZones.length >= maxActZones) return null;
  const padded = paddedBoundaries(actZones.length, state.board.actZoneBoundaries, chapterCount);
  const last = padded.length > 0 ? padded[padded.length - 1] : 0;
  const boundary = last + Math.max(1, Math.floor(Math.max(chapterCount - last, 0) / 2));
  return {
    board: { ...state.board, actZones: [...actZones, newZoneName(actZones)], actZoneBoundaries: [...padded, boundary] },
  };
}

/** "✕" on the last zone (in zone order): the zone and the last boundary go; two zones always stay. */
export function removeLastActZone(state: ZoneBoard, chapterCount: number): BoardChange {
  const { actZones } = state.board;
  if (actZones.length <= 2) return null;
  const last = zoneOrder(actZones)[actZones.length - 1];
  const padded = paddedBoundaries(actZones.length, state.board.actZoneBoundaries, chapterCount);
  const index = actZones.indexOf(last);
  return {
    board: {
      ...state.board,
      actZones: actZones.filter((_, i) => i !== index),
      actZoneBoundaries: padded.slice(0, -1),
    },
  };
}

/**
 * A zone renamed in place: the zone, the act map's entries and the act tags
 * of slots and stacked cards that name it. An empty name or another zone's
 * name changes nothing.
 */
export function renameActZone(state: Pick<PlannerState, "board" | "records">, from: string, to: string): BoardChange {
  const name = to.trim();
  const { board, records } = state;
  if (name === "" || name === from || !board.actZones.includes(from) || board.actZones.includes(name)) return null;
  const swap = (tag: string | null) => (tag === from ? name : tag);
  const chapterActMap = Object.fromEntries(Object.entries(records.chapterActMap).map(([chapter, zone]) => [chapter, swap(zone)!]));
  return {
    board: {
      ...board,
      actZones: board.actZones.map((z) => (z === from ? name : z)),
      slotActTags: board.slotActTags.map(swap),
      stackActTags: board.stackActTags.map((cell) => (cell ? cell.map(swap) : cell)),
    },
    records: { ...records, chapterActMap },
  };
}

/**
 * The boundaries after the wave's act marker of zone `zoneIndex + 1` was
 * dropped at column `position`: the boundary stands before the chapter of
 * that column (a zone end's column counts as the next chapter's), held
 * between its neighbours. Null when nothing moves.
 */
export function boundariesAtWaveColumn(
  columnChapters: readonly (string | null)[],
  position: number,
  chapterNames: readonly string[],
  zoneIndex: number,
  boundaries: readonly number[],
): number[] | null {
  const count = chapterNames.length;
  const range = boundaryRange(zoneIndex, boundaries, count);
  if (range === null || zoneIndex >= boundaries.length) return null;
  const chapter = columnChapters.slice(Math.max(position, 0)).find((name) => name !== null);
  const at = chapter == null ? count : chapterNames.indexOf(chapter);
  const boundary = Math.min(Math.max(at < 0 ? count : at, range.min), range.max);
  return boundary === boundaries[zoneIndex] ? null : boundaries.map((b, i) => (i === zoneIndex ? boundary : b));
}
