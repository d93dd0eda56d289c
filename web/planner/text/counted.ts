// A count beside its noun: one scene, two scenes. Every text that puts a
// number before a noun takes the noun from here, so no count reads "1 scenes".

/** The noun for the count: the singular for exactly one, else the plural (`one` + "s" unless given). */
export function nounFor(count: number, one: string, many = `${one}s`): string {
  return count === 1 ? one : many;
}

/** The count and its noun, "1 scene" or "3 scenes"; `shown` is the count as written when it is formatted. */
export function counted(count: number, one: string, many = `${one}s`, shown = String(count)): string {
  return `${shown} ${nounFor(count, one, many)}`;
}
