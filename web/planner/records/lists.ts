// List helpers for lists as long as a project makes them. Spreading a list
// into a call's arguments (Math.max(...values), list.push(...more)) puts
// every element on the script stack, and a long enough list overflows it.

/** The largest of the values, or `floor` when none is larger. */
export function largest(values: Iterable<number>, floor = -Infinity): number {
  let most = floor;
  for (const value of values) if (value > most) most = value;
  return most;
}

/** The smallest of the values, or `ceiling` when none is smaller. */
export function smallest(values: Iterable<number>, ceiling = Infinity): number {
  let least = ceiling;
  for (const value of values) if (value < least) least = value;
  return least;
}

/** Appends the items to the list in place. */
export function appendAll<T>(list: T[], items: Iterable<T>): T[] {
  for (const item of items) list.push(item);
  return list;
}
