// The "state" message the planner publishes for the dashboard window: the
// open project's arc, character and location records and the displayed
// board's titles, word targets and written counts.

import { allChars, allLocationNames } from "../board/derivedLists";
import { displayModel, fitToLength } from "../board/displayModel";
import { trackSpans } from "../board/tracks";
import { writtenWords } from "../board/writtenWords";
import type { PlannerState } from "../store/plannerStore";
import type { DashboardSnapshot } from "./dashboardMessages";

export interface DashboardFilters {
  activeCharFilters: readonly string[];
  activeLocationFilter: string | null;
}

/** The snapshot of the open project, or null while none is open. */
export function dashboardSnapshot(state: PlannerState, filters: DashboardFilters): DashboardSnapshot | null {
  if (!state.projectKey || !state.loaded || state.startScreen) return null;
  const { board, records } = state;
  const model = displayModel(board);
  const written = writtenWords(board, model.length);
  return {
    type: "state",
    ns: state.projectKey,
    boardId: state.activeId ?? "",
    storyQuestions: records.storyQuestions,
    plantPayoffs: records.plantPayoffs,
    knowledgeItems: records.knowledgeItems,
    charProfiles: records.charProfiles,
    charColors: records.charColors,
    charNotes: records.charNotes,
    locationProfiles: records.locProfiles,
    allChars: allChars(board, records.extraChars, state.planners, state.activeId),
    allLocations: allLocationNames(board, records.extraLocs, state.planners, state.activeId),
    slotTitles: model.displaySlotTitles,
    stackTitles: model.displayStackTitles,
    slotWordCounts: fitToLength(board.slotWordCounts, model.length),
    stackWordCounts: fitToLength(board.stackWordCounts, model.length),
    slotActualWordCounts: written.slotActualWordCounts,
    stackActualWordCounts: written.stackActualWordCounts,
    targetWordCount: board.targetWordCount,
    chapterGroups: trackSpans(board.chapterTitles, model.length).map((track) => ({ ...track, isCollapsed: false })),
    slotLocations: model.displaySlotLocations,
    slotMotivations: fitToLength(board.slotCharMotivations, model.length) as DashboardSnapshot["slotMotivations"],
    nonNullMask: model.nonNullMask,
    activeCharFilters: filters.activeCharFilters,
    activeLocationFilter: filters.activeLocationFilter,
  };
}
