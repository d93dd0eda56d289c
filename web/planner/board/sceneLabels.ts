// The scene label a card shows on the board: its board position while
// filters are active, otherwise its position in its track followed by the
// track's letter, and none on a board without tracks.

import { isOrphanScenesTrack, type TrackSpan } from "./tracks";

const letters = ["", "b", "c", "d", "e", "f", "g", "h"];

/** A board has tracks when it has more than one group, or its first group is a titled track. */
export function boardHasTracks(groups: readonly Pick<TrackSpan, "chapterIdx">[]): boolean {
  return groups.length > 1 || (groups.length === 1 && groups[0].chapterIdx !== null);
}

/**
 * Each track's suffix, walking the tracks in drawing order: the titled ones
 * other than "Orphan Scenes" get none (the first), then "b" to "h", then
 * their ordinal number; untitled groups and "Orphan Scenes" get none.
 */
export function trackLetters<G extends TrackSpan>(ordered: readonly G[]): Map<G, string> {
  const result = new Map<G, string>();
  let titled = 0;
  for (const group of ordered) {
    if (group.title === null || isOrphanScenesTrack(group)) {
      result.set(group, "");
      continue;
    }
    result.set(group, titled < letters.length ? letters[titled] : String(titled + 1));
    titled++;
  }
  return result;
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

export interface SceneLabelInput {
  filterActive: boolean;
  hasTracks: boolean;
  /** The slot's index on the board. */
  slot: number;
  /** The slot's position within its track, from 0. */
  positionInTrack: number;
  letter: string;
}

export function sceneLabel({ filterActive, hasTracks, slot, positionInTrack, letter }: SceneLabelInput): string | null {
  if (filterActive) return twoDigits(slot + 1);
  if (!hasTracks) return null;
  return twoDigits(positionInTrack + 1) + letter;
}
