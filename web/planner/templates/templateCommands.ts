// The template operations as the template dialog calls them: each reads the
// current state from the store, pushes its undo step and writes its change in
// one state update. A new board from a template is shown like any other board.

import { runBoardChange } from "../board/boardOperations";
import { applyBoardToState } from "../model/applyBoard";
import { boardsForSave } from "../model/persistence";
import type { PlannerStoreHandle } from "../model/plannerStore";
import { flushEditors } from "../projects/flushEditors";
import type { StoryTemplate } from "./storyTemplate";
import { appendTemplateTrack, insertTemplate, templateBoard, templateInsertRange } from "./templateOperations";

/**
 * `newBoardFromTemplate`: every board written back as it stands, a board
 * made from the template appended and shown. No undo step: the step list
 * belongs to the board it was made on.
 */
async function newBoardFromTemplate(store: PlannerStoreHandle, template: StoryTemplate): Promise<string> {
  flushEditors();
  const board = templateBoard(template);
  store.set({ planners: [...boardsForSave(store.get()), board] });
  await applyBoardToState(store, board);
  if (store.get().activeId === board.id) store.set({ trackOrder: [] });
  return board.id;
}

export function templateOperations(store: PlannerStoreHandle) {
  return {
    appendTemplateTrack: (template: StoryTemplate) => runBoardChange(store, (s) => appendTemplateTrack(s, template), true),
    /** Into the range the dialog offers unless a start and track end are given. */
    insertTemplate: (template: StoryTemplate, start?: number, trackEnd?: number) =>
      runBoardChange(
        store,
        (s) => {
          const range = templateInsertRange(s);
          return insertTemplate(s, template, start ?? range.start, trackEnd ?? range.trackEnd);
        },
        true,
      ),
    newBoardFromTemplate: (template: StoryTemplate) => newBoardFromTemplate(store, template),
  };
}

export type TemplateOperations = ReturnType<typeof templateOperations>;
