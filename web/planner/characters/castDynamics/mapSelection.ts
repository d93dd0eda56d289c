// What a click on a character does on the Character Map, in each of its
// three modes.

const linkLimit = 10;

/** Outside link and editing modes: one, then a pair; a third click starts over; the only one clicked again clears. */
export function clickToSelect(selected: readonly string[], name: string): string[] {
  if (selected.length === 0) return [name];
  if (selected.length === 1) return selected[0] === name ? [] : [selected[0], name];
  return [name];
}

/** Link mode: a click adds or removes a character, up to ten. */
export function clickToLink(selected: readonly string[], name: string): string[] {
  if (selected.includes(name)) return selected.filter((n) => n !== name);
  return selected.length < linkLimit ? [...selected, name] : [...selected];
}

/** Editing a relationship: a click adds or removes a member, and at least two stay. */
export function clickToEdit(members: readonly string[], name: string): string[] {
  if (!members.includes(name)) return [...members, name];
  return members.length > 2 ? members.filter((n) => n !== name) : [...members];
}
