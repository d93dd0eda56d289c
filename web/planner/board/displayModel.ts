// What the board draws: its display length and the page arrays padded with
// null (or cut) to it. A board without track titles always shows at least 12
// slots and keeps a spare empty slot after its last used one; a board with
// titles shows exactly its slots.

import type { BoardState } from "../records/boardSchema";
import type { PlacedCard } from "../records/cardIdentity";
import { mapLegacyStage } from "../records/codecs/writingStages";
import { lastAnswer } from "./lastAnswer";

type Slots<T> = readonly (T | null)[];
type Stacks<T> = readonly (readonly (T | null)[] | null)[];

const minimumDisplaySlots = 12;

export function displayLength(state: Pick<BoardState, "slots" | "chapterTitles" | "slotTitles">): number {
  const { slots, chapterTitles, slotTitles } = state;
  if (slots.length === 0) return 0;
  if (chapterTitles.some((title) => title !== null && title !== undefined)) return slots.length;
  const filled = slots.filter((card) => card !== null).length;
  const wanted = Math.max(minimumDisplaySlots, filled + 2);
  if (slots.length < wanted) return wanted;
  let lastUsed = -1;
  for (let i = 0; i < slots.length; i++) if (slots[i] !== null || slotTitles[i]) lastUsed = i;
  return Math.max(minimumDisplaySlots, lastUsed + 2);
}

/** The array padded with `fill` and cut to `length`; the same array when it already fits. */
export function fitToLength<T, F = null>(array: readonly T[], length: number, fill: F = null as F): readonly (T | F)[] {
  if (array.length === length) return array;
  if (array.length > length) return array.slice(0, length);
  return [...array, ...Array.from({ length: length - array.length }, () => fill)];
}

export interface DisplayModel {
  length: number;
  displaySlots: Slots<PlacedCard>;
  displaySlotNotes: Slots<string>;
  displaySlotTitles: Slots<string>;
  displaySlotLocations: Slots<string>;
  displayStatuses: Slots<string>;
  displayStackSlots: Stacks<PlacedCard>;
  displayStackTitles: Stacks<string>;
  displayStackNotes: Stacks<string>;
  displayStackChars: Stacks<readonly string[]>;
  displayStackColors: Stacks<string>;
  displayStackLocations: Stacks<string>;
  displayStackStatuses: Stacks<string>;
  nonNullMask: readonly boolean[];
}

const models = new WeakMap<BoardState, DisplayModel>();
// The mapped arrays are kept while their sources stay, from one board state to the next.
const lastStatuses = lastAnswer<Slots<string>>();
const lastStackStatuses = lastAnswer<Stacks<string>>();
const lastMask = lastAnswer<readonly boolean[]>();

/** The display arrays of a board state; states are immutable, so each is built once. */
export function displayModel(state: BoardState): DisplayModel {
  const known = models.get(state);
  if (known) return known;
  const length = displayLength(state);
  const fit = <T>(array: readonly T[]) => fitToLength(array, length);
  const displaySlots = fit(state.slots);
  const model: DisplayModel = {
    length,
    displaySlots,
    displaySlotNotes: fit(state.slotNotes),
    displaySlotTitles: fit(state.slotTitles),
    displaySlotLocations: fit(state.slotLocations),
    displayStatuses: lastStatuses([length, state.statuses], () => fit(state.statuses).map((status) => mapLegacyStage(status))),
    displayStackSlots: fit(state.stackSlots),
    displayStackTitles: fit(state.stackTitles),
    displayStackNotes: fit(state.stackNotes),
    displayStackChars: fit(state.stackChars),
    displayStackColors: fit(state.stackColors),
    displayStackLocations: fit(state.stackLocations),
    displayStackStatuses: lastStackStatuses([length, state.stackStatuses], () =>
      fit(state.stackStatuses).map((cell) => (cell ? cell.map((s) => mapLegacyStage(s)) : null)),
    ),
    nonNullMask: lastMask([length, state.slots], () => displaySlots.map((card) => card !== null)),
  };
  models.set(state, model);
  return model;
}
