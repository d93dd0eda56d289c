// Stack operations on the active board: cards stacked under a slot's primary
// card. Stack position -1 names the primary card. Each operation is a pure
// function from the page state to its change (null when nothing happens);
// positions move through the index map, so chapter beat orders, arc anchors
// and sticky notes stay on their cards.

import type { ChapterBeatRef } from "../records/boardRecord";
import { slotFill, type BoardState, type BoardStateField } from "../records/boardSchema";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerState } from "../store/plannerStore";
import { withFreshBeatId } from "../records/sharedBeatIds";
import {
  asSlotValues,
  cardAt,
  cardValues,
  copyCard,
  placeCard,
  stackCell,
  stackLength,
  textOrNull,
  withCopySuffix,
  withSlotValues,
} from "./boardValues";
import { applyStackMap, moveStackArrays, placeMap, remapIndexValues, withStackCells, type StackValues } from "./indexMap";
import type { Place } from "../records/boardIndexes";
import type { BoardChange } from "./slotOperations";
import { own } from "../records/ownEntries";

/** What a card takes along when it changes places inside its slot (between the slot fields and the stack). */
const reorderCarried: readonly BoardStateField[] = [
  "stackSlots", "stackTitles", "stackNotes", "stackStatuses", "stackChars", "stackColors", "stackPhotos",
  "stackLocations", "stackPovChars", "stackWordCounts", "stackModes", "stackDateValues", "stackSwt",
];

/** What a card takes along to another slot's stack (its Speed, Weight and Tension among them); act tag, chapter tag, exclusion and date value stay behind. */
const moveCarried: readonly BoardStateField[] = [
  "stackSlots", "stackTitles", "stackNotes", "stackStatuses", "stackChars", "stackColors", "stackPhotos",
  "stackPovChars", "stackWordCounts", "stackModes", "stackLocations", "stackSwt",
];

/**
 * What the primary card's slot gives up when the card leaves it: everything
 * the card owns (the fields with a stack counterpart, its date value among
 * them, which would otherwise stay behind on an empty slot).
 */
const primaryEmptied: readonly BoardStateField[] = [
  "slots", "slotTitles", "slotNotes", "statuses", "slotChars", "sceneColors", "slotPhotos", "slotPovChars",
  "slotWordCounts", "slotModes", "slotLocations", "slotActTags", "slotChapterTags", "slotDateValues", "slotSwt",
];

const slotCount = (state: PlannerState) => state.board.slots.length;
const inBoard = (state: PlannerState, k: number) => Number.isInteger(k) && k >= 0 && k < slotCount(state);

const only = (values: Record<string, unknown>, fields: readonly BoardStateField[]): StackValues =>
  Object.fromEntries(fields.map((field) => [field, values[field] ?? null]));

/** Stack positions 0..n-1 staying put, then `shift` positions inserted at `at`. */
const openingAt = (n: number, at: number, shift = 1) => Array.from({ length: n }, (_, j) => (j < at ? j : j + shift));

/** The chapter's beat order gains slot k's stack position j: before the slot's later beats, else after its last, else at the end. */
function withBeat(board: BoardState, chapter: string, k: number, j: number): BoardState {
  const refs = own(board.chapterBeatOrder, chapter) ?? [];
  const later = refs.findIndex((r) => r.slotIdx === k && r.stackIdx > j);
  const lastOfSlot = refs.reduce((last, r, i) => (r.slotIdx === k ? i : last), -1);
  const at = later !== -1 ? later : lastOfSlot !== -1 ? lastOfSlot + 1 : refs.length;
  const next: ChapterBeatRef[] = [...refs];
  next.splice(at, 0, { slotIdx: k, stackIdx: j });
  return { ...board, chapterBeatOrder: { ...board.chapterBeatOrder, [chapter]: next } };
}

/** Beat-order entries of the given places dropped (cards that left their chapter). */
function withoutBeats(board: BoardState, places: readonly Place[]): BoardState {
  const gone = (r: ChapterBeatRef) => places.some((p) => p.slot === r.slotIdx && p.stack === r.stackIdx);
  const order = Object.fromEntries(
    Object.entries(board.chapterBeatOrder)
      .map(([name, refs]) => [name, refs.filter((r) => !gone(r))] as const)
      .filter(([, kept]) => kept.length > 0),
  );
  return { ...board, chapterBeatOrder: order };
}

/** A card inserted at stack position j of slot k (the stack padded with empty places to reach j). */
export function insertStackCard(state: PlannerState, card: TechniqueCard, k: number, j: number, chapterTag: string | null): BoardChange {
  if (!inBoard(state, k) || !Number.isInteger(j) || j < 0) return null;
  const n = stackLength(state.board, k);
  const tag = chapterTag || null;
  const added = new Map<number, StackValues>([[j, { stackSlots: placeCard(card), stackChapterTags: tag }]]);
  const next = applyStackMap(state, k, openingAt(n, j), Math.max(n, j) + 1, added);
  return tag ? { ...next, board: withBeat(next.board, tag, k, j) } : next;
}

export function removeStackCard(state: PlannerState, k: number, j: number): BoardChange {
  const n = inBoard(state, k) ? stackLength(state.board, k) : 0;
  if (!Number.isInteger(j) || j < 0 || j >= n) return null;
  return applyStackMap(state, k, Array.from({ length: n }, (_, p) => (p < j ? p : p === j ? null : p - 1)), n - 1);
}

/** A copy of the primary card (j = -1) at stack position 0, or of stacked card j at j + 1. */
export function duplicateStackCard(state: PlannerState, k: number, j: number): BoardChange {
  if (!inBoard(state, k)) return null;
  const source: Place = { slot: k, stack: j < 0 ? null : j };
  const card = cardAt(state.board, source);
  if (!card) return null;
  const values = cardValues(state.board, source);
  const copy: StackValues = {
    stackSlots: copyCard(card),
    stackTitles: withCopySuffix(values.stackTitles),
    stackNotes: withFreshBeatId((values.stackNotes as string | null) ?? null),
    stackChars: values.stackChars ?? null,
    stackColors: values.stackColors ?? null,
    stackPhotos: values.stackPhotos ?? null,
    stackSwt: values.stackSwt ?? null,
  };
  const at = j < 0 ? 0 : j + 1;
  const n = stackLength(state.board, k);
  return applyStackMap(state, k, openingAt(n, at), n + 1, new Map([[at, copy]]));
}

/**
 * Moves the entry at `from` to `to` over the list [primary, stacked cards…];
 * afterwards the first card is the primary card and the rest the stack, each
 * card with its own fields.
 */
export function reorderStack(state: PlannerState, k: number, from: number, to: number): BoardChange {
  if (!inBoard(state, k)) return null;
  const board = state.board;
  const places: Place[] = [{ slot: k, stack: null }, ...Array.from({ length: stackLength(board, k) }, (_, j) => ({ slot: k, stack: j }))];
  if (from < 0 || from >= places.length || to < 0 || to >= places.length || !cardAt(board, places[from])) return null;
  const order = [...places];
  const [moved] = order.splice(from, 1);
  order.splice(to, 0, moved);
  const kept = order.filter((p) => cardAt(board, p) !== null);

  const primary = cardValues(board, kept[0]);
  let next = withSlotValues(board, k, asSlotValues(primary, reorderCarried));
  const stacked = kept.slice(1);
  next = withStackCells(next, k, (field) => {
    if (stacked.length === 0) return null;
    return stacked.map((p) => {
      // Values without a slot counterpart stay with a stacked card and are empty for the old primary card.
      if (reorderCarried.includes(field) || p.stack !== null) return cardValues(board, p)[field] ?? null;
      return null;
    });
  });
  const newPlace = new Map(kept.map((p, i) => [p.stack, i === 0 ? null : i - 1]));
  const anchors = placeMap(slotCount(state), (p) => {
    if (p.slot !== k) return p;
    const stack = newPlace.get(p.stack);
    return stack === undefined ? null : { slot: k, stack };
  });
  return remapIndexValues({ ...state, board: next }, anchors);
}

/**
 * Moves a stacked card (position j) of slot `from` to the end of slot `to`'s
 * stack, or without j the primary card of `from` and all its stacked cards,
 * in that order, leaving `from` empty.
 */
export function moveCard(state: PlannerState, from: number, j: number | null | undefined, to: number): BoardChange {
  if (from === to || !inBoard(state, from) || !inBoard(state, to)) return null;
  const board = state.board;
  const single = j !== null && j !== undefined && j >= 0;
  const movedPlaces: Place[] = single
    ? [{ slot: from, stack: j }]
    : [{ slot: from, stack: null }, ...Array.from({ length: stackLength(board, from) }, (_, p) => ({ slot: from, stack: p }))];
  if (!cardAt(board, movedPlaces[0])) return null;
  const moving = movedPlaces.filter((p) => cardAt(board, p) !== null);

  const base = stackLength(board, to);
  const target = new Map(moving.map((p, i) => [p.stack, base + i]));
  const fromLength = stackLength(board, from);
  const stayingPosition = (stack: number): number | null => (single ? (stack > j ? stack - 1 : stack) : null);
  const anchors = placeMap(slotCount(state), (p) => {
    if (p.slot !== from) return p;
    const moved = target.get(p.stack);
    if (moved !== undefined) return { slot: to, stack: moved };
    if (p.stack === null) return single ? p : null;
    const stack = stayingPosition(p.stack);
    return stack === null ? null : { slot: from, stack };
  });

  const added = new Map(moving.map((p, i) => [base + i, only(cardValues(board, p), moveCarried)]));
  let next = moveStackArrays(board, to, Array.from({ length: base }, (_, p) => p), base + moving.length, added);
  if (single) {
    next = moveStackArrays(next, from, Array.from({ length: fromLength }, (_, p) => (p === j ? null : stayingPosition(p))), fromLength - 1);
  } else {
    const emptied = Object.fromEntries(primaryEmptied.map((field) => [field, slotFill(field)]));
    next = withStackCells(withSlotValues(next, from, emptied), from, () => null);
  }
  const remapped = remapIndexValues({ ...state, board: next }, anchors);
  // Moved cards leave their chapter, so their beat-order entries go.
  const arrived = moving.map((_, i) => ({ slot: to, stack: base + i }));
  return { ...remapped, board: withoutBeats(remapped.board, arrived) };
}

// ---------------------------------------------------------------------------
// Setters of one stacked card

function setStackValue(state: PlannerState, k: number, j: number, field: BoardStateField, value: unknown): BoardChange {
  if (!inBoard(state, k) || j < 0 || j >= stackLength(state.board, k)) return null;
  return {
    board: withStackCells(state.board, k, (f) => {
      const cell = stackCell(state.board, f, k);
      if (f !== field) return cell;
      const next = Array.from({ length: stackLength(state.board, k) }, (_, p): unknown => cell?.[p] ?? null);
      next[j] = value;
      return next;
    }),
  };
}

export const setStackTitle = (state: PlannerState, k: number, j: number, title: string | null) =>
  setStackValue(state, k, j, "stackTitles", textOrNull(title));
export const setStackNote = (state: PlannerState, k: number, j: number, text: string | null) =>
  setStackValue(state, k, j, "stackNotes", textOrNull(text));
export const setStackStatus = (state: PlannerState, k: number, j: number, status: string | null) =>
  setStackValue(state, k, j, "stackStatuses", status || null);

/**
 * A stacked card's edited Speed, Weight and Tension, kept as that card's
 * override: the cached card record is shared by every place the card stands.
 */
export const setStackSwt = (state: PlannerState, k: number, j: number, card: TechniqueCard) =>
  setStackValue(state, k, j, "stackSwt", {
    s: card.pacingDelta ?? null,
    w: card.cognitiveLoad ?? null,
    t: card.powerSuspense ?? null,
  });
