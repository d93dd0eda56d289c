// Rules every board export shares: the date line, file-safe names, the pacing
// mark, list-card labels and the two-digit scene number.

import { parseListNote, type ListNote } from "../records/codecs/listNote";
import { noteListCardId } from "../records/builtInCards";
import type { TechniqueCard } from "../records/cardRecord";
import { escapeXmlAttr } from "../records/textFormat";
import { htmlToText } from "../text/noteText";

/** Today (or the given time) as "15 December 2026". */
export function britishDate(now: Date = new Date()): string {
  return now.toLocaleDateString("en-GB", { day: "numeric", month: "long", year: "numeric" });
}

/** The name with every character other than a letter or digit (of any script) replaced by "_". */
export function safeName(name: string): string {
  return name.replace(/[^\p{L}\p{N}]/gu, "_");
}

export function pacingMark(pacing: string): string {
  return pacing === "Acceleration" ? "▲" : pacing === "Static" ? "—" : "▼";
}

const listTypeLabels: Readonly<Record<string, string>> = {
  bullet: "Bullet List",
  check: "Checklist",
  num: "Numbered List",
  scene: "Scene Requirements",
  research: "Research",
  cont: "Continuity",
};

export const listTypeLabel = (t: string) => (Object.hasOwn(listTypeLabels, t) ? listTypeLabels[t] : t);

export function isListCard(card: TechniqueCard | null): boolean {
  return card?.id === noteListCardId;
}

/** The list of a Note/List card, when its note holds one. */
export function cardList(card: TechniqueCard | null, note: string): ListNote | null {
  return isListCard(card) ? parseListNote(note) : null;
}

export interface ListLine {
  /** "3. ", "• ", "☑ " or "☐ ". */
  mark: string;
  text: string;
}

/** The items with text, each with its mark; numbers count every item, blank ones too. */
export function listLines(list: ListNote): ListLine[] {
  const lines: ListLine[] = [];
  list.i.forEach((item, i) => {
    if (!item.x) return;
    const mark = list.t === "num" ? `${i + 1}. ` : list.t === "bullet" ? "• " : item.c ? "☑ " : "☐ ";
    lines.push({ mark, text: item.x });
  });
  return lines;
}

/** "checked/total" over the items with text, for lists that are ticked off; null otherwise or when none has text. */
export function listProgress(list: ListNote): string | null {
  if (list.t === "bullet" || list.t === "num") return null;
  const filled = list.i.filter((item) => item.x);
  if (filled.length === 0) return null;
  return `${filled.filter((item) => item.c).length}/${filled.length}`;
}

export const twoDigits = (n: number) => String(n).padStart(2, "0");

/** A note as text: an HTML note with one line per paragraph, a plain note unchanged. */
export function noteText(note: string): string {
  return htmlToText(note).trim();
}

/** Escaped for HTML and XML text and attribute values. */
export const escapeMarkup = (text: string) => escapeXmlAttr(text).replaceAll("'", "&#39;");
