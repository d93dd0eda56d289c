// Opening a project file: the text is parsed and checked as a whole, and only
// a file that passes replaces the open project, through the one install path
// that keeps the project key and every working file in step.

import { writeJson } from "../storage/localStore";
import { installProject } from "../store/persistence";
import { boardFiles, trackOrderKeyPrefix } from "../storage/storageKeys";
import { writeWorkingFile } from "../storage/workingFiles";
import { installFileBeatVersions } from "./fileBeatVersions";
import { flushEditors } from "../store/flushEditors";
import { droppedPhotosNotice } from "./filePhotos";
import type { CheckedProjectFile } from "./projectFileCheck";
import type { ReadProjectText } from "./projectFileParse";
import { readProjectText } from "./projectFileReader";
import type { ProjectSession } from "./projectSession";

export type OpenOutcome = "opened" | "not-json" | "refused";

export interface OpenedFrom {
  path?: string | null;
  name?: string | null;
  /** The file's stamp, taken as it was read. */
  stamp?: string | null;
}

function installTrackOrder(session: ProjectSession, boardId: string, trackOrder: string[]): void {
  session.store.set({ trackOrder });
  writeJson(trackOrderKeyPrefix + boardId, trackOrder);
  const file = boardFiles.trackOrder(boardId);
  if (file) writeWorkingFile(file, trackOrder);
}

async function install(session: ProjectSession, file: CheckedProjectFile, from: OpenedFrom): Promise<void> {
  const { store, document, recorder } = session;
  // Typed text lands on the project it was typed in, never on the one that replaces it.
  flushEditors();
  await installProject(store, {
    boards: file.boards,
    activeId: file.activeId,
    records: file.records,
    chapterView: store.get().chapterView,
  });
  const projectKey = store.get().projectKey as string;
  const path = from.path ?? null;
  document.set({
    path,
    name: from.name ?? null,
    isDemo: false,
    collaborator: file.collaborator,
    baseSnapshot: file.baseSnapshot,
    stamp: from.stamp ?? null,
  });
  if (file.beatSnapshots) installFileBeatVersions(file.beatSnapshots);
  // The file's snapshots belong to the project it now is.
  const snapshots = file.snapshots?.map((s) => ({ ...s, namespace: projectKey })) ?? null;
  await session.libraries.addFromFile(snapshots, file.customTemplates);
  installTrackOrder(session, file.activeId, file.trackOrder);
  recorder.takeWritingRecord(file.writingRecord, file.trackWritingRecord);
  void recorder.reconcileWritingRecord(projectKey, file.writingRecord, path);
  session.mark.clear();
}

/**
 * Opens a project file's text as the open project. A text that is not JSON
 * is for the caller to report; a file that fails the checks is refused with
 * an alert. Either way the open project, its storage and files stay as they were.
 */
export async function openProjectText(session: ProjectSession, text: string, from: OpenedFrom = {}): Promise<OpenOutcome> {
  return openReadProject(session, await readProjectText(text), from);
}

/** Opens a project file already read (parsed and checked, off the page's thread where large). */
export async function openReadProject(session: ProjectSession, read: ReadProjectText, from: OpenedFrom = {}): Promise<OpenOutcome> {
  const { check } = read;
  if (check === null) return "not-json";
  if (!check.ok) {
    session.alert(check.message);
    return "refused";
  }
  await install(session, check.file, from);
  if (check.file.droppedPhotos > 0) session.alert(droppedPhotosNotice(check.file.droppedPhotos));
  return "opened";
}
