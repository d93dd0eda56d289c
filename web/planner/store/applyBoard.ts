// Making a board the one shown. Every path that shows a board (reload, open,
// new, switch, add, delete, example, revision, custom template, import) goes
// through applyBoardToState, which gives every field its default.

import { signalCardsLoaded } from "./cardUids";
import type { Board } from "../records/boardRecord";
import { boardCardIds, boardRecordFromState, boardStateFromRecord, type BoardState } from "../records/boardSchema";
import { firstTitledTrackIndex } from "../records/boardIndexes";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import { adoptShownBoard } from "../storage/storedBoards";

/** The page-state values a board sets when it becomes the one shown. */
export function boardViewState(board: Board): Pick<
  PlannerState,
  "activeId" | "board" | "collapsedTracks" | "activeTrackIdx" | "templateStartSlot"
> {
  const state: BoardState = boardStateFromRecord(board);
  return {
    activeId: board.id,
    board: state,
    collapsedTracks: [],
    templateStartSlot: null,
    activeTrackIdx: firstTitledTrackIndex(state.chapterTitles),
  };
}

let latestApply = 0;

/**
 * Shows a board: waits for the records of its cards that the cache lacks
 * (the board keeps every id whatever the fetch gives), then sets the page
 * state. When another board was applied meanwhile, the later one wins.
 */
export async function applyBoardToState(store: PlannerStoreHandle, board: Board): Promise<void> {
  const ticket = ++latestApply;
  const view = boardViewState(board);
  const ids = boardCardIds(view.board);
  if (ids.length > 0 && store.fetchCards) {
    try {
      await store.fetchCards(ids);
    } catch {
      // A failed look-up leaves those cards shown as not loaded; their ids stay on the board.
    }
  }
  if (ticket !== latestApply) return;
  // A board shown from its stored record holds what is stored; only later edits are recorded.
  adoptShownBoard(board, boardRecordFromState(board, view.board));
  // Every card has a new uid: the anchors are bound again from their stored places.
  signalCardsLoaded(store);
  store.set(view);
}
