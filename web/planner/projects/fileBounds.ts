// How much a project file may hold. The bounds lie far above any honest
// project, so they refuse only a hostile or broken file before it can exhaust
// the script stack (every writer of the file's values recurses once per level
// of nesting).

/** Objects and lists inside one another; a saved project nests fewer than ten deep. */
export const maxNesting = 64;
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
