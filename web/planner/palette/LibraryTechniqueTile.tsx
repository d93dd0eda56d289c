// A technique card (or a card converted from a psychology card) as a palette
// tile; drawn again only when its card or scene changes.

import { memo, type DragEvent } from "react";
import type { TechniqueCard } from "../records/cardRecord";
import { PaletteTile } from "./PaletteTile";
import { techniqueMeters } from "./tileMeters";

const techniqueTint = "#94a3b8";

export interface LibraryTechniqueTileProps {
  card: TechniqueCard;
  /** The title of the scene the card sits in. */
  sceneTitle?: string | null;
  onOpen(card: TechniqueCard): void;
  onAdd(card: TechniqueCard): void;
  onRemove?(card: TechniqueCard): void;
  onDragStart(event: DragEvent, card: TechniqueCard): void;
  onDragOver?(event: DragEvent, card: TechniqueCard): void;
}

export const LibraryTechniqueTile = memo(function LibraryTechniqueTile({ card, sceneTitle, onOpen, onAdd, onRemove, onDragStart, onDragOver }: LibraryTechniqueTileProps) {
  return (
    <PaletteTile
      name={card.name}
      definition={card.definition}
      number={card.techniqueNumber}
      category={card.categoryName}
      color={card.lensColor ?? techniqueTint}
      meters={techniqueMeters(card)}
      note={sceneTitle ? `↳ ${sceneTitle}` : undefined}
      data={{ "data-technique-tile": card.id }}
      onOpen={() => onOpen(card)}
      onAdd={() => onAdd(card)}
      onRemove={onRemove && (() => onRemove(card))}
      onDragStart={(event) => onDragStart(event, card)}
      onDragOver={onDragOver && ((event) => onDragOver(event, card))}
    />
  );
});
