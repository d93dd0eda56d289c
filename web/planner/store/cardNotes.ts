// The notes of a card whose note the beat writer cannot take (a Note/List
// card's note is its list): its note button opens the card's newest open
// note in the notes panel, or makes the card's first note there. The page
// provides it; without it the button does nothing.

import { createContext, useContext } from "react";

interface CardNoteBeat {
  slotIdx: number;
  /** The stack position; null for the slot's primary card. */
  stackIdx: number | null;
  cardUid: string | null;
}

export interface CardNotes {
  openCardNotes(beat: CardNoteBeat): void;
}

export const CardNotesContext = createContext<CardNotes | null>(null);

export function useCardNotes(): CardNotes | null {
  return useContext(CardNotesContext);
}
