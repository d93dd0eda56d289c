// A board filter that filters nothing, for tests that draw the board.

import type { BoardFilter } from "../../board/boardFilter";

export const noBoardFilter: BoardFilter = {
  filterActive: false,
  activeFilterCount: 0,
  characterFilterCount: 0,
  filterMatches: null,
  characterFilterSet: false,
  slotPasses: () => true,
  stackCardPasses: () => true,
  stackMatched: () => false,
  openFilterPanel: () => {},
  clearFilters: () => {},
};
