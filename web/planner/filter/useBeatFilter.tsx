// The page's beat filter: its state and the "Filter beats" panel, and the
// board's view of it, worked out from the board by each view that draws the
// board (sharing the work). While no filter is set and the panel is closed
// nothing is worked out, so a board edit leaves the board's view of the
// filter as it was and redraws nothing that reads it. The page holds only
// the filter's own state, so a board edit does not draw the page again.

import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useTheme } from "../../platform/theme";
import { useCardLists } from "../cards/cardLists";
import type { BoardFilter } from "../board/boardFilter";
import type { PageView } from "../panels/pageView";
import { actOptions } from "../board/derivedLists";
import { characterColor } from "../records/colors";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { colorOptions, filledSlotCount } from "./beatFilter";
import { BeatFilterPanel } from "./BeatFilterPanel";
import { noResults, toBoardFilter, unfilteredBoard } from "./boardFilterAdapter";
import { createFilterDerivation, type FilterDerivation, type FilterSource } from "./filterDerivation";
import { activeFilterCount, clearFilters, clearSet, emptyFilterState, filterActive, toggleCharFilter, toggleInSet, type BeatFilterState } from "./filterState";

interface FilterActions {
  openFilterPanel(): void;
  clearFilters(): void;
}

export interface PageBeatFilter {
  state: BeatFilterState;
  setState: (update: (state: BeatFilterState) => BeatFilterState) => void;
  /** Whether the board's view is worked out: a filter is set or the panel is open. */
  needed: boolean;
  actions: FilterActions;
  /** What the toolbar shows of the filter. */
  counts: Pick<BoardFilter, "characterFilterCount" | "activeFilterCount" | "openFilterPanel">;
  derivation: FilterDerivation;
  /** The panel, drawn into the document body while it is open. */
  element: ReactNode;
}

const whole = (state: PlannerState) => state;

export function useBeatFilter(store: PlannerStoreHandle, view: Pick<PageView, "manuscriptOpen">): PageBeatFilter {
  const [filters, setFilters] = useState<BeatFilterState>(emptyFilterState);
  const [open, setOpen] = useState(false);
  const [derivation] = useState(createFilterDerivation);
  const setState = useCallback((change: (s: BeatFilterState) => BeatFilterState) => setFilters(change), []);
  const actions = useMemo<FilterActions>(
    () => ({ openFilterPanel: () => setOpen(true), clearFilters: () => setFilters(clearFilters()) }),
    [],
  );
  const active = activeFilterCount(filters);
  const charCount = filters.activeCharFilters.length;
  const counts = useMemo(
    () => ({ activeFilterCount: active, characterFilterCount: charCount, openFilterPanel: actions.openFilterPanel }),
    [active, charCount, actions],
  );
  const beatFilter = { state: filters, setState, needed: open || filterActive(filters), actions, counts, derivation, element: null as ReactNode };
  beatFilter.element = open ? (
    <OpenFilterPanel store={store} beatFilter={beatFilter} manuscriptOpen={view.manuscriptOpen} onClose={() => setOpen(false)} />
  ) : null;
  return beatFilter;
}

/** The board's view of the beat filter for `state`, kept while the filter and the board parts it reads are the same. */
export function useBoardFilter(beatFilter: PageBeatFilter, state: FilterSource): BoardFilter {
  const { state: filters, needed, actions, derivation } = beatFilter;
  const fb = needed ? derivation.filterBoardOf(state) : null;
  const results = fb ? derivation.resultsOf(filters, fb) : noResults;
  return useMemo(
    () => (fb ? toBoardFilter(filters, fb, results, actions) : unfilteredBoard(actions)),
    [filters, fb, results, actions],
  );
}

/** The open panel follows the whole state: its lists and counts read the board and the project's names. */
function OpenFilterPanel({ store, beatFilter, manuscriptOpen, onClose }: { store: PlannerStoreHandle; beatFilter: PageBeatFilter; manuscriptOpen: boolean; onClose: () => void }) {
  const state = usePlannerState(whole, store);
  const lists = useCardLists(state);
  const obsidian = useTheme().theme === "obsidian";
  const { board } = state;
  const { state: filters, setState: update, actions, derivation } = beatFilter;
  const fb = derivation.filterBoardOf(state);
  const results = derivation.resultsOf(filters, fb);
  const colors = useMemo(() => colorOptions(fb), [fb]);
  const acts = useMemo(() => actOptions(board), [board.actLabels, board.slotActTags]);
  const total = filledSlotCount(fb);
  return (
    <BeatFilterPanel
      open
      onClose={onClose}
      isObsidian={obsidian}
      matchCount={results.matches ? results.matches.size : total}
      totalCount={total}
      onClearAll={actions.clearFilters}
      allChars={lists.allChars}
      charColors={lists.charColors}
      resolveCharColor={characterColor}
      selChars={filters.activeCharFilters}
      onToggleChar={(name) => update((s) => toggleCharFilter(s, name))}
      onClearChars={() => update((s) => ({ ...s, activeCharFilters: [] }))}
      locationOptions={lists.allLocationNames}
      selLocations={filters.locationFilters}
      onToggleLocation={(name) => update((s) => toggleInSet(s, "locationFilters", name))}
      onClearLocations={() => update((s) => clearSet(s, "locationFilters"))}
      selStatuses={filters.statusFilters}
      onToggleStatus={(key) => update((s) => toggleInSet(s, "statusFilters", key))}
      onClearStatuses={() => update((s) => clearSet(s, "statusFilters"))}
      hideResearchStatus={state.chapterView && !manuscriptOpen}
      actOptions={acts}
      selActs={filters.actFilters}
      onToggleAct={(act) => update((s) => toggleInSet(s, "actFilters", act))}
      onClearActs={() => update((s) => clearSet(s, "actFilters"))}
      colorOptions={colors}
      selColors={filters.colorFilters}
      onToggleColor={(key) => update((s) => toggleInSet(s, "colorFilters", key))}
      onClearColors={() => update((s) => clearSet(s, "colorFilters"))}
      selArc={filters.arcFilters}
      onToggleArc={(key) => update((s) => toggleInSet(s, "arcFilters", key))}
      onClearArc={() => update((s) => clearSet(s, "arcFilters"))}
    />
  );
}
