// What the page asks the spelling worker.

export type SpellLanguage = "en_GB" | "en_US";

export type SpellRequest =
  /** `base` is the address of the dictionaries folder, which a worker cannot resolve from its own. */
  | { op: "load"; language: SpellLanguage; base: string }
  | { op: "check"; language: SpellLanguage; words: string[] }
  | { op: "suggest"; language: SpellLanguage; word: string }
  | { op: "add"; words: string[] };
