// The track, "Orphan Scenes" and project-wide operations as the page calls
// them: each reads the current state from the store, pushes its undo step
// (the whole project for edits that reach beyond the active board) and
// writes its change in one state update.

import { applyBoardToState } from "../store/applyBoard";
import { removeKey } from "../storage/localStore";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { recordKey } from "../records/projectRecords";
import { pushProjectUndo } from "../store/undo";
import { assignChapter } from "./assignChapter";
import { plainEdit, runBoardEdit, undoableEdit, type BoardEdit } from "./boardOperations";
import { moveSceneToBoard } from "./moveScene";
import { addOrphanScene, ensureOrphanScenes } from "./orphanScenes";
import type { OrphanSceneRequest } from "./orphanSceneRequest";
import type { BoardChange } from "./slotOperations";
import { renameCharacter } from "./renameCharacter";
import { freshProject, freshProjectKeyNames } from "./startFresh";
import { transformTitles, type TitleTransform } from "./titleTransforms";
import {
  addTrack,
  clearTrack,
  removeTrack,
  removeTrackLabel,
  reorderTracks,
  type RemoveTrackMode,
  type TrackIdentity,
} from "./trackOperations";

/** Runs a change that reaches beyond the active board, after an undo step of the whole project. */
function runProjectChange(store: PlannerStoreHandle, change: (state: PlannerState) => BoardChange): boolean {
  const next = change(store.get());
  if (next === null) return false;
  pushProjectUndo(store);
  store.set(next);
  return true;
}

/**
 * Start fresh: one blank board with "Orphan Scenes" in place of every board,
 * the character, location, matrix and map records reset and their keys
 * removed. One undo step brings the whole project back.
 */
async function startFresh(store: PlannerStoreHandle): Promise<void> {
  const state = store.get();
  const fresh = freshProject(state.records);
  pushProjectUndo(store, fresh.board.id);
  for (const key of [state.projectKey, fresh.board.id]) {
    if (key === null) continue;
    for (const name of freshProjectKeyNames) removeKey(recordKey(name, key));
  }
  store.set({ planners: [fresh.board], records: fresh.records, trackOrder: [] });
  await applyBoardToState(store, fresh.board);
  if (store.get().activeId === fresh.board.id) store.set({ activeTrackIdx: null });
}

export function projectOperations(store: PlannerStoreHandle) {
  const plain = (change: BoardEdit["change"]) => runBoardEdit(store, plainEdit(change));
  const undoable = (change: BoardEdit["change"]) => runBoardEdit(store, undoableEdit(change));
  return {
    addTrack: () => {
      if (!store.get().chapterView) plain(addTrack);
    },
    /** With `expected`, the track must still be the one the question named. */
    removeTrack: (trackIndex: number, mode: RemoveTrackMode, expected?: TrackIdentity) =>
      undoable((s) => removeTrack(s, trackIndex, mode, expected)),
    removeTrackLabel: (trackIndex: number, expected?: TrackIdentity) => undoable((s) => removeTrackLabel(s, trackIndex, expected)),
    clearTrack: () => undoable(clearTrack),
    clearAll: () => startFresh(store),
    reorderTracks: (dragged: string, target: string) => plain((s) => reorderTracks(s, dragged, target)),
    ensureOrphanScenes: (withBlankCard = true) => plain((s) => ensureOrphanScenes(s, withBlankCard)),
    addOrphanScene: (request: OrphanSceneRequest): number | null => {
      const { change, slot } = addOrphanScene(store.get(), request);
      if (change === null) return null;
      store.set(change);
      return slot;
    },
    // The act map is a project record: the step keeps the whole project so undo restores it.
    transformTitles: (f: TitleTransform) => runProjectChange(store, (s) => transformTitles(s, f)),
    // The act map is a project record, as above.
    assignChapter: (k: number, chapter: string, act?: string | null) =>
      runProjectChange(store, (s) => assignChapter(s, k, chapter, act)),
    renameCharacter: (oldName: string, newName: string) => plain((s) => renameCharacter(s, oldName, newName)),
    /** With `cardUid`, slot k must still hold the card the question showed. */
    moveSceneToBoard: (k: number, boardId: string, cardUid?: string | null) =>
      runProjectChange(store, (s) => moveSceneToBoard(s, k, boardId, cardUid)),
  };
}

export type ProjectOperations = ReturnType<typeof projectOperations>;
