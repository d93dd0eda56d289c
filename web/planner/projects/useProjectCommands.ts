// What the planner page mounts for the project commands: one session with
// its commands, the unsaved-changes mark and the recent boards followed while
// the page is shown, the recent files read on mount and checked while the
// start screen is up. Start it before the page loads a project, so the mark
// sees the load.

import { useEffect, useState } from "react";
import { beatVersionEdits } from "../storage/beatSnapshots";
import { startKeepingDocument } from "./documentStorage";
import { createProjectCommands, type ProjectCommands } from "./fileCommands";
import { createProjectSession, type ProjectSession } from "./projectSession";
import { recentBoards as defaultRecentBoards, type RecentBoardsHandle } from "./recentBoards";

export interface ProjectControls extends ProjectCommands {
  session: ProjectSession;
}

/**
 * Follows the session's mark and recent boards, keeps the document beside the
 * working copy and reads the recent files; the function returned stops it.
 */
export function startProjectSession(session: ProjectSession, recentBoards: RecentBoardsHandle): () => void {
  const stopMark = session.mark.start([session.recorder, beatVersionEdits]);
  const stopKeeping = startKeepingDocument(session);
  const stopRecentBoards = recentBoards.start();
  void session.recentFiles.load().then(() => checkRecentFilesOnStartScreen(session));
  const stopWatching = session.store.subscribe((next, previous) => {
    if (next.startScreen && !previous.startScreen) checkRecentFilesOnStartScreen(session);
  });
  return () => {
    stopMark();
    stopKeeping();
    stopRecentBoards();
    stopWatching();
  };
}

function checkRecentFilesOnStartScreen(session: ProjectSession): void {
  if (!session.store.get().startScreen) return;
  void session.recentFiles.check(() => session.store.get().startScreen);
}

export function useProjectCommands(
  parts: Partial<ProjectSession> = {},
  recentBoards: RecentBoardsHandle = defaultRecentBoards,
): ProjectControls {
  const [controls] = useState(() => {
    const session = createProjectSession(parts);
    return { ...createProjectCommands(session), session };
  });
  useEffect(() => startProjectSession(controls.session, recentBoards), [controls, recentBoards]);
  return controls;
}
