// The file commands of the planner: new, open, open recent, save, save as and
// close, and the window's close request. Commands that replace or close a
// project with unsaved changes, and the window's close, go through the
// unsaved-changes guard; a cancelled native dialog ends a command with
// nothing changed.

import { flushEditors } from "../store/flushEditors";
import { fileNameOf, notRegularFileMessage, vantryChooseProjectFile, vantryReadFileAtPath, vantrySaveFile, vantryWriteToPath } from "../../platform/desktopBridge";
import { invoke } from "../../platform/native/invoke";
import { currentWindowLabel } from "../../platform/native/windowLabel";
import { createBoard, type Board } from "../records/boardRecord";
import { orphanScenesTitle } from "../records/boardIndexes";
import { blankSceneCardId } from "../records/cardIdentity";
import { boardsForSave, closeProjectStorage, installProject, persistOnUnload, type ProjectToInstall } from "../store/persistence";
import { flushWorkingFiles } from "../storage/workingFiles";
import { loadStoryExample as loadExampleNow, type StoryExample } from "./boards";
import { openReadProject } from "./openProject";
import { readProjectText } from "./projectFileReader";
import { noDocument } from "./projectDocument";
import { readFileBeatVersions } from "./fileBeatVersions";
import { buildProjectFile, projectFileExtension, projectFileText, type ProjectFile } from "./projectFile";
import type { ProjectSession } from "./projectSession";
import { computeProjectStats } from "./projectStats";
import type { RecentFile } from "./recentFiles";
import { createUnsavedChangesGuard, type UnsavedChangesGuard } from "./unsavedChangesGuard";
import { fileOpening } from "./fileOpening";
import { boardsTooLarge, maxProjectFileBytes, projectFileTooLargeMessage } from "./fileBounds";

export const failedToOpenMessage = "Failed to open file. It may be corrupted or from an incompatible version.";
export const missingFileMessage = "That file could no longer be found — it may have been moved or deleted.";

/** A file name made of the name without the characters file systems refuse; the fallback when nothing remains. */
export function cleanFileName(name: string, fallback: string, extension: string): string {
  const stem = name.replace(/[/\\:*?"<>|]/g, "").trim();
  return `${stem || fallback}.${extension}`;
}

/** The name Save As suggests: the first board's name without characters file systems refuse. */
export function suggestedFileName(planners: readonly Pick<Board, "name">[]): string {
  return cleanFileName(planners[0]?.name ?? "My Story", "My Story", projectFileExtension);
}

/** The board of a new project: three empty slots on "Track 1" and a Blank Scene Card on "Orphan Scenes". */
export function newProjectBoard(): Board {
  const board = createBoard("Board", 3);
  const append = <T,>(list: readonly T[] | null | undefined, value: T) => [...(list ?? []), value];
  return {
    ...board,
    slotIds: append(board.slotIds, blankSceneCardId),
    notes: append(board.notes, null),
    titles: append(board.titles, null),
    statuses: append(board.statuses, null),
    slotStacks: append(board.slotStacks, null),
    stackTitles: append(board.stackTitles, null),
    stackNotes: append(board.stackNotes, null),
    stackStatuses: append(board.stackStatuses, null),
    chapterTitles: append(board.chapterTitles, orphanScenesTitle),
  };
}

export interface ProjectCommands {
  guard: UnsavedChangesGuard;
  /** Start screen and end of the tour: no question asked. */
  newProject(): Promise<void>;
  /** File › New and the board menu's "Board" item. */
  newProjectGuarded(): Promise<void>;
  /** A new project of the boards given (a starter's), after the unsaved-changes question; the writing record on when asked. */
  newProjectFrom(project: ProjectToInstall, options: { keepRecord: boolean }): Promise<void>;
  /** The same without the question, for commands that asked it before they began (imports); false when it was refused. */
  installNewProject(project: ProjectToInstall): Promise<boolean>;
  openProjectGuarded(): Promise<void>;
  openProjectFile(): Promise<void>;
  openRecentFile(file: Pick<RecentFile, "path">): Promise<void>;
  /** A project file handed over by the operating system. */
  openProjectAtPath(path: string): Promise<void>;
  saveProject(): Promise<void>;
  saveProjectAs(): Promise<void>;
  closeProject(): Promise<void>;
  /** The window's close request: closes the window at once without unsaved changes, else asks first. */
  closeWindow(): Promise<void>;
  /** Loads the example after the unsaved-changes question; `then` runs only once it is loaded. */
  loadStoryExample(example: StoryExample | undefined, then?: () => void): Promise<void>;
  /** The project file as a save would write it now. */
  buildFile(): Promise<ProjectFile>;
}

export function createProjectCommands(session: ProjectSession): ProjectCommands {
  const { store, document, mark, recentFiles, recorder, libraries, page, fileChanged } = session;
  let saving: Promise<void> | null = null;

  const hasProject = () => {
    const state = store.get();
    return state.loaded && !state.startScreen;
  };

  /** The file and the mark's revision it holds: both are taken at one moment, after the lists are read. */
  const prepareFile = async () => {
    flushEditors();
    const { projectKey, planners } = store.get();
    const [lists, beatSnapshots] = await Promise.all([libraries.forFile(projectKey, planners), readFileBeatVersions(boardsForSave(store.get()))]);
    const file = buildProjectFile({
      state: store.get(),
      writing: recorder.getState(),
      document: document.get(),
      ...lists,
      beatSnapshots,
    });
    return { file, revision: mark.revision() };
  };

  const guard = createUnsavedChangesGuard({
    isUnsaved: () => {
      flushEditors();
      return store.get().unsaved;
    },
    save: () => saveProject(),
    saveUnderWay: () => saving,
  });

  /** Reads the file at the path, within the size bound, and opens it, the loading veil standing meanwhile. */
  async function openAtPath(path: string, missing: "tell" | "quiet"): Promise<void> {
    fileOpening.set(true);
    try {
      const file = await vantryReadFileAtPath(path, maxProjectFileBytes);
      if (file === "too-large") return session.alert(projectFileTooLargeMessage);
      if (file === "not-regular") return session.alert(notRegularFileMessage(fileNameOf(path)));
      if (!file) {
        if (missing === "quiet") return;
        session.alert(missingFileMessage);
        recentFiles.removeRecentFile(path);
        return;
      }
      const read = await readProjectText(file.content);
      const outcome = await openReadProject(session, read, { name: file.name, path, stamp: file.stamp });
      if (outcome === "not-json") session.alert(failedToOpenMessage);
      if (outcome === "opened") recentFiles.addRecentFile(path, file.name, read.stats);
    } finally {
      fileOpening.set(false);
    }
  }

  async function openProjectFile(): Promise<void> {
    const path = await vantryChooseProjectFile();
    if (path) await openAtPath(path, "quiet");
  }

  /** A new project of the boards given; refused with the bound's message, the open project kept, when they are over a bound. */
  async function createProject(project: ProjectToInstall, keepRecord: boolean): Promise<boolean> {
    const tooLarge = boardsTooLarge(project.boards, "a new project");
    if (tooLarge) {
      session.alert(tooLarge);
      return false;
    }
    flushEditors();
    document.set(noDocument);
    await installProject(store, project);
    // The "Orphan Scenes" track of a new project starts folded: its blank
    // card would otherwise stand alone above the track's label.
    const orphanTrack = store.get().board.chapterTitles.indexOf(orphanScenesTitle);
    if (orphanTrack >= 0) store.set({ collapsedTracks: [orphanTrack] });
    recorder.takeWritingRecord(null, false);
    if (keepRecord) await recorder.setRecordTracking(true);
    mark.clear();
    return true;
  }

  const newProject = async () => void (await createProject({ boards: [newProjectBoard()], chapterView: false }, false));

  async function saveAs(): Promise<void> {
    const { file, revision } = await prepareFile();
    const chosen = await vantrySaveFile(projectFileText(file), suggestedFileName(file.planners));
    if (!chosen) return;
    if ("refused" in chosen) return session.alert(chosen.refused);
    document.set({ path: chosen.path, name: chosen.name, isDemo: false, stamp: chosen.stamp });
    mark.clearIfUnchangedSince(revision);
    recentFiles.addRecentFile(chosen.path, chosen.name, computeProjectStats(file));
    // A save is a good moment to write the working files whole: their journal starts short again.
    void flushWorkingFiles();
    // The writing record's working copy now belongs to the new file.
    void recorder.saveWritingRecord();
  }

  async function save(): Promise<void> {
    const { path, name, isDemo, stamp } = document.get();
    if (isDemo || !path) return saveAs();
    const { file, revision } = await prepareFile();
    const text = projectFileText(file);
    let written = await vantryWriteToPath(text, path, stamp);
    if (written === "changed") {
      // Never drop the other save without a word: the writer chooses.
      if (!(await fileChanged.ask(name ?? fileNameOf(path)))) return;
      written = await vantryWriteToPath(text, path, null);
    }
    if (typeof written !== "object") return saveAs();
    document.set({ stamp: written.stamp });
    mark.clearIfUnchangedSince(revision);
    recentFiles.addRecentFile(path, name, computeProjectStats(file));
    void flushWorkingFiles();
  }

  /** One save at a time: a second press while a save is under way waits for it. */
  function once(run: () => Promise<void>): Promise<void> {
    page.closeFileMenu();
    if (!hasProject()) return Promise.resolve();
    saving ??= run().finally(() => {
      saving = null;
    });
    return saving;
  }

  const saveProject = () => once(save);
  const saveProjectAs = () => once(saveAs);

  async function closeNow(): Promise<void> {
    page.closeFileMenu();
    page.closeProjectPanels();
    await closeProjectStorage(store);
    document.set(noDocument);
    recorder.takeWritingRecord(null, false);
    mark.clear();
  }

  /** The window goes only after what the page writes on unload has landed. */
  async function destroyWindow(): Promise<void> {
    mark.clear();
    persistOnUnload(store.get());
    await flushWorkingFiles();
    await invoke("plugin:window|destroy", { label: currentWindowLabel() }).catch(() => undefined);
  }

  return {
    guard,
    newProject,
    newProjectGuarded: () => guard.run(newProject),
    newProjectFrom: (project, { keepRecord }) => guard.run(async () => void (await createProject({ chapterView: false, ...project }, keepRecord))),
    installNewProject: (project) => createProject({ chapterView: false, ...project }, false),
    openProjectGuarded: () => guard.run(openProjectFile),
    openProjectFile,
    openRecentFile: (file) => guard.run(() => openAtPath(file.path, "tell")),
    openProjectAtPath: (path) => guard.run(() => openAtPath(path, "tell")),
    saveProject,
    saveProjectAs,
    closeProject: () => guard.run(closeNow, "closeProject"),
    closeWindow: () => guard.run(destroyWindow, "closeWindow"),
    loadStoryExample: (example, then) =>
      example
        ? guard.run(async () => {
            await loadExampleNow(session, example);
            then?.();
          })
        : Promise.resolve(),
    buildFile: async () => (await prepareFile()).file,
  };
}
