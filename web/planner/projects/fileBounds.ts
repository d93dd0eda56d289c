// How much a project may hold. The bounds lie far above any honest project,
// so they refuse only a hostile or broken file before it can exhaust the
// script stack (every writer of the file's values recurses once per level of
// nesting) or keep the window busy for minutes (the board draws every slot,
// and opening writes every board). The open check holds a file to them, and
// every other way a project comes in (imports, examples, starters, templates,
// merge, the dashboard) holds what it would make to the same bounds, so that
// the program never saves a file it would then refuse to open.

import type { Board } from "../records/boardRecord";
import { boardSchema } from "../records/boardSchema";

/** Objects and lists inside one another; a saved project nests fewer than ten deep. */
export const maxNesting = 64;
/** Boards of one project; a long series keeps one per book or thread. */
export const maxBoards = 500;
/** Slots of one board, also the length of each of its per-slot lists; a long series plans thousands. */
export const maxSlotsPerBoard = 20_000;
/** Cards stacked under one slot's card, also the length of each per-stack list of a slot. */
export const maxStackedCards = 500;
/** Slots and stacked cards over all boards of one project. */
export const maxProjectCards = 100_000;

/** Bytes of one project file; a project with hundreds of photos takes a few dozen megabytes. */
export const maxProjectFileBytes = 64 * 1024 * 1024;
const megabytes = (bytes: number) => `${bytes / (1024 * 1024)} MB`;
export const projectFileTooLargeMessage = `This project file is larger than ${megabytes(maxProjectFileBytes)}, more than Quillarc can open.`;
export const copyTooLargeMessage = `This file is larger than ${megabytes(maxProjectFileBytes)}, more than a merge can take.`;

const schemaFields = Object.values(boardSchema);
/** Every list a stored board holds: the per-slot and per-stack fields of the schema, and the guide curve. */
export const boardListFields: readonly string[] = [
  "guideCurve",
  ...schemaFields.filter((s) => s.kind !== "board").map((s) => s.stored),
];
/** The lists among them that hold one list per slot. */
export const boardStackFields: ReadonlySet<string> = new Set(schemaFields.filter((s) => s.kind === "stack").map((s) => s.stored));

/** Whether a value nests objects and lists deeper than `limit`, the value itself being the first level; walked without recursion. */
export function nestsDeeperThan(value: unknown, limit: number): boolean {
  const pending: [unknown, number][] = [[value, 1]];
  for (let next = pending.pop(); next !== undefined; next = pending.pop()) {
    const [item, depth] = next;
    if (typeof item !== "object" || item === null) continue;
    if (depth > limit) return true;
    for (const child of Object.values(item)) if (typeof child === "object" && child !== null) pending.push([child, depth + 1]);
  }
  return false;
}

/**
 * Whether a value that a project file keeps at `level` (the file itself is
 * the first level, a record such as `charProfiles` the second) stays within
 * the nesting bound.
 */
export function fitsInFileAt(value: unknown, level: number): boolean {
  return !nestsDeeperThan(value, maxNesting - level + 1);
}

/** A bound a project would pass: in the writer's words, and the field it was found in, for the log. */
export interface BoundsBreach {
  bound: string;
  field: string | null;
}

const count = (n: number) => n.toLocaleString("en-US");

export const nestingBreach: BoundsBreach = { bound: `records nested more than ${maxNesting} levels deep`, field: null };

const listLength = (value: unknown) => (Array.isArray(value) ? value.length : 0);

/**
 * The bound a list of stored boards passes, or null when they are within
 * every bound. Fields that are not lists are not counted (the shape is
 * checked elsewhere).
 */
export function boardsOverBounds(boards: readonly unknown[]): BoundsBreach | null {
  if (boards.length > maxBoards) return { bound: `more than ${count(maxBoards)} boards`, field: null };
  let cards = 0;
  for (const board of boards) {
    if (typeof board !== "object" || board === null) continue;
    const fields = board as Record<string, unknown>;
    for (const name of boardListFields) {
      const field = fields[name];
      if (!Array.isArray(field)) continue;
      if (field.length > maxSlotsPerBoard) return { bound: `a board of more than ${count(maxSlotsPerBoard)} slots`, field: name };
      if (boardStackFields.has(name) && field.some((cell) => listLength(cell) > maxStackedCards)) {
        return { bound: `a slot with more than ${count(maxStackedCards)} stacked cards`, field: name };
      }
    }
    cards += listLength(fields.slotIds);
    if (Array.isArray(fields.slotStacks)) for (const stack of fields.slotStacks) cards += listLength(stack);
  }
  return cards > maxProjectCards
    ? { bound: `more than ${count(maxProjectCards)} slots and stacked cards in all`, field: null }
    : null;
}

/** What the writer is told when something would take the project past a bound. */
function tooLargeMessage(breach: BoundsBreach): string {
  return `This would make ${breach.bound}, more than a project can hold, so nothing was changed.`;
}

/**
 * The writer's message when the boards a project would have are over a
 * bound, or null when they are within every bound; `what` names the way
 * they came, for the log.
 */
export function boardsTooLarge(boards: readonly Board[], what: string): string | null {
  const breach = boardsOverBounds(boards);
  if (breach === null) return null;
  console.warn(`Refused ${what}: ${breach.field ? `${breach.field}: ` : ""}${breach.bound}`);
  return tooLargeMessage(breach);
}
