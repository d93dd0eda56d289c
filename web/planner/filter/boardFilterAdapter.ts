// The board's view of the beat filter. The board leaves out slots that fail
// a filter with a match set; while only character and location filters are
// set it dims the failing cards instead, so its match set is null then.

import type { BoardFilter } from "../board/boardFilter";
import { filterMatches, matchesFilters, matchingSlots, slotMatchesFilters, type FilterBoard } from "./beatFilter";
import { activeFilterCount, filterActive, onlyCharacterAndLocationFilters, type BeatFilterState } from "./filterState";

export interface FilterResults {
  /** The matching slots, null when nothing is filtered. */
  matches: ReadonlySet<number> | null;
  /** Slots with a passing stacked card. */
  stackMatches: ReadonlySet<number>;
}

export const noResults: FilterResults = { matches: null, stackMatches: new Set() };

export function filterResults(filters: BeatFilterState, fb: FilterBoard): FilterResults {
  return { matches: filterMatches(filters, fb), stackMatches: matchingSlots(filters, fb) };
}

export function toBoardFilter(
  filters: BeatFilterState,
  fb: FilterBoard,
  results: FilterResults,
  actions: { openFilterPanel(): void; clearFilters(): void },
): BoardFilter {
  const active = filterActive(filters);
  return {
    filterActive: active,
    activeFilterCount: activeFilterCount(filters),
    characterFilterCount: filters.activeCharFilters.length,
    filterMatches: onlyCharacterAndLocationFilters(filters) ? null : results.matches,
    characterFilterSet: filters.activeCharFilters.length > 0,
    slotPasses: (slot) => !active || slotMatchesFilters(filters, fb, slot),
    stackCardPasses: (slot, stackIdx) => !active || matchesFilters(filters, fb, slot, stackIdx),
    stackMatched: (slot) => results.stackMatches.has(slot),
    openFilterPanel: actions.openFilterPanel,
    clearFilters: actions.clearFilters,
  };
}

/** The board's view while no filter is set: every slot and stacked card passes. */
export function unfilteredBoard(actions: { openFilterPanel(): void; clearFilters(): void }): BoardFilter {
  return {
    filterActive: false,
    activeFilterCount: 0,
    characterFilterCount: 0,
    filterMatches: null,
    characterFilterSet: false,
    slotPasses: () => true,
    stackCardPasses: () => true,
    stackMatched: () => false,
    openFilterPanel: actions.openFilterPanel,
    clearFilters: actions.clearFilters,
  };
}
