// The beat filter worked out from the board: the board's filter view of it
// and the slots that match. The board's views and the filter's panel read
// the same results, so each is worked out once for its inputs.

import { allChapterNames } from "../board/derivedLists";
import { lastAnswer } from "../board/lastAnswer";
import type { ArcLists } from "../records/arcRecords";
import type { PlannerState } from "../store/plannerStore";
import { filterBoard, type FilterBoard } from "./beatFilter";
import { filterResults, type FilterResults } from "./boardFilterAdapter";
import type { BeatFilterState } from "./filterState";

export type FilterSource = Pick<PlannerState, "board" | "records" | "activeId">;

export interface FilterDerivation {
  filterBoardOf(state: FilterSource): FilterBoard;
  resultsOf(filters: BeatFilterState, fb: FilterBoard): FilterResults;
}

/** Keeps the last result of each step, reused while the step's inputs are the same objects. */
export function createFilterDerivation(): FilterDerivation {
  const lastBoard = lastAnswer<FilterBoard>();
  const lastResults = lastAnswer<FilterResults>();
  return {
    filterBoardOf(state) {
      const { records } = state;
      // Arc marks go by the items' boards alone, not by the names they mention.
      return lastBoard([state.board, records.storyQuestions, records.plantPayoffs, records.knowledgeItems, state.activeId], () =>
        filterBoard(state.board, records as unknown as ArcLists, state.activeId, allChapterNames(state.board)),
      );
    },
    resultsOf: (filters, fb) => lastResults([filters, fb], () => filterResults(filters, fb)),
  };
}
