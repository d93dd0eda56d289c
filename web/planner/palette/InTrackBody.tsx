// "In Track": every library card on the board, with the scene it sits in.

import { memo } from "react";
import type { LibraryCardPlace } from "../board/derivedLists";
import { cardCache } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { LibraryTechniqueTile } from "./LibraryTechniqueTile";
import type { TileActions } from "./tileActions";
import { TileGrid } from "./TileGrid";

/** A tile that reads only its own scene's title, so a title typed elsewhere draws nothing here. */
const InTrackTile = memo(function InTrackTile({ store, card, slot, actions }: { store: PlannerStoreHandle; card: TechniqueCard; slot: number; actions: TileActions }) {
  const sceneTitle = usePlannerState((s) => s.board.slotTitles[slot] ?? null, store);
  return (
    <LibraryTechniqueTile
      card={card}
      sceneTitle={sceneTitle}
      onOpen={actions.openCard}
      onAdd={actions.addCard}
      onDragStart={actions.dragCard}
      onDragOver={actions.dragOverCard}
    />
  );
});

export function InTrackBody({ store, places, actions }: { store: PlannerStoreHandle; places: readonly LibraryCardPlace[]; actions: TileActions }) {
  const tiles = places.flatMap((place) => {
    const card = cardCache.get(place.id);
    return card ? [{ card, slot: place.slot }] : [];
  });
  if (tiles.length === 0) return <p className="py-6 text-center text-sm text-muted">Add techniques to your arc to see them here.</p>;
  return (
    <TileGrid data-in-track-grid>
      {tiles.map(({ card, slot }) => (
        <InTrackTile key={card.id} store={store} card={card} slot={slot} actions={actions} />
      ))}
    </TileGrid>
  );
}
