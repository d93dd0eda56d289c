// The palette below the board: search, the starter packs, and the tabs "In
// Track" (the library cards on the board) and "Favourites" (the writer's
// saved cards). Its cards go onto the board by drag and drop or their add
// buttons. It reads only the board's cards from the page state, so it draws
// again only when they change; the In Track tiles read the titles of their
// own scenes.

import { memo, useEffect, useMemo, useState, type DragEvent } from "react";
import type { BoardOperations } from "../board/boardOperations";
import { placedLibraryCards } from "../board/derivedLists";
import type { PsychCard } from "../../library/cards/cardRecords";
import { cardKind } from "../records/cardIdentity";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { createStarterPackLoader, starterPacks, type StarterPackView } from "../store/starterPacks";
import { usePlannerState } from "../store/usePlannerState";
import type { StoryTemplate } from "../templates/storyTemplate";
import { loadCatalogue } from "../templates/templateCatalogue";
import { FavouritesBody } from "./FavouritesBody";
import { InTrackBody } from "./InTrackBody";
import { PackBody } from "./PackBody";
import type { PaletteDrag } from "./paletteDrag";
import { PaletteSearch } from "./PaletteSearch";
import type { PaletteTab } from "../panels/paletteTab";
import { StarterPackMenu } from "./StarterPackMenu";
import { tileActions } from "./tileActions";
import { usePaletteFavourites } from "./usePaletteFavourites";

export interface TechniquePaletteProps {
  store: PlannerStoreHandle;
  drag: PaletteDrag;
  operations: Pick<BoardOperations, "addCardToBoard" | "addCardToActiveTrack">;
  /** Opens the template dialog on a template. */
  chooseTemplate(template: StoryTemplate): void;
  tab: PaletteTab;
  onTabChange(tab: PaletteTab): void;
}

const tabLook = (on: boolean) =>
  `rounded-md px-3 py-1 text-xs font-semibold transition-colors ${on ? "bg-navy text-white shadow-sm" : "text-muted hover:bg-highlight hover:text-foreground"}`;

export const TechniquePalette = memo(function TechniquePalette({ store, drag, operations, chooseTemplate, tab, onTabChange }: TechniquePaletteProps) {
  const slots = usePlannerState((s) => s.board.slots, store);
  const stackSlots = usePlannerState((s) => s.board.stackSlots, store);
  // Worked out again only when the cards change: a title typed leaves it as it was.
  const places = useMemo(() => placedLibraryCards({ slots, stackSlots }), [slots, stackSlots]);

  const favourites = usePaletteFavourites(store, drag);
  const actions = useMemo(() => tileActions(drag, operations.addCardToActiveTrack, favourites.dragOver), [drag, operations, favourites.dragOver]);
  const { toggleFavourite, togglePsychFavourite } = favourites;
  const removals = useMemo(
    () => ({
      onRemove: (card: TechniqueCard) => toggleFavourite(card.id),
      onRemovePsych: (card: PsychCard) => togglePsychFavourite(card.id),
    }),
    [toggleFavourite, togglePsychFavourite],
  );

  const [sheets, setSheets] = useState<readonly StoryTemplate[] | null>(null);
  const wantSheets = () => {
    if (sheets === null) loadCatalogue().then(setSheets, () => {});
  };

  const [packView, setPackView] = useState<StarterPackView | null>(null);
  const [packs] = useState(() => createStarterPackLoader(setPackView));
  const [packListOpen, setPackListOpen] = useState(false);
  const openPack = packView ? (starterPacks.find((pack) => pack.id === packView.packId) ?? null) : null;
  const closePack = () => {
    packs.closeStarterPack();
    setPackView(null);
    setPackListOpen(false);
  };

  // A search result dragged over the favourites grid becomes a favourite when dropped there.
  const [dropHover, setDropHover] = useState(false);
  useEffect(() => drag.onDragEnd(() => setDropHover(false)), [drag]);
  const droppedTechnique = () => {
    const payload = drag.payload();
    return payload?.source === "search" && payload.tech && cardKind(payload.tech.id) === "technique" ? payload.tech : null;
  };
  const favouritesDrop = {
    dropHover,
    onDragOver: (event: DragEvent) => {
      if (!droppedTechnique()) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
      setDropHover(true);
    },
    onDragLeave: (event: DragEvent) => {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDropHover(false);
    },
    onDrop: (event: DragEvent) => {
      const technique = droppedTechnique();
      setDropHover(false);
      if (!technique) return;
      event.preventDefault();
      if (!favourites.isFavourite(technique.id)) favourites.toggleFavourite(technique.id);
    },
  };

  const chooseTab = (next: PaletteTab) => {
    closePack();
    onTabChange(next);
  };

  let body;
  if (openPack && packView) body = <PackBody pack={openPack} view={packView} actions={actions} onClose={closePack} />;
  else if (tab === "arc") body = <InTrackBody store={store} places={places} actions={actions} />;
  else
    body = (
      <FavouritesBody
        hydrated={favourites.hydrated}
        cards={favourites.cards}
        psychCards={favourites.psychCards}
        actions={actions}
        {...removals}
        {...favouritesDrop}
      />
    );

  return (
    <section data-tour="in-track-grid" data-technique-palette aria-label="Technique palette" className="mx-4 mb-8 mt-6 rounded-2xl border border-card-border bg-card-bg p-4 shadow-sm">
      <div className="flex flex-wrap items-center gap-3">
        <PaletteSearch
          sheets={sheets}
          drag={drag}
          isFavourite={favourites.isFavourite}
          toggleFavourite={favourites.toggleFavourite}
          togglePsychFavourite={favourites.togglePsychFavourite}
          addCardToBoard={operations.addCardToBoard}
          addCardToActiveTrack={operations.addCardToActiveTrack}
          chooseTemplate={chooseTemplate}
          onFocus={wantSheets}
        />
        <StarterPackMenu
          openPack={openPack}
          listOpen={packListOpen}
          onToggleList={() => setPackListOpen(!packListOpen)}
          onCloseList={() => setPackListOpen(false)}
          onChoose={(pack) => {
            setPackListOpen(false);
            void packs.loadStarterPack(pack.id);
          }}
          onClosePack={closePack}
        />
        <div role="tablist" aria-label="Palette" className="ml-auto flex gap-1 rounded-lg border border-card-border p-0.5">
          <button type="button" role="tab" aria-selected={!openPack && tab === "arc"} className={tabLook(!openPack && tab === "arc")} onClick={() => chooseTab("arc")}>
            In Track · {places.length}
          </button>
          <button type="button" role="tab" aria-selected={!openPack && tab === "favourites"} className={tabLook(!openPack && tab === "favourites")} onClick={() => chooseTab("favourites")}>
            Favourites · {favourites.cards.length + favourites.psychCards.length}
          </button>
        </div>
      </div>
      <p className="mb-3 mt-1.5 text-[11px] text-muted">Drag to add · hover to reveal options · click to browse</p>
      {body}
    </section>
  );
});
