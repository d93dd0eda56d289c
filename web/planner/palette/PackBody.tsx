// An open starter pack: its cards as tiles once they have loaded.

import type { StarterPack, StarterPackView } from "../store/starterPacks";
import { LibraryTechniqueTile } from "./LibraryTechniqueTile";
import { PaletteLink } from "./PaletteLink";
import type { TileActions } from "./tileActions";
import { TileGrid } from "./TileGrid";

export function PackBody({ pack, view, actions, onClose }: { pack: StarterPack; view: StarterPackView; actions: TileActions; onClose(): void }) {
  return (
    <div data-open-pack={pack.id}>
      <div className="mb-3 flex items-start gap-3">
        <span aria-hidden className="text-2xl leading-none">
          {pack.emoji}
        </span>
        <div className="min-w-0 flex-1">
          <div className="font-serif text-base font-semibold text-foreground">{pack.name}</div>
          <p className="text-xs text-muted">{pack.description}</p>
        </div>
        <button type="button" className="shrink-0 text-xs font-medium text-indigo-500 hover:underline" onClick={onClose}>
          ← My cards
        </button>
      </div>
      {view.loading ? (
        <p className="py-6 text-center text-sm text-muted">Loading pack…</p>
      ) : (
        <TileGrid>
          {view.cards.map((card) => (
            <LibraryTechniqueTile key={card.id} card={card} onOpen={actions.openCard} onAdd={actions.addCard} onDragStart={actions.dragCard} onDragOver={actions.dragOverCard} />
          ))}
        </TileGrid>
      )}
      <p className="mt-3 text-xs">
        <PaletteLink to="/archive">Explore all 700+ techniques in the Index →</PaletteLink>
      </p>
    </div>
  );
}
