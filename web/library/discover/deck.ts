// The study deck: the techniques not yet studied, in a shuffled order, and
// the seen set kept in local storage across visits.

export const seenKey = "pv-seen";

export type DeckStage = "All" | "Development" | "Structure" | "Refining" | "Polishing";
export const deckStages: readonly DeckStage[] = ["All", "Development", "Structure", "Refining", "Polishing"];

export interface DeckEntry {
  id: number;
  storyStage: string;
}

export function readSeen(): Set<number> {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(seenKey) ?? "[]");
    return new Set(Array.isArray(stored) ? stored.filter((id): id is number => Number.isInteger(id)) : []);
  } catch {
    return new Set();
  }
}

export function writeSeen(seen: ReadonlySet<number>): void {
  try {
    localStorage.setItem(seenKey, JSON.stringify([...seen]));
  } catch {
    // A full or refused storage only forgets what was studied.
  }
}

/** A uniform Fisher–Yates shuffle; `random` gives numbers in [0, 1). */
export function shuffle<T>(items: readonly T[], random: () => number = Math.random): T[] {
  const out = [...items];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

export function buildDeck(entries: readonly DeckEntry[], seen: ReadonlySet<number>, stage: DeckStage, random?: () => number): number[] {
  return shuffle(
    entries.filter((e) => !seen.has(e.id) && (stage === "All" || e.storyStage === stage)).map((e) => e.id),
    random,
  );
}

/** A touch that moved more than 55 pixels across, and more across than down: -1 for left, 1 for right, else 0. */
export function swipeDirection(dx: number, dy: number): -1 | 0 | 1 {
  if (Math.abs(dx) <= 55 || Math.abs(dx) <= Math.abs(dy)) return 0;
  return dx < 0 ? -1 : 1;
}
