// The figures of the Writing Record report: durations, the demonstration
// record, the writing-days calendar and the time-lapse frames. History keys
// and writing days are calendar dates ("YYYY-MM-DD", UTC days as the history
// stores them); the calendar steps through them by their date parts, so no
// time zone or clock change moves a day.

import type { RecordEntry, WritingRecord } from "../records/writingRecord";
import { largest } from "../records/lists";

const dayMs = 86_400_000;

/** "1h 02m" from an hour on, else rounded minutes ("1m"). */
export function formatDuration(seconds: number): string {
  const minutes = Math.round(Math.max(0, seconds) / 60);
  if (seconds < 3600) return `${minutes}m`;
  return `${Math.floor(minutes / 60)}h ${String(minutes % 60).padStart(2, "0")}m`;
}

/** The history's day of a time: its UTC date. */
function dayKey(ms: number): string {
  return new Date(ms).toISOString().slice(0, 10);
}

const dayPattern = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Days since 1970-01-01 of a "YYYY-MM-DD" key, from its date parts. */
function dayNumber(key: string): number | null {
  const match = dayPattern.exec(key);
  if (!match) return null;
  const [year, month, day] = match.slice(1).map(Number);
  const time = Date.UTC(year, month - 1, day);
  return dayKey(time) === key ? Math.round(time / dayMs) : null;
}

const keyOfDayNumber = (n: number) => dayKey(n * dayMs);

/** Words written on each history day: its total less the previous day's, never below 0. */
export function dailyWords(history: { readonly [day: string]: number }): Map<string, number> {
  const days = Object.keys(history).filter((key) => dayNumber(key) !== null).sort();
  const words = new Map<string, number>();
  let previous = 0;
  for (const day of days) {
    words.set(day, Math.max(0, history[day] - previous));
    previous = history[day];
  }
  return words;
}

export interface CalendarDay {
  key: string;
  words: number;
  writing: boolean;
  /** Accent strength in percent for a day with words, else null. */
  shade: number | null;
}

export const calendarDayLimit = 401;

/**
 * Weekly columns, Monday first, from the record's creation (else the first
 * history day, else today) to tomorrow, keeping the latest 401 days; cells
 * before the first day of the first week are null.
 */
export function recordCalendar(options: {
  createdAt: number | null;
  history: { readonly [day: string]: number };
  writingDays: ReadonlySet<string>;
  now: number;
}): (CalendarDay | null)[][] {
  const words = dailyWords(options.history);
  const today = dayNumber(dayKey(options.now))!;
  const end = today + 1;
  const firstHistory = [...words.keys()][0];
  const from =
    options.createdAt !== null && Number.isFinite(options.createdAt)
      ? dayNumber(dayKey(options.createdAt))!
      : firstHistory !== undefined
        ? dayNumber(firstHistory)!
        : today;
  const start = Math.max(Math.min(from, end), end - calendarDayLimit + 1);
  const most = largest(words.values(), 0);
  // 1970-01-01 was a Thursday: Monday is weekday 0.
  const weekday = (n: number) => (((n + 3) % 7) + 7) % 7;
  const weeks: (CalendarDay | null)[][] = [];
  let week: (CalendarDay | null)[] = Array.from({ length: weekday(start) }, () => null);
  for (let n = start; n <= end; n++) {
    const key = keyOfDayNumber(n);
    const count = words.get(key) ?? 0;
    week.push({
      key,
      words: count,
      writing: options.writingDays.has(key),
      shade: count > 0 ? Math.round(30 + 70 * Math.min(1, count / most)) : null,
    });
    if (week.length === 7) {
      weeks.push(week);
      week = [];
    }
  }
  if (week.length > 0) weeks.push(week);
  return weeks;
}

export interface LapseFrame {
  key: string;
  words: number;
}

/** The history's days in order with their totals. */
export function lapseFrames(history: { readonly [day: string]: number }): LapseFrame[] {
  return Object.keys(history)
    .filter((key) => dayNumber(key) !== null)
    .sort()
    .map((key) => ({ key, words: history[key] }));
}

export const lapseStepMs = (count: number) => Math.max(70, Math.min(260, 4200 / count));

/** The chart's points up to a frame: x from 6 to 894, y from 208 at 0 to 10 at the final total. */
export function lapsePoints(frames: readonly LapseFrame[], upTo: number): string {
  const final = frames[frames.length - 1]?.words || 1;
  const span = Math.max(1, frames.length - 1);
  return frames
    .slice(0, upTo + 1)
    .map((frame, k) => `${(6 + (888 * k) / span).toFixed(1)},${(208 - (198 * frame.words) / final).toFixed(1)}`)
    .join(" ");
}

/** A calendar date in the user's locale without moving it across a time zone. */
export function formatDay(key: string, options: Intl.DateTimeFormatOptions): string {
  const n = dayNumber(key);
  return n === null ? key : new Date(n * dayMs).toLocaleDateString(undefined, { ...options, timeZone: "UTC" });
}

/** Round percentage of pasted characters among everything put in; 0 when there is nothing. */
export function pastedShare(summary: { pasteChars: number; inserts: number; deletes: number }): number {
  const all = summary.inserts + summary.deletes + summary.pasteChars;
  return all > 0 ? Math.round((summary.pasteChars / all) * 100) : 0;
}

const noWritingDays = new Set([3, 4, 10, 11, 17, 24, 25, 31, 38]);
const cadence = [3, 20, 40, 55, 30, 12, 6, 2];

/**
 * The demonstration record: forty days of writing and development with a
 * tracking gap on days 18 to 20 and a large paste on day 27, and its word
 * history. It is sample data for the view only and never stored.
 */
export function demoRecord(now: number): { record: WritingRecord; wordHistory: Record<string, number> } {
  const createdAt = now - 40 * dayMs;
  const entries: RecordEntry[] = [];
  const add = (ts: number, type: RecordEntry["type"], payload: Record<string, unknown>) =>
    entries.push({ seq: entries.length, ts, type, payload, prevHash: "demo", hash: "demo" });
  const wordHistory: Record<string, number> = {};
  add(createdAt, "mark", { event: "created" });
  add(createdAt, "mark", { event: "tracking-on" });
  let total = 0;
  for (let t = 0; t < 40; t++) {
    const dayStart = createdAt + t * dayMs;
    const at = (hour: number) => new Date(dayStart).setHours(hour, 0, 0, 0);
    if (t === 18) add(dayStart, "mark", { event: "tracking-off" });
    if (t >= 18 && t <= 20) continue;
    if (t === 21) add(dayStart, "mark", { event: "tracking-on" });
    if (t % 3 === 0) {
      const kinds: Record<string, number> = {};
      if (t % 9 === 0) kinds["plant-paid"] = 1;
      if (t % 6 === 0) kinds["question-answered"] = 1;
      if (t % 12 === 0) kinds["relationship-linked"] = 1;
      add(at(8), "dev", { activeSec: 600 + ((53 * t) % 1200), changes: 8 + (t % 14), kinds });
    }
    if (noWritingDays.has(t)) continue;
    const words = 600 + ((137 * t) % 700);
    const activeSec = 1500 + ((97 * t) % 2700);
    const inserts = Math.round(5.4 * words);
    const deletes = Math.round(0.18 * inserts);
    const pasteChars = t === 27 ? 1500 : t % 9 === 0 ? 180 : 0;
    const start = at(9);
    add(start, "session", {
      start,
      end: start + activeSec * 1000,
      activeSec,
      keystrokes: inserts + deletes,
      inserts,
      deletes,
      pasteCount: pasteChars > 0 ? 1 : 0,
      pasteChars,
      cadence,
    });
    total += words;
    wordHistory[dayKey(start)] = total;
  }
  return { record: { v: 1, createdAt, entries }, wordHistory };
}
