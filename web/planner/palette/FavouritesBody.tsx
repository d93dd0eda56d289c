// "Favourites": the writer's saved technique and psychology cards. The grid
// takes a search result dropped on it as a new favourite.

import type { DragEvent, ReactNode } from "react";
import type { PsychCard } from "../../library/cards/cardRecords";
import type { TechniqueCard } from "../records/cardRecord";
import { LibraryPsychTile } from "./LibraryPsychTile";
import { LibraryTechniqueTile } from "./LibraryTechniqueTile";
import { PaletteLink } from "./PaletteLink";
import type { TileActions } from "./tileActions";
import { TileGrid } from "./TileGrid";

export interface FavouritesBodyProps {
  hydrated: boolean;
  cards: readonly TechniqueCard[];
  psychCards: readonly PsychCard[];
  actions: TileActions;
  onRemove(card: TechniqueCard): void;
  onRemovePsych(card: PsychCard): void;
  /** A search result is being dragged over the grid. */
  dropHover: boolean;
  onDragOver(event: DragEvent): void;
  onDragLeave(event: DragEvent): void;
  onDrop(event: DragEvent): void;
}

const Heading = ({ children }: { children: ReactNode }) => <h4 className="mb-2 mt-1 font-sans text-[10px] font-semibold uppercase tracking-wider text-muted">{children}</h4>;

const places = (
  <>
    <PaletteLink to="/quillarc">Story Atlas</PaletteLink> or <PaletteLink to="/archive">Index</PaletteLink>, or psychology cards in the <PaletteLink to="/sea/surface">Sea</PaletteLink>
  </>
);

export function FavouritesBody(props: FavouritesBodyProps) {
  const { cards, psychCards, actions } = props;
  let content: ReactNode;
  if (!props.hydrated) {
    content = <p className="py-6 text-center text-sm text-muted">Loading favourites…</p>;
  } else if (cards.length === 0 && psychCards.length === 0) {
    content = (
      <p className="px-4 py-6 text-center text-sm text-muted">
        Click the ♥ heart icons on technique cards in the {places}. They will appear here.
      </p>
    );
  } else {
    const both = cards.length > 0 && psychCards.length > 0;
    content = (
      <>
        {cards.length > 0 && (
          <section>
            {both && <Heading>Techniques</Heading>}
            <TileGrid>
              {cards.map((card) => (
                <LibraryTechniqueTile
                  key={card.id}
                  card={card}
                  onOpen={actions.openCard}
                  onAdd={actions.addCard}
                  onRemove={props.onRemove}
                  onDragStart={actions.dragCard}
                  onDragOver={actions.dragOverCard}
                />
              ))}
            </TileGrid>
          </section>
        )}
        {psychCards.length > 0 && (
          <section className={cards.length > 0 ? "mt-4" : undefined}>
            <Heading>Psychology</Heading>
            <TileGrid>
              {psychCards.map((card) => (
                <LibraryPsychTile key={card.id} card={card} onOpen={actions.openPsych} onAdd={actions.addPsych} onRemove={props.onRemovePsych} onDragStart={actions.dragPsych} />
              ))}
            </TileGrid>
          </section>
        )}
        <p className="mt-3 text-xs text-muted">Heart techniques in the {places} to add more.</p>
      </>
    );
  }
  return (
    <div
      data-favourites-grid
      data-drop-hover={props.dropHover || undefined}
      className={`rounded-xl p-1 outline-2 outline-offset-2 ${props.dropHover ? "outline-dashed outline-indigo-400" : "outline-none"}`}
      onDragOver={props.onDragOver}
      onDragLeave={props.onDragLeave}
      onDrop={props.onDrop}
    >
      {content}
    </div>
  );
}
