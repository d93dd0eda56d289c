// Lists the board derives from its slots: characters and locations per slot
// and across the project, chapter and act names, and the library cards in use.

import type { Board } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import { cardKind, type CardId } from "../records/cardIdentity";
import { lastAnswer } from "./lastAnswer";

const distinct = <T>(values: Iterable<T>): T[] => [...new Set(values)];
// Other boards come as stored records, so every level is checked.
const listOf = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);
const isName = (value: unknown): value is string => typeof value === "string" && value !== "";
const names = (list: unknown): string[] => listOf(list).filter(isName);
const sorted = (values: Iterable<string>) => distinct(values).sort((a, b) => a.localeCompare(b));

// The per-slot lists below are read a slot at a time, for the cards drawn, and
// allocate only for the slots whose stacks hold names.

/** Adds the names of a stored list to `into`. */
function addNames(into: Set<string>, list: unknown): void {
  if (!Array.isArray(list)) return;
  for (const name of list) if (isName(name)) into.add(name);
}

/** Adds the names of every list of a per-slot array (`depth` 2: of every list of every cell) to `into`. */
function addAllNames(into: Set<string>, lists: unknown, depth: 1 | 2): void {
  if (!Array.isArray(lists)) return;
  for (const list of lists) {
    if (depth === 1) addNames(into, list);
    else if (Array.isArray(list)) for (const inner of list) addNames(into, inner);
  }
}

/** A slot's characters, joined (distinct) with those of its stacked cards when any of them has some. */
export function sceneCharsAt(state: Pick<BoardState, "slotChars" | "stackChars">, i: number): readonly string[] | null {
  const own = state.slotChars[i] ?? null;
  const cell = state.stackChars[i];
  if (!Array.isArray(cell) || cell.length === 0) return own;
  const stacked = new Set<string>();
  addAllNames(stacked, cell, 1);
  if (stacked.size === 0) return own;
  const joined = new Set<string>();
  addNames(joined, own);
  for (const name of stacked) joined.add(name);
  return [...joined];
}

/** A slot's distinct locations with its stacked cards', or null when there are none. */
export function sceneLocationsAt(state: Pick<BoardState, "slotLocations" | "stackLocations">, i: number): string[] | null {
  const own = state.slotLocations[i];
  const cell = state.stackLocations[i];
  if (!Array.isArray(cell) || cell.length === 0) return isName(own) ? [own] : null;
  const all = new Set<string>();
  if (isName(own)) all.add(own);
  addNames(all, cell);
  return all.size > 0 ? [...all] : null;
}

/** Per slot: `sceneCharsAt` for the first `length` slots. */
export function sceneCharsWithStacks(
  state: Pick<BoardState, "slotChars" | "stackChars">,
  length: number,
): (readonly string[] | null)[] {
  return Array.from({ length }, (_, i) => sceneCharsAt(state, i));
}

function addBoardChars(into: Set<string>, slotChars: unknown, stackChars: unknown): void {
  addAllNames(into, slotChars, 1);
  addAllNames(into, stackChars, 2);
}

function addBoardLocations(into: Set<string>, slotLocations: unknown, stackLocations: unknown): void {
  addNames(into, slotLocations);
  addAllNames(into, stackLocations, 1);
}

/** The other boards of the project, as records. */
const others = (planners: readonly Board[], activeId: string | null) => planners.filter((b) => b.id !== activeId);

/** Every character of the active board, the extra characters and every other board; distinct and sorted. */
export function allChars(
  state: Pick<BoardState, "slotChars" | "stackChars">,
  extraChars: readonly string[],
  planners: readonly Board[],
  activeId: string | null,
): string[] {
  // Many panels ask on every board change, most of which (titles, notes) leave the characters as they were.
  const chars = lastAllChars([state.slotChars, state.stackChars, extraChars, planners, activeId], () => {
    const chars = new Set<string>();
    addBoardChars(chars, state.slotChars, state.stackChars);
    addNames(chars, extraChars);
    for (const board of others(planners, activeId)) addBoardChars(chars, board.sceneChars, board.stackChars);
    return sorted(chars);
  });
  // Callers own the list they are given.
  return [...chars];
}

const lastAllChars = lastAnswer<readonly string[]>();
const lastAllLocations = lastAnswer<readonly string[]>();

/** The characters of the user's pill order that exist, in that order, then the rest. */
export function orderedChars(all: readonly string[], pillOrder: readonly string[]): string[] {
  const known = new Set(all);
  const first = distinct(pillOrder.filter((name) => known.has(name)));
  return [...first, ...all.filter((name) => !first.includes(name))];
}

export function allLocationNames(
  state: Pick<BoardState, "slotLocations" | "stackLocations">,
  extraLocations: readonly string[],
  planners: readonly Board[],
  activeId: string | null,
): string[] {
  const locations = lastAllLocations([state.slotLocations, state.stackLocations, extraLocations, planners, activeId], () => {
    const locations = new Set<string>();
    addBoardLocations(locations, state.slotLocations, state.stackLocations);
    addNames(locations, extraLocations);
    for (const board of others(planners, activeId)) addBoardLocations(locations, board.slotLocations, board.stackLocations);
    return sorted(locations);
  });
  return [...locations];
}

/** The distinct slot chapter tags in slot order; with a chapter order, that order followed by the tags it lacks. */
export function allChapterNames(state: Pick<BoardState, "slotChapterTags" | "chapterOrder">): string[] {
  const tags = distinct(names(state.slotChapterTags));
  if (state.chapterOrder.length === 0) return tags;
  const order = distinct(names(state.chapterOrder));
  return [...order, ...tags.filter((tag) => !order.includes(tag))];
}

/** Every slot and stack chapter tag, repeats included. */
function chapterTagNames(state: Pick<BoardState, "slotChapterTags" | "stackChapterTags">): string[] {
  return [...names(state.slotChapterTags), ...state.stackChapterTags.flatMap((cell) => names(cell))];
}

export function usedChapterTagNames(state: Pick<BoardState, "slotChapterTags" | "stackChapterTags">): string[] {
  return distinct(chapterTagNames(state));
}

/** The board's act labels followed by the slots' act tags, distinct, in first-seen order. */
export function actOptions(state: Pick<BoardState, "actLabels" | "slotActTags">): string[] {
  return distinct([...names(state.actLabels), ...names(state.slotActTags)]);
}

export interface LibraryCardPlace {
  id: CardId;
  /** The slot the card first sits in. */
  slot: number;
}

/**
 * Technique and psychology cards on the board, each once, primary and stacked
 * cards in slot order. It reads only the cards, so an edit of a title or a
 * note leaves its answer as it was.
 */
export function placedLibraryCards(state: Pick<BoardState, "slots" | "stackSlots">): LibraryCardPlace[] {
  const places = new Map<CardId, LibraryCardPlace>();
  const take = (id: CardId, slot: number) => {
    const kind = cardKind(id);
    if ((kind === "technique" || kind === "psychology") && !places.has(id)) places.set(id, { id, slot });
  };
  const count = Math.max(state.slots.length, state.stackSlots.length);
  for (let i = 0; i < count; i++) {
    const card = state.slots[i];
    if (card) take(card.id, i);
    for (const stacked of state.stackSlots[i] ?? []) if (stacked) take(stacked.id, i);
  }
  return [...places.values()];
}
