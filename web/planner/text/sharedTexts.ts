// Texts parsed from a stored copy are strings of their own even where they
// equal texts the board already holds, so a long book's revision history
// read back would hold every note a second time. Putting the board's own
// string in place of an equal one leaves a single copy of each.

type TextList = (string | null)[];

/**
 * Replaces, in place, each text of each list that equals the one at the same
 * place in the list before it (or, for the first, in `current`) or in
 * `current` with that string.
 */
export function shareTexts(lists: readonly TextList[], current: readonly (string | null)[]): void {
  let before: readonly (string | null)[] = current;
  for (const list of lists) {
    if (!Array.isArray(list)) continue;
    for (let i = 0; i < list.length; i++) {
      const text = list[i];
      if (typeof text !== "string") continue;
      if (text === before[i]) list[i] = before[i];
      else if (text === current[i]) list[i] = current[i];
    }
    before = list;
  }
}
