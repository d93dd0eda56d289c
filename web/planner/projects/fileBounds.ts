// How much a project file may hold. The bounds lie far above any honest
// project, so they refuse only a hostile or broken file before it can exhaust
// the script stack (every writer of the file's values recurses once per level
// of nesting) or keep the window busy for minutes (the board draws every
// slot, and opening writes every board).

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

const listLength = (value: unknown) => (Array.isArray(value) ? value.length : 0);

/**
 * Why a list of stored boards is over the bounds, or null when it is within
 * them. `slotFields` are the board's per-slot lists, `stackFields` those of
 * them that hold one list per slot; fields that are not lists are not
 * counted (the shape is checked elsewhere).
 */
export function boardsOverBounds(
  boards: readonly unknown[],
  slotFields: readonly string[],
  stackFields: ReadonlySet<string>,
): string | null {
  if (boards.length > maxBoards) return `more than ${maxBoards} boards`;
  let cards = 0;
  for (const board of boards) {
    if (typeof board !== "object" || board === null) continue;
    const fields = board as Record<string, unknown>;
    for (const name of slotFields) {
      const field = fields[name];
      if (!Array.isArray(field)) continue;
      if (field.length > maxSlotsPerBoard) return `${name} of a board has more than ${maxSlotsPerBoard} entries`;
      if (stackFields.has(name) && field.some((cell) => listLength(cell) > maxStackedCards)) {
        return `${name} of a board has a stack of more than ${maxStackedCards} entries`;
      }
    }
    cards += listLength(fields.slotIds);
    if (Array.isArray(fields.slotStacks)) for (const stack of fields.slotStacks) cards += listLength(stack);
  }
  return cards > maxProjectCards ? `more than ${maxProjectCards} slots and stacked cards` : null;
}
