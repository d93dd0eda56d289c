// What the toolbar shows of the page state, as plain values: an edit of the
// board that changes none of them leaves the toolbar as it was drawn.

import { useRef, useSyncExternalStore } from "react";
import { allChapterNames } from "../board/derivedLists";
import { displayModel } from "../board/displayModel";
import { chapterGroups } from "../board/tracks";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { boardHasTracks } from "../board/sceneLabels";
import { boardChipFace, type BoardChipFace } from "./boardChip";
import { boardExportable } from "./exportable";
import { projectCounts } from "./panelClicks";

export interface ToolbarFacts {
  startScreen: boolean;
  loaded: boolean;
  chapterView: boolean;
  /** The File menu offers "Export…". */
  exportable: boolean;
  chapterCount: number;
  hasTracks: boolean;
  chip: BoardChipFace;
  counts: ReturnType<typeof projectCounts>;
}

function toolbarFacts(state: PlannerState): ToolbarFacts {
  const { board } = state;
  return {
    startScreen: state.startScreen,
    loaded: state.loaded,
    chapterView: state.chapterView,
    exportable: !state.startScreen && boardExportable(board),
    chapterCount: allChapterNames(board).length,
    hasTracks: boardHasTracks(chapterGroups(board.chapterTitles, displayModel(board).length, state.collapsedTracks)),
    chip: boardChipFace(state.planners, state.activeId),
    counts: projectCounts(state.records, board.stickyNotes.length),
  };
}

/** Equal facts: every value the same, the nested records compared field by field. */
function sameFacts(a: ToolbarFacts, b: ToolbarFacts): boolean {
  const same = (x: object, y: object) => Object.entries(x).every(([key, value]) => Object.is(value, (y as Record<string, unknown>)[key]));
  return same({ ...a, chip: 0, counts: 0 }, { ...b, chip: 0, counts: 0 }) && same(a.chip, b.chip) && same(a.counts, b.counts);
}

/** The facts of the store's state; the same object for as long as they are equal. */
export function useToolbarFacts(store: PlannerStoreHandle): ToolbarFacts {
  const last = useRef<{ state: PlannerState; facts: ToolbarFacts } | null>(null);
  const snapshot = () => {
    const state = store.get();
    const kept = last.current;
    if (kept?.state === state) return kept.facts;
    const next = toolbarFacts(state);
    const facts = kept && sameFacts(kept.facts, next) ? kept.facts : next;
    last.current = { state, facts };
    return facts;
  };
  return useSyncExternalStore((notify) => store.subscribe(notify), snapshot);
}
