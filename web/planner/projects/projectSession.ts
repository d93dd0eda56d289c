// What the project commands work on: the planner store, the open project's
// file, the unsaved-changes mark, the recent files, the writing record, and
// narrow hooks into the page and into the lists of snapshots and custom
// templates. Undo and revision history follow the store
// by themselves: they reset whenever the active board or the project changes.

import { plannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { createWritingRecorder, type WritingRecorder } from "../records/writingRecord";
import { projectDocument, type ProjectDocumentHandle } from "./projectDocument";
import { recentFiles, type RecentFilesHandle } from "./recentFiles";
import { storedLibraries, type ProjectLibraries } from "./fileLibraries";
import { createUnsavedMark, type UnsavedMark } from "./unsavedMark";
import { createFileChangedQuestion, type FileChangedQuestion } from "./fileChangedQuestion";

export type ProjectRecorder = Pick<
  WritingRecorder,
  "getState" | "subscribe" | "takeWritingRecord" | "reconcileWritingRecord" | "saveWritingRecord" | "setRecordTracking"
>;

/** Parts of the page the commands close. */
export interface PageControls {
  closeFileMenu(): void;
  /** Character and location panels, matrix, word counts, arc panels, timeline, snapshots and every side panel. */
  closeProjectPanels(): void;
}

export interface ProjectSession {
  store: PlannerStoreHandle;
  document: ProjectDocumentHandle;
  mark: UnsavedMark;
  recentFiles: RecentFilesHandle;
  recorder: ProjectRecorder;
  libraries: ProjectLibraries;
  page: PageControls;
  alert(message: string): void;
  /** Asked before a save replaces a file another window or program wrote since this one opened or saved it. */
  fileChanged: FileChangedQuestion;
}

const nothing = () => {};

export function createProjectSession(parts: Partial<ProjectSession> = {}): ProjectSession {
  const store = parts.store ?? plannerStore;
  const document = parts.document ?? projectDocument;
  return {
    store,
    document,
    mark: parts.mark ?? createUnsavedMark(store),
    recentFiles: parts.recentFiles ?? recentFiles,
    recorder:
      parts.recorder ??
      createWritingRecorder({ project: () => ({ key: store.get().projectKey, path: document.get().path }) }),
    libraries: parts.libraries ?? storedLibraries,
    page: parts.page ?? { closeFileMenu: nothing, closeProjectPanels: nothing },
    alert: parts.alert ?? ((message) => window.alert(message)),
    fileChanged: parts.fileChanged ?? createFileChangedQuestion(),
  };
}
