// The prose of a card's note, as the manuscript, the compile and the word
// counts read it.

import { timeCraftCardId } from "../model/builtInCards";
import type { CardId } from "../model/cardIdentity";
import { parseTimeCraftNote } from "../model/codecs/timeCraftNote";

/** The prose of a stored note as the writer edits it: a Time Craft card's free notes, any other card's note. */
export function proseOfNote(cardId: CardId | undefined, note: string | null | undefined): string {
  if (cardId === timeCraftCardId) return parseTimeCraftNote(note).notes;
  return note ?? "";
}
