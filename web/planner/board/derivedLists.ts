// Lists the board derives from its slots: characters and locations per slot
// and across the project, chapter and act names, and the library cards in use.

import type { Board } from "../model/boardRecord";
import type { BoardState } from "../model/boardSchema";
import { cardKind, type CardId } from "../model/cardIdentity";

const distinct = <T>(values: Iterable<T>): T[] => [...new Set(values)];
// Other boards come as stored records, so every level is checked.
const listOf = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);
const names = (list: unknown): string[] =>
  listOf(list).filter((name): name is string => typeof name === "string" && name !== "");
const sorted = (values: Iterable<string>) => distinct(values).sort((a, b) => a.localeCompare(b));

/** Per slot: its characters, joined (distinct) with those of its stacked cards when any of them has some. */
export function sceneCharsWithStacks(
  state: Pick<BoardState, "slotChars" | "stackChars">,
  length: number,
): (readonly string[] | null)[] {
  return Array.from({ length }, (_, i) => {
    const own = state.slotChars[i] ?? null;
    const stacked = listOf(state.stackChars[i]).flatMap((chars) => names(chars));
    if (stacked.length === 0) return own;
    return distinct([...names(own), ...stacked]);
  });
}

/** Per slot: the distinct locations of the slot and its stacked cards, or null when there are none. */
export function sceneLocationsWithStacks(
  state: Pick<BoardState, "slotLocations" | "stackLocations">,
  length: number,
): (string[] | null)[] {
  return Array.from({ length }, (_, i) => {
    const all = distinct(names([state.slotLocations[i], ...listOf(state.stackLocations[i])]));
    return all.length > 0 ? all : null;
  });
}

function boardChars(slotChars: unknown, stackChars: unknown): string[] {
  const fromSlots = listOf(slotChars).flatMap((chars) => names(chars));
  const fromStacks = listOf(stackChars).flatMap((cell) => listOf(cell).flatMap((chars) => names(chars)));
  return [...fromSlots, ...fromStacks];
}

function boardLocations(slotLocations: unknown, stackLocations: unknown): string[] {
  return [...names(slotLocations), ...listOf(stackLocations).flatMap((cell) => names(cell))];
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
  const inputs = [state.slotChars, state.stackChars, extraChars, planners, activeId] as const;
  if (lastAllChars && inputs.every((input, i) => input === lastAllChars!.inputs[i])) return [...lastAllChars.chars];
  const chars = sorted([
    ...boardChars(state.slotChars, state.stackChars),
    ...names(extraChars),
    ...others(planners, activeId).flatMap((b) => boardChars(b.sceneChars, b.stackChars)),
  ]);
  lastAllChars = { inputs, chars };
  return [...chars];
}

let lastAllChars: { inputs: readonly unknown[]; chars: readonly string[] } | null = null;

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
  return sorted([
    ...boardLocations(state.slotLocations, state.stackLocations),
    ...names(extraLocations),
    ...others(planners, activeId).flatMap((b) => boardLocations(b.slotLocations, b.stackLocations)),
  ]);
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

export interface LibraryCardUse {
  id: CardId;
  /** The title of the slot the card first sits in. */
  sceneTitle: string | null;
}

/** Technique and psychology cards on the board, each once, primary and stacked cards in slot order. */
export function usedLibraryCards(state: Pick<BoardState, "slots" | "stackSlots" | "slotTitles">): LibraryCardUse[] {
  const uses = new Map<CardId, LibraryCardUse>();
  const take = (id: CardId, slot: number) => {
    const kind = cardKind(id);
    if ((kind === "technique" || kind === "psychology") && !uses.has(id)) {
      uses.set(id, { id, sceneTitle: state.slotTitles[slot] ?? null });
    }
  };
  const count = Math.max(state.slots.length, state.stackSlots.length);
  for (let i = 0; i < count; i++) {
    const card = state.slots[i];
    if (card) take(card.id, i);
    for (const stacked of state.stackSlots[i] ?? []) if (stacked) take(stacked.id, i);
  }
  return [...uses.values()];
}
