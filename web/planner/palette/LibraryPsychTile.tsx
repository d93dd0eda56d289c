// A psychology card among the favourites as a palette tile.

import { memo, type DragEvent } from "react";
import { cardHexColor } from "../records/cardColor";
import type { PsychCardSource } from "../records/cardRecord";
import { PaletteTile } from "./PaletteTile";
import { psychMeters } from "./tileMeters";

export const psychTint = "#0369a1";

export interface LibraryPsychTileProps {
  card: PsychCardSource;
  onOpen(card: PsychCardSource): void;
  onAdd(card: PsychCardSource): void;
  onRemove?(card: PsychCardSource): void;
  onDragStart(event: DragEvent, card: PsychCardSource): void;
}

export const LibraryPsychTile = memo(function LibraryPsychTile({ card, onOpen, onAdd, onRemove, onDragStart }: LibraryPsychTileProps) {
  return (
    <PaletteTile
      name={card.title}
      definition={card.definition ?? ""}
      number={card.cardNum ?? ""}
      category={card.lensName ?? ""}
      color={cardHexColor(card.lensColor) ?? psychTint}
      meters={psychMeters(card)}
      data={{ "data-psych-tile": card.id }}
      onOpen={() => onOpen(card)}
      onAdd={() => onAdd(card)}
      onRemove={onRemove && (() => onRemove(card))}
      onDragStart={(event) => onDragStart(event, card)}
    />
  );
});
