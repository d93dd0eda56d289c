/** The release notes of this version, in the order the notice lists them. */
export const WHATS_NEW: readonly string[] = [
  "Writing Reports. A new Reports hub that turns your project into pacing, character, plot thread, chapter, location, chronology, and progress insights, all computed from your own data.",
  "Writing Proof Records. An opt-in, on-device record of how and when you wrote and developed your book. Private, tamper-evident, and saved inside your project file.",
  "Arc Matrix. Every plant and payoff, story question, and reveal mapped across your scenes in one grid, with a jump straight to the beat you want.",
  "Glance View. A condensed book-spine overview to scan your whole structure at a glance.",
  "Character Engine improvements. Redesigned entries with dating and age, in-stack linking, and a cleaner canvas for building your characters.",
  "Global Filtering. Filter the whole board by character, location, status, act, colour, or arc.",
  "Notes updates. Search, multi-select filters, location tags, and a roomier editor across the notes system.",
];
