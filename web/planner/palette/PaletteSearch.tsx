// The palette's search field and its results. Templates and tool cards are
// found at once as the writer types; techniques and psychology cards come
// from the service a moment after the last key.

import { useEffect, useMemo, useRef, useState } from "react";
import type { PsychCard, Technique } from "../../library/cards/cardRecords";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import { fetchTechnique } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import type { StoryTemplate } from "../templates/storyTemplate";
import type { PaletteDrag } from "./paletteDrag";
import { matchingToolCards, resultCard, templateResults } from "./paletteSearch";
import { createRemoteSearch, type RemoteSearchView } from "./remoteSearch";
import { SearchPopover } from "./SearchPopover";

export interface PaletteSearchProps {
  /** The built-in templates; null until their catalogue has loaded. */
  sheets: readonly StoryTemplate[] | null;
  drag: PaletteDrag;
  isFavourite(id: number): boolean;
  toggleFavourite(id: number): void;
  togglePsychFavourite(id: number): void;
  addCardToBoard(card: TechniqueCard): void;
  addCardToActiveTrack(card: TechniqueCard): void;
  chooseTemplate(template: StoryTemplate): void;
  /** The field was first focused: the catalogue is wanted. */
  onFocus(): void;
}

const idle: RemoteSearchView = { searching: false, techniques: [], psychCards: [] };

export function PaletteSearch(props: PaletteSearchProps) {
  const [query, setQuery] = useState("");
  const [open, setOpen] = useState(false);
  const [remote, setRemote] = useState(idle);
  const [search] = useState(() => createRemoteSearch(setRemote));
  useEffect(() => () => search.stop(), [search]);
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box], open, () => setOpen(false));

  const templates = useMemo(() => templateResults(props.sheets ?? [], query), [props.sheets, query]);
  const tools = useMemo(() => matchingToolCards(query), [query]);

  const change = (text: string) => {
    setQuery(text);
    setOpen(true);
    search.change(text);
  };
  const clear = () => {
    setQuery("");
    setOpen(false);
    search.change("");
  };
  const addTechnique = (technique: Technique) => {
    clear();
    // The full record where the service gives it, else the card as the row shows it.
    void fetchTechnique(technique.id)
      .catch(() => resultCard(technique))
      .then(props.addCardToBoard);
  };

  return (
    <div ref={box} className="relative min-w-[16rem] max-w-[34rem] flex-1" data-palette-search>
      <div className="flex items-center gap-2 rounded-lg border border-card-border bg-card-bg px-3 py-1.5 shadow-inner focus-within:border-indigo-400">
        <span aria-hidden className="text-muted">
          ⌕
        </span>
        <input
          type="search"
          aria-label="Search techniques, templates and tool cards"
          placeholder="Search techniques, templates, psychology cards…"
          value={query}
          className="min-w-0 flex-1 bg-transparent text-sm text-foreground outline-none placeholder:text-muted [&::-webkit-search-cancel-button]:hidden"
          onChange={(event) => change(event.target.value)}
          onFocus={() => {
            props.onFocus();
            setOpen(true);
          }}
          onKeyDown={(event) => {
            if (event.key !== "Escape") return;
            // A search field empties itself on Escape; here Escape only closes the results.
            event.preventDefault();
            setOpen(false);
          }}
        />
        {query && (
          <button type="button" aria-label="Clear search" className="text-xs text-muted hover:text-foreground" onClick={clear}>
            ✕
          </button>
        )}
      </div>
      {open && query.trim() && (
        <SearchPopover
          tools={tools}
          templates={templates}
          techniques={remote.techniques}
          psychCards={remote.psychCards}
          searching={remote.searching}
          isFavourite={props.isFavourite}
          onToolDragStart={(event, card) => props.drag.startSearchResultDrag(event, card)}
          onToolClick={(card) => {
            if (props.drag.takeClickAfterDrag()) return;
            props.addCardToActiveTrack(card);
            clear();
          }}
          onTemplateClick={(result) => {
            clear();
            props.chooseTemplate(result.sheet);
          }}
          onTechniqueDragStart={(event, technique) => props.drag.startSearchResultDrag(event, resultCard(technique))}
          onToggleFavourite={(technique) => {
            if (props.drag.takeClickAfterDrag()) return;
            props.toggleFavourite(technique.id);
            setOpen(false);
          }}
          onAddTechnique={(technique) => {
            if (!props.drag.takeClickAfterDrag()) addTechnique(technique);
          }}
          onTogglePsych={(card: PsychCard) => {
            props.togglePsychFavourite(card.id);
            setOpen(false);
          }}
        />
      )}
    </div>
  );
}
