// The manuscript reports' figures: chapter lines, location groups, the story
// chronology and the draft's progress against its target. Story dates,
// history days and the deadline are calendar dates ("YYYY-MM-DD"): they are
// counted in whole days from their date parts, so no time zone or clock
// change moves them.

import { chapterItems } from "../board/chapterItems";
import type { SceneRow } from "./sceneRows";
import { largest, smallest } from "../records/lists";

const dayPattern = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Days since 1970-01-01 of a real "YYYY-MM-DD" date, else null. */
function calendarDay(value: string | null | undefined): number | null {
  const match = dayPattern.exec(value ?? "");
  if (!match) return null;
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(Date.UTC(2000, month - 1, day));
  date.setUTCFullYear(year);
  if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
  return Math.round(date.getTime() / 86_400_000);
}

/** A calendar day in the user's locale, shown as that day in every time zone. */
export function formatCalendarDay(day: number, options: Intl.DateTimeFormatOptions = {}): string {
  return new Date(day * 86_400_000).toLocaleDateString(undefined, { ...options, timeZone: "UTC" });
}

export interface ChapterLine {
  name: string;
  rows: readonly SceneRow[];
  words: number;
  act: number;
  /** The row position of the first scene, or null. */
  first: number | null;
  status: string | null;
}

export type ChapterBoard = Parameters<typeof chapterItems>[0];

/**
 * One line per chapter with the scenes the Chapters view gives it (its
 * arranged slots, then its other tagged slots); without chapters, one line
 * per row.
 */
export function chapterLines(rows: readonly SceneRow[], board: ChapterBoard): ChapterLine[] {
  const position = new Map(rows.map((row, k) => [row.i, k]));
  const items = chapterItems(board, { expandedChapters: new Set(), filterActive: false });
  if (items.length === 0) {
    return rows.map((row, k) => ({ name: row.title, rows: [row], words: row.words, act: row.act, first: k, status: row.status }));
  }
  return items.map((item) => {
    const own = item.indices.filter((slot) => position.has(slot)).map((slot) => rows[position.get(slot)!]);
    const first = own[0];
    return {
      name: item.name,
      rows: own,
      words: own.reduce((sum, row) => sum + row.words, 0),
      act: first?.act ?? 1,
      first: first ? position.get(first.i)! : null,
      status: first?.status ?? null,
    };
  });
}

export const unspecifiedLocation = "Unspecified";

export interface LocationGroup {
  name: string;
  /** Row positions. */
  rows: readonly number[];
  words: number;
}

/** Rows grouped by trimmed location, most rows first. */
export function locationGroups(rows: readonly SceneRow[]): LocationGroup[] {
  const groups = new Map<string, { rows: number[]; words: number }>();
  rows.forEach((row, k) => {
    const name = row.loc?.trim() || unspecifiedLocation;
    const group = groups.get(name) ?? { rows: [], words: 0 };
    group.rows.push(k);
    group.words += row.words;
    groups.set(name, group);
  });
  return [...groups].map(([name, group]) => ({ name, ...group })).sort((a, b) => b.rows.length - a.rows.length);
}

/** Names without a leading "The ". */
export const shortPlaceName = (name: string) => name.replace(/^The /, "");

interface ChronologyPoint {
  row: number;
  offset: number;
  date: string;
}

export interface Chronology {
  first: number;
  last: number;
  span: number;
  points: ChronologyPoint[];
  gap: { days: number; from: number; to: number } | null;
  linear: boolean;
  busiest: { offset: number; count: number };
}

/** The dated rows on the story calendar; null with fewer than two. */
export function chronology(rows: readonly SceneRow[]): Chronology | null {
  const dated = rows.flatMap((row, k) => {
    const day = calendarDay(row.date);
    return day === null ? [] : [{ row: k, day, date: row.date! }];
  });
  if (dated.length < 2) return null;
  const first = smallest(dated.map((d) => d.day));
  const last = largest(dated.map((d) => d.day));
  // Sorting is stable: rows of one date keep their reading order.
  const points = dated.map((d) => ({ row: d.row, offset: d.day - first, date: d.date })).sort((a, b) => a.offset - b.offset);
  let gap: Chronology["gap"] = null;
  for (let k = 1; k < points.length; k++) {
    const days = points[k].offset - points[k - 1].offset;
    if (!gap || days > gap.days) gap = { days, from: points[k - 1].row, to: points[k].row };
  }
  const counts = new Map<number, number>();
  for (const point of points) counts.set(point.offset, (counts.get(point.offset) ?? 0) + 1);
  let busiest = { offset: points[0].offset, count: 0 };
  for (const [offset, count] of counts) if (count > busiest.count) busiest = { offset, count };
  return {
    first,
    last,
    span: Math.max(1, last - first),
    points,
    gap,
    linear: points.every((point, k) => k === 0 || point.row > points[k - 1].row),
    busiest,
  };
}

export interface Progress {
  points: { day: number; words: number }[];
  current: number;
  pace: number;
  remaining: number;
  daysToDeadline: number | null;
  floor: number | null;
  daysToFinish: number | null;
  margin: number | null;
}

/** The word history against the target and deadline; null with fewer than two history days. */
export function draftProgress(history: { readonly [day: string]: number }, target: number | null, deadline: string | null): Progress | null {
  const points = Object.keys(history)
    .map((key) => ({ day: calendarDay(key), words: history[key] }))
    .filter((point): point is { day: number; words: number } => point.day !== null && Number.isFinite(point.words))
    .sort((a, b) => a.day - b.day);
  if (points.length < 2) return null;
  const lastPoint = points[points.length - 1];
  const recent = points.slice(-7);
  const pace = Math.round((recent[recent.length - 1].words - recent[0].words) / Math.max(1, recent[recent.length - 1].day - recent[0].day));
  const remaining = Math.max(0, (target ?? 0) - lastPoint.words);
  const deadlineDay = calendarDay(deadline);
  const daysToDeadline = deadlineDay === null ? null : Math.max(1, deadlineDay - lastPoint.day);
  const daysToFinish = pace > 0 ? Math.ceil(remaining / pace) : null;
  return {
    points,
    current: lastPoint.words,
    pace,
    remaining,
    daysToDeadline,
    floor: daysToDeadline === null ? null : Math.ceil(remaining / daysToDeadline),
    daysToFinish,
    margin: daysToDeadline !== null && daysToFinish !== null ? daysToDeadline - daysToFinish : null,
  };
}

