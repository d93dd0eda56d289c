// Sense densities per slot for the story wave: the share of each sense's
// words in the slot's prose, normalised by the board's highest share.

import type { BoardState } from "../records/boardSchema";
import { senseKinds, type SenseKind } from "../records/palettes";
import { htmlToText } from "../text/noteText";
import { countWords } from "../text/wordCount";
import { largest } from "../records/lists";

/** Per sense, one value per display slot between 0 and 1, or null. */
export type SenseData = Readonly<Record<SenseKind, readonly (number | null)[]>>;

/** The sensory-analysis count: words of the text that match the sense. */
export type SenseWordCounter = (text: string, sense: SenseKind) => number;

/** Fewer words than this give no reading. */
const minimumSenseWords = 25;

/** The slot's note (or its synopsis when the note is empty) and every stacked note. */
function slotNotes(state: Pick<BoardState, "slotNotes" | "slotSynopses" | "stackNotes">, i: number): string[] {
  const own = state.slotNotes[i] || state.slotSynopses[i] || "";
  return [own, ...(state.stackNotes[i] ?? [])].filter((note): note is string => !!note);
}

export function senseData(
  state: Pick<BoardState, "slotNotes" | "slotSynopses" | "stackNotes">,
  length: number,
  countSenseWords: SenseWordCounter,
): SenseData {
  const shares = Array.from({ length }, (_, i) => {
    const notes = slotNotes(state, i);
    const words = notes.reduce((sum, note) => sum + countWords(note), 0);
    if (words < minimumSenseWords) return null;
    const text = notes.map((note) => htmlToText(note)).join("\n");
    return Object.fromEntries(senseKinds.map(({ key }) => [key, countSenseWords(text, key) / words])) as Record<
      SenseKind,
      number
    >;
  });
  const data = {} as Record<SenseKind, (number | null)[]>;
  for (const { key } of senseKinds) {
    const max = largest(shares.map((share) => share?.[key] ?? 0), 0);
    data[key] = shares.map((share) => (share === null || max === 0 ? null : share[key] / max));
  }
  return data;
}
