// A beat's story date: "YYYY-MM-DD" or none. Dates are calendar days, never
// instants, so nothing here goes through a time zone except "today", which is
// the writer's own local day.

export interface CalendarDay {
  year: number;
  month: number;
  day: number;
}

const datePattern = /^(\d{4})-(\d{2})-(\d{2})$/;

const isLeap = (year: number) => (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
const daysIn = (year: number, month: number) => [31, isLeap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];

/** The day a stored value names; null for anything that is not a real calendar day. */
export function parseStoryDate(value: unknown): CalendarDay | null {
  if (typeof value !== "string") return null;
  const match = datePattern.exec(value);
  if (!match) return null;
  const [year, month, day] = match.slice(1).map(Number);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return null;
  return { year, month, day };
}

function formatStoryDate({ year, month, day }: CalendarDay): string {
  return `${String(year).padStart(4, "0")}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
}

/** The day it is now in a time zone, the writer's own by default. */
function today(now = new Date(), timeZone?: string): CalendarDay {
  const parts = new Intl.DateTimeFormat("en-US", { timeZone, year: "numeric", month: "numeric", day: "numeric" }).formatToParts(now);
  const part = (type: string) => Number(parts.find((p) => p.type === type)?.value);
  return { year: part("year"), month: part("month"), day: part("day") };
}

const monthNames = Array.from({ length: 12 }, (_, m) =>
  new Intl.DateTimeFormat("en-GB", { month: "short", timeZone: "UTC" }).format(new Date(Date.UTC(2000, m, 1))),
);

/** "5 May 2020"; the year padded to four digits. Null for a value that is no date. */
export function showStoryDate(value: unknown): string | null {
  const date = parseStoryDate(value);
  return date ? `${date.day} ${monthNames[date.month - 1]} ${String(date.year).padStart(4, "0")}` : null;
}

export const yearPresets = [1, 5, 10, 25, 50, 100] as const;

/**
 * The same calendar day `years` before the value, or before today when there
 * is none; a 29 February missing from the target year becomes 1 March. Null
 * when the result would fall before year 1.
 */
export function yearsEarlier(value: unknown, years: number, now = new Date(), timeZone?: string): string | null {
  const base = parseStoryDate(value) ?? today(now, timeZone);
  const year = base.year - years;
  if (year < 1) return null;
  if (base.month === 2 && base.day === 29 && !isLeap(year)) return formatStoryDate({ year, month: 3, day: 1 });
  return formatStoryDate({ year, month: base.month, day: base.day });
}
