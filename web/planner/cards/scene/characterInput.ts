// The characters field of a card: what a typed name adds and what a chip removes.

/** The typed text as a name: trimmed, trailing commas removed. */
function cleanCharacterName(typed: string): string {
  return typed.trim().replace(/,+$/, "").trim();
}

/** The slot's own characters with the typed name added, or `null` when it adds nothing. */
export function withCharacter(typed: string, own: readonly string[], scene: readonly string[]): string[] | null {
  const name = cleanCharacterName(typed);
  if (!name || scene.includes(name) || own.includes(name)) return null;
  return [...own, name];
}

/** The names of `allChars` containing the typed text, in any case, not yet in the scene. */
export function characterSuggestions(typed: string, allChars: readonly string[], scene: readonly string[]): string[] {
  const needle = typed.trim().toLowerCase();
  if (!needle) return [];
  return allChars.filter((name) => name.toLowerCase().includes(needle) && !scene.includes(name));
}
