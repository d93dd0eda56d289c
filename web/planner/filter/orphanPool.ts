// The small filter of the pool of scenes without a chapter.

import { notePlainText } from "../text/noteText";

export interface OrphanPoolFilter {
  act: string | null;
  character: string | null;
  location: string | null;
  search: string;
}

export const emptyOrphanPoolFilter: OrphanPoolFilter = { act: null, character: null, location: null, search: "" };

export interface OrphanSlot {
  title: string | null | undefined;
  note: string | null | undefined;
  chars: readonly string[] | null | undefined;
  location: string | null | undefined;
  actTag: string | null | undefined;
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/**
 * The first word of the name as a whole word, ignoring case. Word edges are
 * letters, marks and digits of any script, so "Zoë" is not cut at "ë" and
 * "Anna" is not found inside "Annabel".
 */
function firstNamePattern(name: string): RegExp | null {
  const first = name.trim().split(/\s+/u)[0];
  if (!first) return null;
  return new RegExp(`(?<![\\p{L}\\p{M}\\p{N}_])${escapeRegExp(first)}(?![\\p{L}\\p{M}\\p{N}_])`, "iu");
}

export function orphanSlotMatches(filter: OrphanPoolFilter, slot: OrphanSlot): boolean {
  const chars = Array.isArray(slot.chars) ? slot.chars : [];
  const title = slot.title ?? "";
  const note = notePlainText(slot.note);
  if (filter.act && slot.actTag !== filter.act) return false;
  if (filter.character && !chars.includes(filter.character)) {
    const pattern = firstNamePattern(filter.character);
    if (!pattern || !(pattern.test(title) || pattern.test(note))) return false;
  }
  if (filter.location && slot.location !== filter.location) return false;
  const query = filter.search.trim().toLowerCase();
  if (query) {
    const haystack = [title, note, chars.join(" "), slot.location ?? ""].join(" ").toLowerCase();
    if (!haystack.includes(query)) return false;
  }
  return true;
}

export function orphanPoolFilterSet(filter: OrphanPoolFilter): boolean {
  return filter.act !== null || filter.character !== null || filter.location !== null || filter.search !== "";
}
