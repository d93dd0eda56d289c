// What the page asks the spelling worker.

export type SpellLanguage = "en_GB" | "en_US";

export type SpellRequest =
  | { op: "load"; language: SpellLanguage }
  | { op: "check"; language: SpellLanguage; words: string[] }
  | { op: "suggest"; language: SpellLanguage; word: string }
  | { op: "add"; words: string[] };
