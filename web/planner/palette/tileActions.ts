// What the palette's tiles do: open the card's detail, add it to the active
// track (fetching the full technique first when the cached card has no
// pacing), and start its drag; a technique tile dragged over another
// reorders the favourites.

import type { DragEvent } from "react";
import { cardCache, fetchTechnique } from "../store/cardCache";
import { openCardDetail } from "../store/cardDetail";
import { cardKind, psychCardBoardId } from "../records/cardIdentity";
import { psychCardToCard, type PsychCardSource, type TechniqueCard } from "../records/cardRecord";
import type { PaletteDrag } from "./paletteDrag";

export interface TileActions {
  openCard(card: TechniqueCard): void;
  addCard(card: TechniqueCard): void;
  dragCard(event: DragEvent, card: TechniqueCard): void;
  dragOverCard(event: DragEvent, card: TechniqueCard): void;
  openPsych(card: PsychCardSource): void;
  addPsych(card: PsychCardSource): void;
  dragPsych(event: DragEvent, card: PsychCardSource): void;
}

/** The cached card, or the full technique when the cached one lacks its pacing and the service gives it. */
export async function cardToAdd(card: TechniqueCard): Promise<TechniqueCard> {
  const cached = cardCache.get(card.id) ?? card;
  if (cached.pacingDelta !== null || cardKind(card.id) !== "technique") return cached;
  try {
    return await fetchTechnique(card.id);
  } catch {
    return cached;
  }
}

export function tileActions(
  drag: PaletteDrag,
  addCardToActiveTrack: (card: TechniqueCard) => void,
  moveFavourite: (target: number) => void,
): TileActions {
  return {
    openCard: (card) => void openCardDetail(card.id),
    addCard: (card) => void cardToAdd(card).then(addCardToActiveTrack),
    dragCard: (event, card) => drag.startFavouriteDrag(event, card),
    dragOverCard: (event, card) => {
      if (drag.draggedFavourite() === null) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "move";
      moveFavourite(card.id);
    },
    openPsych: (card) => void openCardDetail(psychCardBoardId(card.id)),
    addPsych: (card) => addCardToActiveTrack(psychCardToCard(card)),
    dragPsych: (event, card) => drag.startLibraryCardDrag(event, psychCardToCard(card)),
  };
}
