// The note text of a Time Craft card: four parts joined by U+001F.

const timeCraftSeparator = "\u001f";

export const timeCraftSubtypes = [
  "Flashback",
  "Flash Forward",
  "Time Jump",
  "Retrospective Framing",
  "Timeframe",
] as const;

/** Only this subtype uses an end date. */
export const rangedTimeCraftSubtype = "Timeframe";

export interface TimeCraftNote {
  subType: string;
  dateFrom: string;
  dateTo: string;
  notes: string;
}

export function parseTimeCraftNote(text: string | null | undefined): TimeCraftNote {
  const parts = typeof text === "string" ? text.split(timeCraftSeparator) : [];
  const [subType = "", dateFrom = "", dateTo = "", notes = ""] = parts;
  return { subType, dateFrom, dateTo, notes };
}

// A separator inside a part would shift every later part on the next read.
const strip = (part: string) => part.replaceAll(timeCraftSeparator, "");

export function encodeTimeCraftNote(subType: string, dateFrom: string, dateTo: string, notes: string): string {
  return [subType, dateFrom, dateTo, notes].map(strip).join(timeCraftSeparator);
}

/** Choosing another subtype clears both dates; the same subtype keeps everything. */
export function withTimeCraftSubtype(note: TimeCraftNote, subType: string): TimeCraftNote {
  if (subType === note.subType) return note;
  return { ...note, subType, dateFrom: "", dateTo: "" };
}

/** Setting the start date; subtypes without a range keep no end date. */
export function withTimeCraftStart(note: TimeCraftNote, dateFrom: string): TimeCraftNote {
  return { ...note, dateFrom, dateTo: note.subType === rangedTimeCraftSubtype ? note.dateTo : "" };
}

/** The note text with its free notes replaced, subtype and dates kept; the same text when the notes are unchanged. */
export function withTimeCraftNotes(text: string | null, notes: string): string | null {
  const note = parseTimeCraftNote(text);
  if (note.notes === notes) return text;
  return encodeTimeCraftNote(note.subType, note.dateFrom, note.dateTo, notes);
}
