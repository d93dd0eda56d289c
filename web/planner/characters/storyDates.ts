// Story dates are calendar dates "YYYY-MM-DD" in the writer's own time zone:
// days are counted on the calendar, never as 24-hour steps, so a clock change
// never moves a date.

import type { EntryBase } from "../records/characterRecords";

const pad = (n: number, width = 2) => String(n).padStart(width, "0");

function isoDate(day: Date): string {
  return `${pad(day.getFullYear(), 4)}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

/** Today's date minus that many calendar days. */
export function daysAgoDate(days: number, now: Date = new Date()): string {
  return isoDate(new Date(now.getFullYear(), now.getMonth(), now.getDate() - days));
}

function parts(date: string): [number, number, number] | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  return m ? [Number(m[1]), Number(m[2]) - 1, Number(m[3])] : null;
}

/** Calendar days from the date to today; negative for a later date, null for no date. */
function daysBefore(date: string, now: Date = new Date()): number | null {
  const p = parts(date);
  if (!p) return null;
  return Math.round((Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) - Date.UTC(p[0], p[1], p[2])) / 86_400_000);
}

function span(days: number): string | null {
  if (days < 14) return `${days}d`;
  if (days < 60) return `${Math.round(days / 7)}w`;
  if (days < 365) return `${Math.round(days / 30)}mo`;
  if (days < 1825) return `${Math.round(days / 365)}yr`;
  return null;
}

/** The date named from today: "Today", "Yesterday", "3d ago" …; a later date reads "Tomorrow", "in 3d" …; far off, its year. */
export function relativeDateLabel(date: string, now: Date = new Date()): string {
  const days = daysBefore(date, now);
  if (days === null) return "";
  if (days === 0) return "Today";
  if (days === 1) return "Yesterday";
  if (days === -1) return "Tomorrow";
  const s = span(Math.abs(days));
  if (s === null) return date.slice(0, 4);
  return days > 0 ? `${s} ago` : `in ${s}`;
}

/** The dated entries first, by date ascending, then the undated ones in list order. */
export function timelineOrder<T extends Pick<EntryBase, "date">>(entries: readonly T[]): T[] {
  const dated = entries.filter((e) => typeof e.date === "string" && parts(e.date) !== null);
  const undated = entries.filter((e) => !dated.includes(e));
  return [...dated.sort((a, b) => (a.date as string).localeCompare(b.date as string)), ...undated];
}

export const entryDatePresets: readonly { label: string; days: number }[] = [
  { label: "Yesterday", days: 1 },
  { label: "1 week ago", days: 7 },
  { label: "1 month ago", days: 30 },
  { label: "3 months ago", days: 91 },
  { label: "6 months ago", days: 182 },
  { label: "1 year ago", days: 365 },
  { label: "2 years ago", days: 730 },
  { label: "5 years ago", days: 1825 },
  { label: "10 years ago", days: 3650 },
  { label: "20 years ago", days: 7300 },
];
