// The template operations as the template dialog calls them: each reads the
// current state from the store, pushes its undo step and writes its change in
// one state update. A new board from a template is shown like any other board.

import { runBoardEdit, undoableEdit } from "../board/boardOperations";
import type { BoardChange } from "../board/slotOperations";
import { applyBoardToState } from "../store/applyBoard";
import { boardsForSave } from "../store/persistence";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { boardsTooLarge } from "../projects/fileBounds";
import { flushEditors } from "../store/flushEditors";
import type { StoryTemplate } from "./storyTemplate";
import { appendTemplateTrack, insertTemplate, templateBoard, templateInsertRange } from "./templateOperations";

/**
 * `newBoardFromTemplate`: every board written back as it stands, a board
 * made from the template appended and shown. No undo step: the step list
 * belongs to the board it was made on.
 */
async function newBoardFromTemplate(store: PlannerStoreHandle, template: StoryTemplate, alert: Alert): Promise<string | null> {
  flushEditors();
  const board = templateBoard(template);
  const planners = [...boardsForSave(store.get()), board];
  const tooLarge = boardsTooLarge(planners, "a template");
  if (tooLarge) {
    alert(tooLarge);
    return null;
  }
  store.set({ planners });
  await applyBoardToState(store, board);
  if (store.get().activeId === board.id) store.set({ trackOrder: [] });
  return board.id;
}

type Alert = (message: string) => void;

/** The change, unless the boards it leaves would be over a bound: then nothing changes and the writer is told. */
const withinBounds =
  (change: (state: PlannerState) => BoardChange, alert: Alert) =>
  (state: PlannerState): BoardChange => {
    const next = change(state);
    if (next === null) return null;
    const tooLarge = boardsTooLarge(boardsForSave({ ...state, ...next }), "a template");
    if (tooLarge === null) return next;
    alert(tooLarge);
    return null;
  };

/** Templates come from the catalogue and from project files, so what they make is held to the project's bounds. */
export function templateOperations(store: PlannerStoreHandle, alert: Alert) {
  return {
    appendTemplateTrack: (template: StoryTemplate) =>
      runBoardEdit(store, undoableEdit(withinBounds((s) => appendTemplateTrack(s, template), alert))),
    /** Into the range the dialog offers unless a start and track end are given. */
    insertTemplate: (template: StoryTemplate, start?: number, trackEnd?: number) =>
      runBoardEdit(
        store,
        undoableEdit(
          withinBounds((s) => {
            const range = templateInsertRange(s);
            return insertTemplate(s, template, start ?? range.start, trackEnd ?? range.trackEnd);
          }, alert),
        ),
      ),
    newBoardFromTemplate: (template: StoryTemplate) => newBoardFromTemplate(store, template, alert),
  };
}
