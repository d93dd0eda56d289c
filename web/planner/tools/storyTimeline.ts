// The story timeline: named, coloured date zones (kept in the project's
// `storyDateZones` list), the scenes each zone holds (the board's
// `slotDates`), and the order they run in by story date.

import { readLocalDate } from "../cards/widgets/calendarDates";
import { parseTimeCraftNote } from "../records/codecs/timeCraftNote";
import { timeCraftCardId } from "../records/builtInCards";
import { chapterHeaderCardId } from "../records/cardIdentity";
import { appendAll, largest } from "../records/lists";

export interface StoryDateZone {
  /** "zone-" + creation time in milliseconds. */
  id: string;
  name: string;
  color: string;
  /** Orders zones that have no dated scenes. */
  sortKey: number;
}

export const zoneColors = [
  "#6366f1", "#3b82f6", "#0ea5e9", "#06b6d4", "#10b981", "#22c55e",
  "#f59e0b", "#f97316", "#ef4444", "#ec4899", "#8b5cf6", "#64748b",
] as const;

export const unassignedColor = "#64748b";

/** The zones of a stored list; entries without an id or a name are left out. */
export function readZones(stored: readonly unknown[]): StoryDateZone[] {
  const zones: StoryDateZone[] = [];
  for (const entry of stored) {
    if (!entry || typeof entry !== "object") continue;
    const { id, name, color, sortKey } = entry as Record<string, unknown>;
    if (typeof id !== "string" || typeof name !== "string") continue;
    // Fields this panel does not know are kept for the project file.
    zones.push({
      ...(entry as object),
      id,
      name,
      color: typeof color === "string" ? color : zoneColors[0],
      sortKey: typeof sortKey === "number" && Number.isFinite(sortKey) ? sortKey : 0,
    });
  }
  return zones;
}

/** A new zone: the first colour no zone uses (else the next one round), and a sort key after the last. */
export function addZone(zones: readonly StoryDateZone[], name: string, now: number): StoryDateZone[] {
  const trimmed = name.trim();
  if (!trimmed) return [...zones];
  const used = new Set(zones.map((z) => z.color));
  const color = zoneColors.find((c) => !used.has(c)) ?? zoneColors[zones.length % zoneColors.length];
  const sortKey = zones.length ? largest(zones.map((z) => z.sortKey)) + 10 : 10;
  return [...zones, { id: `zone-${now}`, name: trimmed, color, sortKey }];
}

export function recolourZone(zones: readonly StoryDateZone[], id: string): StoryDateZone[] {
  return zones.map((z) => {
    if (z.id !== id) return z;
    const at = zoneColors.indexOf(z.color as (typeof zoneColors)[number]);
    return { ...z, color: zoneColors[(at + 1) % zoneColors.length] };
  });
}

/** An empty name keeps the old one. */
export function renameZone(zones: readonly StoryDateZone[], id: string, name: string): StoryDateZone[] {
  const trimmed = name.trim();
  return zones.map((z) => (z.id === id && trimmed ? { ...z, name: trimmed } : z));
}

/** Removes the zone and unassigns its scenes. */
export function deleteZone(
  zones: readonly StoryDateZone[],
  slotDates: readonly (string | null)[],
  id: string,
): { zones: StoryDateZone[]; slotDates: (string | null)[] } {
  return {
    zones: zones.filter((z) => z.id !== id),
    slotDates: slotDates.map((d) => (d === id ? null : d)),
  };
}

export function assignSlot(slotDates: readonly (string | null)[], slot: number, zoneId: string | null): (string | null)[] {
  const next = [...slotDates];
  while (next.length <= slot) next.push(null);
  next[slot] = zoneId;
  return next;
}

export interface TimelineRow {
  slotIdx: number;
  stackIdx?: number;
  dateVal: string | null;
}

export interface TimelineGroup {
  zone: StoryDateZone;
  rows: TimelineRow[];
}

export interface TimelineInput {
  zones: readonly StoryDateZone[];
  slotDates: readonly (string | null)[];
  slotIds: readonly (number | null)[];
  slotDateValues: readonly (string | null)[];
  stackDateValues: readonly (readonly (string | null)[] | null)[];
  stackSlotIds: readonly (readonly (number | null)[] | null)[];
}

/** Only real calendar dates order rows; any other stored text sorts as undated. */
const sortDate = (value: string | null): string | null => (readLocalDate(value) ? value : null);

function compareRows(a: TimelineRow, b: TimelineRow, reversed: boolean): number {
  const da = sortDate(a.dateVal);
  const db = sortDate(b.dateVal);
  if (da === null && db === null) return a.slotIdx - b.slotIdx;
  if (da === null) return 1;
  if (db === null) return -1;
  const order = da < db ? -1 : da > db ? 1 : 0;
  return reversed ? -order : order;
}

/** The zones in story order, each with its rows, and the "Unassigned" group last. */
export function timelineGroups(input: TimelineInput, reversed: boolean): { zones: TimelineGroup[]; unassigned: TimelineRow[] } {
  const byZone = new Map<string, TimelineRow[]>(input.zones.map((z) => [z.id, []]));
  const unassigned: TimelineRow[] = [];
  input.slotIds.forEach((id, slotIdx) => {
    if (id === null || id === undefined || id === chapterHeaderCardId) return;
    const rows: TimelineRow[] = [{ slotIdx, dateVal: input.slotDateValues[slotIdx] ?? null }];
    input.stackSlotIds[slotIdx]?.forEach((stackId, stackIdx) => {
      const dateVal = input.stackDateValues[slotIdx]?.[stackIdx] ?? null;
      if (stackId !== null && stackId !== undefined && dateVal) rows.push({ slotIdx, stackIdx, dateVal });
    });
    const zoneId = input.slotDates[slotIdx];
    appendAll((zoneId !== null && zoneId !== undefined && byZone.get(zoneId)) || unassigned, rows);
  });
  const earliest = (rows: readonly TimelineRow[]) =>
    rows.reduce<string | null>((min, r) => {
      const d = sortDate(r.dateVal);
      return d !== null && (min === null || d < min) ? d : min;
    }, null);
  const groups = input.zones.map((zone) => {
    const rows = byZone.get(zone.id)!.sort((a, b) => compareRows(a, b, reversed));
    return { zone, rows, first: earliest(rows) };
  });
  groups.sort((a, b) => {
    if (a.first !== null && b.first !== null) return a.first < b.first ? -1 : a.first > b.first ? 1 : 0;
    if (a.first !== null) return -1;
    if (b.first !== null) return 1;
    return a.zone.sortKey - b.zone.sortKey;
  });
  if (reversed) groups.reverse();
  return {
    zones: groups.map(({ zone, rows }) => ({ zone, rows })),
    unassigned: unassigned.sort((a, b) => compareRows(a, b, reversed)),
  };
}

const weekdays = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
const months = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"];

/**
 * "Monday 3 March 2025" for a calendar date, read from the local calendar
 * fields so no time zone can move it a day; a stored text that is no real
 * date is shown as it is.
 */
export function storyDateText(value: string): string {
  const date = readLocalDate(value);
  if (!date) return value;
  const year = String(date.getFullYear()).padStart(4, "0");
  return `${weekdays[date.getDay()]} ${date.getDate()} ${months[date.getMonth()]} ${year}`;
}

/** What a row shows as its date: its story date, or a Time Craft card's "from → to". */
export function rowDateText(dateVal: string | null, cardId: number | null, note: string | null): string | null {
  if (dateVal) return storyDateText(dateVal);
  if (cardId !== timeCraftCardId) return null;
  const { dateFrom, dateTo } = parseTimeCraftNote(note);
  if (dateFrom && dateTo) return `${dateFrom} → ${dateTo}`;
  return dateFrom || dateTo || null;
}
