// The page's regions that draw the open project. Each follows the planner
// state itself, so a board edit draws these again and not the page around
// them (its hooks, toolbar, panels and dialogs).

import { memo, useMemo, type ReactNode } from "react";
import type { BoardOperations } from "../board/boardOperations";
import { displayModel } from "../board/displayModel";
import { pacedCards, pacingWarnings } from "../board/pacing";
import { ChaptersView } from "../chapters/ChaptersView";
import { useBoardFilter, type PageBeatFilter } from "../filter/useBeatFilter";
import type { PageSprint } from "../goals/useSprintTimer";
import { cardCache } from "../store/cardCache";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { PageView, PageViewStore } from "../panels/pageView";
import type { CardRequests } from "../develop/slots/cardCommands";
import { ManuscriptHost } from "../writing/document/ManuscriptHost";
import { DevelopBoard, type TrackCommands } from "../develop/DevelopBoard";
import { GlanceView } from "../develop/GlanceView";
import { StarterBeatsBar, type StarterBeatsBarProps } from "./StarterBeatsBar";

const whole = (state: PlannerState) => state;
const boardOf = (state: PlannerState) => state.board;

export interface BoardBodyProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  view: PageView;
  viewStore: PageViewStore;
  beatFilter: PageBeatFilter;
  commands: TrackCommands;
  requests: CardRequests;
  openStackPopup: (slot: number) => void;
  onPointerSlot: (slot: number | null) => void;
}

/** The open board in the view chosen: Glance, Chapters or Develop. */
export const BoardBody = memo(function BoardBody(props: BoardBodyProps) {
  const { store, operations, view, viewStore, requests } = props;
  const state = usePlannerState(whole, store);
  const filter = useBoardFilter(props.beatFilter, state);
  if (view.glanceOpen) return <GlanceView state={state} filter={filter} developShown={!state.chapterView} store={store} />;
  if (state.chapterView) {
    return (
      <ChaptersView
        store={store}
        state={state}
        operations={operations}
        view={view}
        viewStore={viewStore}
        filter={filter}
        requests={requests}
        openStackPopup={props.openStackPopup}
      />
    );
  }
  return (
    <DevelopBoard
      store={store}
      state={state}
      operations={operations}
      view={view}
      viewStore={viewStore}
      filter={filter}
      commands={props.commands}
      requests={requests}
      onPointerSlot={props.onPointerSlot}
    />
  );
});

/** The starter beats bar with the board's pacing warnings, worked out again only when its cards or their overrides change. */
export function StarterBeatsPlace({ store, ...bar }: Omit<StarterBeatsBarProps, "pacingWarnings"> & { store: PlannerStoreHandle }): ReactNode {
  const board = usePlannerState(boardOf, store);
  const { displaySlots } = displayModel(board);
  const warnings = useMemo(
    () => pacingWarnings(pacedCards(displaySlots, board.slotSwt, (id) => cardCache.get(id))),
    [displaySlots, board.slotSwt],
  );
  return <StarterBeatsBar pacingWarnings={warnings} {...bar} />;
}

export interface ManuscriptPlaceProps {
  store: PlannerStoreHandle;
  beatFilter: PageBeatFilter;
  sprint: PageSprint;
  onClose(): void;
  onCompile(): void;
}

/** The manuscript over the window, with the beats the filter lets through. */
export function ManuscriptPlace({ store, beatFilter, ...host }: ManuscriptPlaceProps) {
  const state = usePlannerState(whole, store);
  const filter = useBoardFilter(beatFilter, state);
  return <ManuscriptHost store={store} state={state} filter={filter} {...host} />;
}
