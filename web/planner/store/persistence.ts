// Autosave of the open project: every change of the active board is handed
// to the stored copy of the boards at once (which writes what changed when the
// task ends), project records are written as they change, pending writes are
// flushed on unload, and the storage side of installing and closing a project.

import { hasWorkingFiles } from "../../platform/desktopBridge";
import { applyBoardToState } from "./applyBoard";
import type { Board } from "../records/boardRecord";
import { boardRecordFromState, boardSchema, normaliseBoard, type BoardState, type BoardStateField, type FieldSpec } from "../records/boardSchema";
import { flushDebouncedWrites, writeStorageDebounced } from "../storage/debouncedStorage";
import { removeKey, writeJson, writeText } from "../storage/localStore";
import { initialPlannerState, type PlannerState, type PlannerStoreHandle } from "./plannerStore";
import {
  projectRecordNames,
  projectRecordSchema,
  readProjectRecord,
  recordKey,
  type ProjectRecordName,
  type ProjectRecords,
} from "../records/projectRecords";
import { projectBeatIds, purgeForeignProjectKeys, purgeOrphanPhotoKeys, purgeProjectKeys } from "./purges";
import { charPhotosByProject, slotPhotosByBoard, stackPhotosByBoard } from "../storage/runCaches";
import { closeStoredBoards, persistStoredBoards, resetStoredBoards, savePlanners } from "../storage/storedBoards";
import {
  boardFiles,
  chapterViewKey,
  favOrderKey,
  plannersFile,
  plannersKey,
  projectClosedKey,
  projectFiles,
  projectKeyKey,
  trackOrderKeyPrefix,
} from "../storage/storageKeys";
import { forgetWorkingFileContents, removeWorkingFile, writeWorkingFile } from "../storage/workingFiles";
import { keepOpenProject, keepProjectClosed } from "../storage/openProjectFile";

export const plannersRefreshMs = 300;

const builtRecords = new WeakMap<BoardState, { base: Board; built: Board }>();

// Fields stored in another form than the page holds them (cards as their ids).
const convertedFields = (Object.entries(boardSchema) as [BoardStateField, FieldSpec][]).filter(
  ([, spec]) => spec.kind !== "board" && spec.write !== undefined,
);
/** The stored form of each such page-state array, so an unchanged array keeps its stored one and is not compared again. */
const storedForms = new WeakMap<object, unknown>();

function withStoredForms(state: BoardState, built: Board): Board {
  const record = built as unknown as Record<string, unknown>;
  for (const [name, spec] of convertedFields) {
    const source = state[name] as object;
    const known = storedForms.get(source);
    if (known !== undefined) record[spec.stored] = known;
    else storedForms.set(source, record[spec.stored]);
  }
  return built;
}

/** The boards to store: `planners` with the active board rebuilt from the page state. */
export function boardsForSave(state: PlannerState): Board[] {
  return state.planners.map((record) => {
    if (record.id !== state.activeId) return record;
    const cached = builtRecords.get(state.board);
    if (cached && cached.base === record) return cached.built;
    const built = withStoredForms(state.board, boardRecordFromState(record, state.board));
    builtRecords.set(state.board, { base: record, built });
    return built;
  });
}

// Every record is mirrored in a working file: the web view puts local storage
// on disk only now and then, so a killed program keeps what the files hold.
function writeRecordFile(name: ProjectRecordName, projectKey: string, value: unknown): void {
  const file = projectFiles.record(projectRecordSchema[name].keyPrefix, projectKey);
  if (file && hasWorkingFiles()) writeWorkingFile(file, value);
}

/** Writes one project record where it is kept. */
function writeRecord(name: ProjectRecordName, projectKey: string, value: unknown, when: "edit" | "now"): void {
  const spec = projectRecordSchema[name];
  if (name === "charPhotos") {
    // The key is only a transient copy; the photos live in the run cache and the working file.
    charPhotosByProject.set(projectKey, value as ProjectRecords["charPhotos"]);
    writeRecordFile(name, projectKey, value);
    return;
  }
  const key = recordKey(name, projectKey);
  const mirror = (v: unknown) => writeRecordFile(name, projectKey, v);
  if (when === "edit" && spec.write === "debounced") {
    writeStorageDebounced(key, value, mirror);
  } else {
    writeJson(key, value);
    mirror(value);
  }
}

/** Stores a record's JSON text, as a restored snapshot holds it, in its key and its working file. */
export function storeRecordText(name: ProjectRecordName, projectKey: string, text: string): void {
  writeText(recordKey(name, projectKey), text);
  try {
    writeRecordFile(name, projectKey, JSON.parse(text));
  } catch {
    // A text that is no JSON reads as the record's default from the key.
  }
}

/** What the page writes when the window unloads or the page unmounts. */
export function persistOnUnload(state: PlannerState): void {
  flushDebouncedWrites();
  persistStoredBoards();
  if (!state.loaded || !state.projectKey) return;
  for (const name of projectRecordNames) {
    const spec = projectRecordSchema[name];
    const value = state.records[name];
    if (spec.onUnload === "always" || (spec.onUnload === "nonEmpty" && Array.isArray(value) && value.length > 0)) {
      writeRecord(name, state.projectKey, value, "now");
    }
  }
}

export interface PersistenceOptions {
  /** Called once per board autosave, for the writing record's change count. */
  onBoardChange?: () => void;
}

/**
 * Starts the autosave for a mounted planner page. The returned function stops
 * it and writes what unload writes.
 */
export function startPersistence(store: PlannerStoreHandle, options: PersistenceOptions = {}): () => void {
  let refreshTimer: ReturnType<typeof setTimeout> | undefined;
  let pendingRefresh: (() => void) | null = null;

  const autosaveBoard = (state: PlannerState) => {
    if (!state.activeId) return;
    const boards = boardsForSave(state);
    savePlanners(boards, state.activeId);
    options.onBoardChange?.();
    const base = state.planners;
    clearTimeout(refreshTimer);
    pendingRefresh = () => {
      pendingRefresh = null;
      // Only when no other project or board list took the place of the one saved.
      if (store.get().planners === base) store.set({ planners: boards });
    };
    refreshTimer = setTimeout(pendingRefresh, plannersRefreshMs);
  };

  const writeChanges = (next: PlannerState, previous: PlannerState, projectKey: string) => {
    for (const name of projectRecordNames) {
      if (next.records[name] !== previous.records[name]) writeRecord(name, projectKey, next.records[name], "edit");
    }
    if (next.trackOrder !== previous.trackOrder && next.activeId) {
      writeJson(trackOrderKeyPrefix + next.activeId, next.trackOrder);
      const file = boardFiles.trackOrder(next.activeId);
      if (file) writeWorkingFile(file, next.trackOrder);
    }
    if (next.chapterView !== previous.chapterView) writeText(chapterViewKey, next.chapterView ? "1" : "0");
    if (next.favOrder !== previous.favOrder) writeJson(favOrderKey, next.favOrder);
  };

  const unsubscribe = store.subscribe((next, previous) => {
    const open = next.loaded && !next.loading && !next.startScreen;
    if (!open) return;
    if (next.board !== previous.board || next.activeId !== previous.activeId || !previous.loaded) {
      autosaveBoard(next);
    }
    if (previous.loaded && next.projectKey && next.projectKey === previous.projectKey) {
      writeChanges(next, previous, next.projectKey);
    }
  });

  const onUnload = () => persistOnUnload(store.get());
  window.addEventListener("pagehide", onUnload);
  window.addEventListener("beforeunload", onUnload);

  return () => {
    unsubscribe();
    window.removeEventListener("pagehide", onUnload);
    window.removeEventListener("beforeunload", onUnload);
    clearTimeout(refreshTimer);
    pendingRefresh?.();
    persistOnUnload(store.get());
  };
}

/** Purges a project let go: its boards' files, and those of the boards deleted from it in this run. */
function purgeProject(state: PlannerState, deleted: readonly Board[]): Promise<void> {
  const planners = [...state.planners, ...deleted.filter((d) => !state.planners.some((b) => b.id === d.id))];
  return purgeProjectKeys(state.projectKey, planners.map((b) => b.id), projectBeatIds({ planners, board: state.board }));
}

export interface ProjectToInstall {
  boards: Board[];
  activeId?: string;
  records?: Partial<ProjectRecords>;
  chapterView?: boolean;
}

/**
 * The storage side of opening, creating, importing or loading an example
 * project: the pending writes of the project it replaces are flushed and its
 * records purged, the new project's key is kept, every board's working files
 * and every record are written, and the active board is shown.
 */
export async function installProject(store: PlannerStoreHandle, project: ProjectToInstall): Promise<void> {
  const old = store.get();
  if (project.boards.length === 0) throw new Error("A project needs at least one board");
  const boards = project.boards.map(normaliseBoard);
  flushDebouncedWrites();
  if (old.projectKey) {
    // The old project stops autosaving before its files go: an edit landing
    // meanwhile would write them again after the purge. Its stored copy is let
    // go first, so nothing writes its boards' files again once they are removed.
    store.set({ loading: true });
    await purgeProject(old, await closeStoredBoards());
  }
  const ids = boards.map((b) => b.id);
  const projectKey = ids[0];
  purgeForeignProjectKeys(projectKey, ids);
  purgeOrphanPhotoKeys(ids);
  removeKey(projectClosedKey);
  writeText(projectKeyKey, projectKey);
  forgetWorkingFileContents();
  keepOpenProject(projectKey);
  slotPhotosByBoard.clear();
  stackPhotosByBoard.clear();
  charPhotosByProject.delete(projectKey);

  const records = Object.fromEntries(
    projectRecordNames.map((name) => [name, readProjectRecord(name, project.records?.[name])]),
  ) as unknown as ProjectRecords;
  const activeId = project.activeId && ids.includes(project.activeId) ? project.activeId : projectKey;
  store.set({
    loading: true,
    loaded: false,
    startScreen: false,
    planners: boards,
    projectKey,
    records,
    trackOrder: [],
    chapterView: project.chapterView ?? false,
    beatWriterRequest: null,
    unsaved: false,
  });
  for (const name of projectRecordNames) writeRecord(name, projectKey, records[name], "now");
  // The notes and photos live only in the working files: they are written
  // before the board shows, so a reload straight after the open finds them.
  await resetStoredBoards(boards, activeId);
  await applyBoardToState(store, boards.find((b) => b.id === activeId) ?? boards[0]);
  store.set({ loading: false, loaded: true });
}

/**
 * The storage side of Close Project: pending writes land first, then the
 * project's records and every other planner key but the global ones go.
 */
export async function closeProjectStorage(store: PlannerStoreHandle): Promise<void> {
  const state = store.get();
  flushDebouncedWrites();
  // As when a project is replaced: no edit of the closing project is written once its purge began.
  store.set({ loading: true });
  await purgeProject(state, await closeStoredBoards());
  purgeForeignProjectKeys(null, []);
  removeKey(plannersKey);
  await removeWorkingFile(plannersFile);
  removeKey(projectKeyKey);
  writeText(projectClosedKey, "1");
  keepProjectClosed();
  store.set({ ...initialPlannerState(), favOrder: state.favOrder });
}
