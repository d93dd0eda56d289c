// What the palette needs of the page's drag: the starts of its cards' drags,
// the payload its favourites grid takes, the favourite being dragged, and
// word of every drag's end.

import type { DragEvent } from "react";
import type { DragPayload } from "../board/drops";
import type { TechniqueCard } from "../records/cardRecord";

export interface PaletteDrag {
  startSearchResultDrag(event: DragEvent, card: TechniqueCard): void;
  startFavouriteDrag(event: DragEvent, card: TechniqueCard): void;
  startLibraryCardDrag(event: DragEvent, card: TechniqueCard): void;
  /** True once for a click on a search result or tool card right after its drag: that click is ignored. */
  takeClickAfterDrag(): boolean;
  payload(): DragPayload | null;
  draggedFavourite(): number | null;
  onDragEnd(listener: (favourite: number | null) => void): () => void;
}
