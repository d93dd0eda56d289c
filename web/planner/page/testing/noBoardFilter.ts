// A board filter that filters nothing, for tests that draw the board.

import type { BoardFilter } from "../../board/boardFilter";
import { unfilteredBoard } from "../../filter/boardFilterAdapter";

export const noBoardFilter: BoardFilter = unfilteredBoard({ openFilterPanel: () => {}, clearFilters: () => {} });
