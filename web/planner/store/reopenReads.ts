// A reload of the planner reopens the open project. Its reads are asked for
// as the document starts, so that the shell reads the open-project file and
// the board files while the page asks for the user and loads the planner's
// script; the planner's mount takes them instead of asking again. The first
// mount of a run shows the start screen, so nothing is read ahead for it.

import { hasWorkingFiles } from "../../platform/desktopBridge";
import { readText } from "../storage/localStore";
import { readOpenProject } from "../storage/openProjectFile";
import { hasPlannerMounted } from "./plannerStore";
import { projectClosedKey } from "../storage/storageKeys";
import { readBoardFilesAhead, type FilesReadAhead } from "../storage/storedBoards";

export interface ReopenReads {
  opening: ReturnType<typeof readOpenProject>;
  /** The board files' reads, or null when local storage says the project was closed. */
  files: FilesReadAhead | null;
}

let ahead: ReopenReads | null = null;

/** Starts the reopened project's reads when a document starts on the planner after its first mount in the run. */
export function readReopenedProjectAhead(path: string): void {
  if (path !== "/planner" || !hasWorkingFiles() || !hasPlannerMounted()) return;
  ahead = { opening: readOpenProject(), files: readText(projectClosedKey) === "1" ? null : readBoardFilesAhead() };
}

/** The reads started for this document's first mount, handed out once (null when there are none). */
export function takeReopenReads(): ReopenReads | null {
  const taken = ahead;
  ahead = null;
  return taken;
}
