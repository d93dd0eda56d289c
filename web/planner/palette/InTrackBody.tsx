// "In Track": every library card on the board, with the scene it sits in.

import type { LibraryCardUse } from "../board/derivedLists";
import { cardCache } from "../model/cardCache";
import { LibraryTechniqueTile } from "./LibraryTechniqueTile";
import type { TileActions } from "./tileActions";
import { TileGrid } from "./TileGrid";

export function InTrackBody({ uses, actions }: { uses: readonly LibraryCardUse[]; actions: TileActions }) {
  const tiles = uses.flatMap((use) => {
    const card = cardCache.get(use.id);
    return card ? [{ card, sceneTitle: use.sceneTitle }] : [];
  });
  if (tiles.length === 0) return <p className="py-6 text-center text-sm text-muted">Add techniques to your arc to see them here.</p>;
  return (
    <TileGrid data-in-track-grid>
      {tiles.map(({ card, sceneTitle }) => (
        <LibraryTechniqueTile
          key={card.id}
          card={card}
          sceneTitle={sceneTitle}
          onOpen={actions.openCard}
          onAdd={actions.addCard}
          onDragStart={actions.dragCard}
          onDragOver={actions.dragOverCard}
        />
      ))}
    </TileGrid>
  );
}
