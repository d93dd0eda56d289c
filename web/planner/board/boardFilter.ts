// What the board needs to know of the beat filter. The filter itself lives
// with the filter panel; without one, nothing is filtered.

export interface BoardFilter {
  filterActive: boolean;
  /** Character filters, the single location filter and every chosen value. */
  activeFilterCount: number;
  characterFilterCount: number;
  /** The matching slots; null when only character and location filters apply. */
  filterMatches: ReadonlySet<number> | null;
  /** A character filter is set: the add tiles are hidden. */
  characterFilterSet: boolean;
  /** Whether a slot passes the character and location filters. */
  slotPasses(slot: number): boolean;
  /** Whether a stacked card passes the filters. */
  stackCardPasses(slot: number, stackIdx: number): boolean;
  /** The filter matched one of the slot's stacked cards, so its stack is shown open. */
  stackMatched(slot: number): boolean;
  openFilterPanel(): void;
  clearFilters(): void;
}

/** A slot is left out when a filter with a match set does not match it. */
export const slotLeftOut = (filter: BoardFilter, slot: number) =>
  filter.filterActive && filter.filterMatches !== null && !filter.filterMatches.has(slot);

/** A slot is dimmed when only character and location filters apply and it fails them. */
export const slotDimmed = (filter: BoardFilter, slot: number) =>
  filter.filterActive && filter.filterMatches === null && !filter.slotPasses(slot);
