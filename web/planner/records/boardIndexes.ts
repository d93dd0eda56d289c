// Index-keyed records, track titles and act labels: helpers over the slot
// numbering of a board.

import { romanNumerals } from "./palettes";

/** New index for an old slot index; null, undefined or a negative value removes the entry. */
/** A card's place on the board: its slot and its stack position, null for the slot's primary card. */
export interface Place {
  slot: number;
  stack: number | null;
}

export interface IndexMap {
  /** Slot count before and after the map. */
  readonly from: number;
  readonly length: number;
  /** New index of an old slot; null when the slot is removed. */
  slot(index: number): number | null;
  /** New place of the card that stood at an old place; null when that card is removed. */
  place(place: Place): Place | null;
}

export type IndexMapping = readonly (number | null | undefined)[] | ((oldIndex: number) => number | null | undefined);

function mapIndex(mapping: IndexMapping, index: number): number | null | undefined {
  return typeof mapping === "function" ? mapping(index) : mapping[index];
}

/**
 * Rebuilds a record keyed by slot index (decimal text) through an index mapping.
 * Keys are visited in ascending order, so a later key wins a collision.
 * Gives undefined when the record is absent or the result is empty.
 */
export function remapIndexKeys<T>(
  record: Readonly<Record<string, T>> | null | undefined,
  mapping: IndexMapping,
): Record<string, T> | undefined {
  if (!record) return undefined;
  const indices = Object.keys(record)
    .filter((key) => /^\d+$/.test(key))
    .map(Number)
    .sort((a, b) => a - b);
  const result: Record<string, T> = {};
  let any = false;
  for (const index of indices) {
    const next = mapIndex(mapping, index);
    if (next === null || next === undefined || next < 0) continue;
    result[String(next)] = record[String(index)];
    any = true;
  }
  return any ? result : undefined;
}

export const orphanScenesTitle = "Orphan Scenes";

/**
 * Index, among the tracks that hold slots, of the first titled track other than
 * "Orphan Scenes"; null when there is none.
 */
export function firstTitledTrackIndex(chapterTitles: readonly (string | null | undefined)[]): number | null {
  let group = -1;
  for (let i = 0; i < chapterTitles.length; i++) {
    const title = chapterTitles[i];
    const startsGroup = i === 0 || (title !== null && title !== undefined);
    if (!startsGroup) continue;
    group++;
    if (title && title !== orphanScenesTitle) return group;
  }
  return null;
}

/** The board's own act labels when they fit the act count, else the default names. */
export function defaultActLabels(count: number, labels?: readonly string[] | null): string[] {
  if (labels && labels.length === count) return [...labels];
  if (count <= 1) return ["Story"];
  if (count === 2) return ["Beginning", "End"];
  if (count === 3) return ["Beginning", "Middle", "End"];
  return Array.from({ length: count }, (_, i) => (i < 8 ? `Act ${romanNumerals[i + 1]}` : `Act ${i + 1}`));
}

/** The name of each act of a board, one more than its markers: its labels or the default ones, a blank label as "Part n". */
export function actNamesOf(actMarkers: readonly number[], actLabels: readonly string[] | null | undefined): string[] {
  return defaultActLabels(actMarkers.length + 1, actLabels).map((label, i) => label || `Part ${i + 1}`);
}

/**
 * The act a slot is in, counted from 0: the number of act markers at or
 * before it, since each marker is the slot where the next act begins. Every
 * view and export places a scene by this, so they agree on its act, even
 * where two markers share a slot or one stands at slot 0.
 */
export function actOfSlot(actMarkers: readonly number[], slot: number): number {
  let act = 0;
  for (const marker of actMarkers) if (marker <= slot) act++;
  return act;
}
