// The prose of a card's note, as the manuscript, the compile and the word
// counts read it.

import { timeCraftCardId } from "../records/builtInCards";
import type { CardId } from "../records/cardIdentity";
import { parseTimeCraftNote } from "../records/codecs/timeCraftNote";

/** The prose of a stored note as the writer edits it: a Time Craft card's free notes, any other card's note. */
export function proseOfNote(cardId: CardId | undefined, note: string | null | undefined): string {
  if (cardId === timeCraftCardId) return parseTimeCraftNote(note).notes;
  return note ?? "";
}
