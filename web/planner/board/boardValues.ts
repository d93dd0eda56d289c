// Reading and writing single slots and card places of the active board, and
// the tracks the slot operations need. Every write copies only the arrays it
// touches, so unchanged arrays keep their identity.

import { boardSchema, slotFill, stackFields, type BoardState, type BoardStateField } from "../records/boardSchema";
import { cardCache } from "../store/cardCache";
import { newCardUid, type PlacedCard } from "../records/cardIdentity";
import type { TechniqueCard } from "../records/cardRecord";
import type { SlotValues } from "./indexMap";
import type { Place } from "../records/boardIndexes";
import { isOrphanScenesTrack, type TrackSpan } from "./tracks";

export type Cell = readonly unknown[] | null;

export function slotValue(board: BoardState, field: BoardStateField, k: number): unknown {
  const value = (board[field] as readonly unknown[])[k];
  return value === undefined ? slotFill(field) : value;
}

export function stackCell(board: BoardState, field: BoardStateField, k: number): Cell {
  return ((board[field] as readonly Cell[])[k] ?? null) as Cell;
}

/** The board with the given values written into slot k (arrays padded to reach it). */
export function withSlotValues(board: BoardState, k: number, values: SlotValues): BoardState {
  const next: Record<string, unknown> = { ...board };
  for (const [field, value] of Object.entries(values) as [BoardStateField, unknown][]) {
    const array = [...(board[field] as readonly unknown[])];
    while (array.length <= k) array.push(slotFill(field));
    array[k] = value;
    next[field] = array;
  }
  return next as unknown as BoardState;
}

export function cardAt(board: BoardState, place: Place): PlacedCard | null {
  if (place.stack === null) return (board.slots[place.slot] ?? null) as PlacedCard | null;
  return ((board.stackSlots[place.slot] ?? [])[place.stack] ?? null) as PlacedCard | null;
}

export const stackLength = (board: BoardState, k: number) => board.stackSlots[k]?.length ?? 0;

/** The per-slot field that holds a stack field's value for the primary card. */
function twinOf(field: BoardStateField): BoardStateField | undefined {
  const spec = boardSchema[field];
  return spec.kind === "stack" ? spec.twin : undefined;
}

/**
 * What the card at a place carries, keyed by per-stack field name: for a
 * primary card each value comes from the matching per-slot field (a field
 * without one gives null).
 */
export function cardValues(board: BoardState, place: Place): Record<string, unknown> {
  const values: Record<string, unknown> = {};
  for (const field of stackFields) {
    if (place.stack === null) {
      const twin = twinOf(field);
      values[field] = twin ? slotValue(board, twin, place.slot) : null;
    } else {
      values[field] = stackCell(board, field, place.slot)?.[place.stack] ?? null;
    }
  }
  return values;
}

/** The per-slot values that make a card the primary card of a slot, from its per-stack values. */
export function asSlotValues(values: Record<string, unknown>, fields: readonly BoardStateField[]): SlotValues {
  const slot: SlotValues = {};
  for (const field of fields) {
    const twin = twinOf(field);
    if (twin) slot[twin] = values[field] ?? slotFill(twin);
  }
  return slot;
}

/** A copy of a placed card with a uid of its own. */
export function copyCard(card: PlacedCard): PlacedCard {
  return { id: card.id, uid: newCardUid() };
}

/** A card from the palette or a tool as placed on the board; its record joins the card cache. */
export function placeCard(card: TechniqueCard): PlacedCard {
  if (!cardCache.has(card.id)) {
    const { uid: _uid, ...record } = card;
    cardCache.set(card.id, record);
  }
  return { id: card.id, uid: newCardUid() };
}

export const withCopySuffix = (title: unknown) => (typeof title === "string" ? `${title} (copy)` : null);

/** Empty strings from a title or note field are stored as null. */
export const textOrNull = (text: string | null | undefined) => (text ? text : null);

// ---------------------------------------------------------------------------
// Tracks

export const trackContaining = (tracks: readonly TrackSpan[], k: number) => tracks.find((t) => t.slotIndices.includes(k));
export const orphanTrack = (tracks: readonly TrackSpan[]) => tracks.find(isOrphanScenesTrack);

/** The title of the track holding slot k: the nearest track title at or before it, or "". */
export function trackTitleAt(chapterTitles: readonly (string | null)[], k: number): string {
  for (let i = Math.min(k, chapterTitles.length - 1); i >= 0; i--) {
    const title = chapterTitles[i];
    if (title !== null && title !== undefined) return title;
  }
  return "";
}
