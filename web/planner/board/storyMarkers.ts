// New story markers and the colour they take: the one last chosen for a
// marker, kept in local storage across projects.

import type { StoryMarker } from "../records/boardRecord";
import { readText, writeText } from "../storage/localStore";
import { chapterPalette } from "../records/palettes";
import { lastMarkerColorKey } from "../storage/storageKeys";

const newMarkerLabel = "Day 1";

const sixDigitColor = /^#[0-9a-fA-F]{6}$/;

export function lastMarkerColor(): string {
  const stored = readText(lastMarkerColorKey);
  return stored !== null && sixDigitColor.test(stored) ? stored : chapterPalette[0];
}

/** Makes a colour the one new markers take; a storage failure keeps the old one. */
export function rememberMarkerColor(color: string): void {
  if (sixDigitColor.test(color)) writeText(lastMarkerColorKey, color);
}

/** A marker standing before slot `position`, labelled "Day 1". */
export function newStoryMarker(position: number, color: string = lastMarkerColor(), now: number = Date.now()): StoryMarker {
  return { id: `m-${now}-${Math.random().toString(36).slice(2)}`, label: newMarkerLabel, color, position };
}
