// Calendar dates as a date input gives them ("2024-03-12"), read as local
// midnight so that a card never shows the previous day west of Greenwich.

const isoDate = /^(\d{4})-(\d{2})-(\d{2})$/;

const shortMonths = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const weekdays = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];

/** The date at local midnight, or `null` for an empty or impossible date. */
export function readLocalDate(value: string | null | undefined): Date | null {
  const match = isoDate.exec(value ?? "");
  if (!match) return null;
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(2000, month - 1, day);
  // Years below 100 would otherwise be taken as 19xx.
  date.setFullYear(year);
  return date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === day ? date : null;
}

const year4 = (date: Date) => String(date.getFullYear()).padStart(4, "0");

/** "12 Mar 2024", or `null` when the value is not a date. */
export function formatShortDate(value: string | null | undefined): string | null {
  const date = readLocalDate(value);
  return date && `${date.getDate()} ${shortMonths[date.getMonth()]} ${year4(date)}`;
}

/** English ordinal suffix in capitals: 1ST, 2ND, 3RD, 4TH … 11TH, 12TH, 13TH … 21ST. */
export function ordinalSuffix(day: number): string {
  if (day % 100 >= 4 && day % 100 <= 20) return "TH";
  return ["TH", "ST", "ND", "RD"][day % 10] ?? "TH";
}

export interface BigDate {
  weekday: string;
  dayMonth: string;
  year: string;
}

/** The three lines of a Time Craft date: "THURSDAY", "21ST MAR", "2024". */
export function bigDateLines(value: string | null | undefined): BigDate | null {
  const date = readLocalDate(value);
  if (!date) return null;
  const day = date.getDate();
  return {
    weekday: weekdays[date.getDay()].toUpperCase(),
    dayMonth: `${day}${ordinalSuffix(day)} ${shortMonths[date.getMonth()].toUpperCase()}`,
    year: year4(date),
  };
}
