// A story date given to a linked entry becomes the date of every scene it is
// linked to, so the timeline and the scenes agree.

import type { EntryBase } from "../records/characterRecords";

/** The slots' date values after an edit of one entry list; null when no date changed on a linked entry. */
export function stampEntryDates(
  slotDateValues: readonly (string | null)[],
  before: readonly EntryBase[] | undefined,
  after: readonly EntryBase[],
  slotCount: number,
): (string | null)[] | null {
  const previous = new Map((before ?? []).map((e) => [e.id, e.date ?? null]));
  let values: (string | null)[] | null = null;
  for (const entry of after) {
    if (!previous.has(entry.id) || previous.get(entry.id) === (entry.date ?? null) || !entry.sceneRefs?.length) continue;
    values ??= Array.from({ length: slotCount }, (_, i) => slotDateValues[i] ?? null);
    for (const slot of entry.sceneRefs) if (slot >= 0 && slot < slotCount) values[slot] = entry.date ?? null;
  }
  return values;
}
