// The figures of the word-count goals: sums over the board's targets and
// written counts (research slots left out), and what the daily history of
// the written total gives: the words of a day, of today, the streak and the
// daily quota towards a deadline. History dates are UTC days; the deadline
// ends at 23:59:59 local time.

import type { TrackSpan } from "../board/tracks";

/** A track as the panel reads it. */
export type TrackOfSlots = Pick<TrackSpan, "chapterIdx" | "title"> & { slotIndices: readonly number[] };

const dayMs = 86_400_000;
const utcDay = (time: number) => new Date(time).toISOString().slice(0, 10);

export type WordHistory = { readonly [day: string]: number };

/** The latest entry strictly before `day`, or undefined. */
function entryBefore(history: WordHistory, day: string): number | undefined {
  let best: string | undefined;
  for (const d of Object.keys(history)) if (d < day && (best === undefined || d > best)) best = d;
  return best === undefined ? undefined : history[best];
}

/** Words written on `day`: its entry over the latest one before it, at least 0. */
export function wordsOnDay(history: WordHistory, day: string): number {
  const entry = history[day];
  if (entry === undefined) return 0;
  const before = entryBefore(history, day);
  return before === undefined ? 0 : Math.max(0, entry - before);
}

/** Today's words: the written total over the latest entry before today. */
export function wordsToday(history: WordHistory, total: number, now: number): number {
  const before = entryBefore(history, utcDay(now));
  return before === undefined ? 0 : Math.max(0, total - before);
}

/** Days in a row with words written, counting today when something was written today; at most 365 back. */
export function writingStreak(history: WordHistory, total: number, now: number): number {
  let streak = wordsToday(history, total, now) > 0 ? 1 : 0;
  for (let back = 1; back <= 365; back++) {
    if (wordsOnDay(history, utcDay(now - back * dayMs)) <= 0) break;
    streak++;
  }
  return streak;
}

export interface Quota {
  daysLeft: number;
  remaining: number;
  perDay: number;
}

/** Words a day to reach the target by the deadline (an ISO date), or null without both. */
export function dailyQuota(target: number | null, deadline: string | null, written: number, now: number): Quota | null {
  if (!target || !deadline) return null;
  const [y, m, d] = deadline.split("-").map(Number);
  if (!y || !m || !d) return null;
  const end = new Date(y, m - 1, d, 23, 59, 59).getTime();
  const daysLeft = Math.max(1, Math.ceil((end - now) / dayMs));
  const remaining = Math.max(0, target - written);
  return { daysLeft, remaining, perDay: remaining === 0 ? 0 : Math.ceil(remaining / daysLeft) };
}

export interface ChartDay {
  day: string;
  words: number;
}

/** The 14 UTC days ending today with their words; today's are `todayWords`. */
export function activityChart(history: WordHistory, todayWords: number, now: number): ChartDay[] {
  return Array.from({ length: 14 }, (_, i) => {
    const day = utcDay(now - (13 - i) * dayMs);
    return { day, words: i === 13 ? todayWords : wordsOnDay(history, day) };
  });
}

export interface WordCountBoard {
  slotWordCounts: readonly (number | null)[];
  stackWordCounts: readonly (readonly (number | null)[] | null)[];
  slotActualWordCounts: readonly (number | null)[];
  stackActualWordCounts: readonly (readonly (number | null)[] | null)[];
  slotModes: readonly string[];
  /** Per slot, whether it holds a card. */
  filled: readonly boolean[];
}

const sum = (values: readonly (number | null | undefined)[] | null | undefined) =>
  (values ?? []).reduce<number>((a, b) => a + (b ?? 0), 0);

const slotWritten = (b: WordCountBoard, i: number) => (b.slotActualWordCounts[i] ?? 0) + sum(b.stackActualWordCounts[i]);
const slotTarget = (b: WordCountBoard, i: number) => (b.slotWordCounts[i] ?? 0) + sum(b.stackWordCounts[i]);
const isResearch = (b: WordCountBoard, i: number) => b.slotModes[i] === "research";

export interface WordSummary {
  written: number;
  target: number;
  pages: number;
  readingHours: number;
  scenes: number;
}

export function wordSummary(b: WordCountBoard): WordSummary {
  let written = 0;
  let target = 0;
  let scenes = 0;
  for (let i = 0; i < b.filled.length; i++) {
    if (b.filled[i]) scenes++;
    if (isResearch(b, i)) continue;
    written += slotWritten(b, i);
    target += slotTarget(b, i);
  }
  const pages = Math.round(written / 250);
  return { written, target, pages, readingHours: Math.round((pages / 60) * 10) / 10, scenes };
}

/** Percent of the project target written, at most 100; null without a target or words. */
export function progressPercent(written: number, target: number | null): number | null {
  if (!target || written <= 0) return null;
  return Math.min(100, Math.round((written / target) * 100));
}

export interface TrackWords {
  title: string;
  written: number;
  target: number;
}

/** Per track with a title slot: written words without research, target with it. */
export function wordsByTrack(b: WordCountBoard, tracks: readonly TrackOfSlots[]): TrackWords[] {
  return tracks
    .filter((track) => track.chapterIdx !== null)
    .map((track) => ({
      title: track.title || "Untitled",
      written: track.slotIndices.reduce((a, i) => a + (isResearch(b, i) ? 0 : slotWritten(b, i)), 0),
      target: track.slotIndices.reduce((a, i) => a + slotTarget(b, i), 0),
    }));
}

/** Written words of the chosen slots, stacked cards included, research not left out. */
export function selectionWords(b: WordCountBoard, selected: Iterable<number>): number {
  let words = 0;
  for (const i of selected) words += slotWritten(b, i);
  return words;
}
