// Loading the open project again when the planner page is mounted a second
// time in a run: the boards from local storage (or the oldest stored form, or
// the working file), the project records from their keys, and every board's
// notes and photos from its working files. All file reads finish before the
// project is handed to the page, so none can overwrite an edit.

import { applyBoardToState } from "./applyBoard";
import { noteBoardFiles } from "./boardFiles";
import { boardFromLegacySlots, createBoard, upgradeStoredBoard, type Board } from "./boardRecord";
import { fillChapterColors } from "./chapterColors";
import { readJson, readText, removeKey, writeJson, writeText } from "./localStore";
import { forgetStoredPlanners } from "./plannerStorage";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import { isFirstPlannerMount } from "./plannerStore";
import {
  projectRecordNames,
  readProjectRecord,
  recordKey,
  type ProjectRecordName,
  type ProjectRecords,
} from "./projectRecords";
import { purgeForeignProjectKeys, purgeStaleHistoryKeys } from "./purges";
import { charPhotosByProject, slotPhotosByBoard, stackPhotosByBoard } from "./runCaches";
import {
  boardFiles,
  chapterViewKey,
  favOrderKey,
  legacySlotPhotosKeyPrefix,
  legacySlotsKey,
  legacyStackPhotosKeyPrefix,
  plannersFile,
  plannersKey,
  projectClosedKey,
  projectFiles,
  projectKeyKey,
  trackOrderKeyPrefix,
} from "./storageKeys";
import { noteWorkingFileContent, readWorkingFile, writeWorkingFile } from "./workingFiles";

export interface LoadedProject {
  /** Every board with its notes and photos. */
  planners: Board[];
  activeId: string;
  projectKey: string;
  records: ProjectRecords;
  trackOrder: string[];
  favOrder: number[];
  chapterView: boolean;
}

interface StoredBoards {
  boards: Board[];
  activeId: unknown;
  /** The boards are the project's working copy, not a fresh or legacy board. */
  workingCopy: boolean;
}

function boardsOf(store: unknown): Board[] {
  if (typeof store !== "object" || store === null) return [];
  const planners = (store as { planners?: unknown }).planners;
  if (!Array.isArray(planners)) return [];
  return planners.map(upgradeStoredBoard).filter((b): b is Board => b !== null);
}

async function readStoredBoards(): Promise<StoredBoards> {
  const stored = readJson(plannersKey);
  const fromKey = boardsOf(stored);
  if (fromKey.length > 0) return { boards: fromKey, activeId: (stored as { activeId?: unknown }).activeId, workingCopy: true };
  const legacy = readJson(legacySlotsKey);
  if (Array.isArray(legacy)) return { boards: [boardFromLegacySlots(legacy)], activeId: null, workingCopy: false };
  const file = await readWorkingFile(plannersFile);
  const fromFile = boardsOf(file);
  if (fromFile.length > 0) {
    writeJson(plannersKey, file);
    return { boards: fromFile, activeId: (file as { activeId?: unknown }).activeId, workingCopy: true };
  }
  return { boards: [createBoard()], activeId: null, workingCopy: false };
}

const isList = (v: unknown): v is unknown[] => Array.isArray(v);
const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

function padTo(list: unknown[], count: number): unknown[] {
  return list.length >= count ? list : [...list, ...Array.from({ length: count - list.length }, () => null)];
}

/** A value read from a working file, recorded as the file's content when it has the right shape. */
async function readFileValue(name: string | null, shape: (v: unknown) => boolean): Promise<unknown> {
  if (name === null) return undefined;
  const value = await readWorkingFile(name);
  if (!shape(value)) return undefined;
  noteWorkingFileContent(name, value);
  return value;
}

/** Photos from the run cache, else the legacy key (removed once read), else the working file. */
async function readPhotos(
  cache: Map<string, unknown>,
  legacyKeyPrefix: string,
  file: string | null,
  boardId: string,
): Promise<unknown> {
  if (cache.has(boardId)) return cache.get(boardId);
  const legacyKey = legacyKeyPrefix + boardId;
  const legacy = readJson(legacyKey);
  if (isList(legacy)) {
    // The photos move into their working file before the key goes.
    if (file) writeWorkingFile(file, legacy);
    removeKey(legacyKey);
    return legacy;
  }
  return readFileValue(file, isList);
}

/** A board record completed with its notes and photos from the working files. */
async function withBoardFiles(board: Board): Promise<Board> {
  const [notes, stackNotes, slotPhotos, stackPhotos] = await Promise.all([
    readFileValue(boardFiles.slotNotes(board.id), isList),
    readFileValue(boardFiles.stackNotes(board.id), isList),
    readPhotos(slotPhotosByBoard, legacySlotPhotosKeyPrefix, boardFiles.slotPhotos(board.id), board.id),
    readPhotos(stackPhotosByBoard, legacyStackPhotosKeyPrefix, boardFiles.stackPhotos(board.id), board.id),
  ]);
  const count = board.slotIds.length;
  const full: Board = { ...board };
  if (isList(notes)) full.notes = notes as Board["notes"];
  if (isList(stackNotes)) full.stackNotes = stackNotes as Board["stackNotes"];
  if (isList(slotPhotos)) full.slotPhotos = padTo(slotPhotos, count) as Board["slotPhotos"];
  if (isList(stackPhotos)) full.stackPhotos = padTo(stackPhotos, count) as Board["stackPhotos"];
  // A file that could not be read is not written over until the board is edited.
  noteBoardFiles(full);
  return full;
}

/** Records kept also in a working file: the run cache, else the transient key, else the file. */
async function readMirroredRecord(
  name: Extract<ProjectRecordName, "charPhotos" | "locProfiles">,
  projectKey: string,
): Promise<unknown> {
  if (name === "charPhotos" && charPhotosByProject.has(projectKey)) return charPhotosByProject.get(projectKey);
  const file = projectFiles[name](projectKey);
  const key = recordKey(name, projectKey);
  const transient = readJson(key);
  if (isMap(transient)) {
    // The transient copy moves into the working file before the key goes.
    if (file) writeWorkingFile(file, transient);
    removeKey(key);
    return transient;
  }
  return readFileValue(file, isMap);
}

/** A board's track order: its working file, else its key. */
export async function readTrackOrder(boardId: string): Promise<string[]> {
  const fromFile = await readFileValue(boardFiles.trackOrder(boardId), isList);
  const list = isList(fromFile) ? fromFile : readJson(trackOrderKeyPrefix + boardId);
  return isList(list) ? list.filter((t): t is string => typeof t === "string") : [];
}

/**
 * The working copy of the open project, or null when the start screen is to
 * be shown (the project was closed).
 */
export async function loadWorkingCopy(): Promise<LoadedProject | null> {
  if (readText(projectClosedKey) === "1") return null;
  forgetStoredPlanners();
  const stored = await readStoredBoards();
  const ids = stored.boards.map((b) => b.id);
  const activeId = typeof stored.activeId === "string" && ids.includes(stored.activeId) ? stored.activeId : ids[0];
  const keptKey = readText(projectKeyKey);
  const projectKey = stored.workingCopy && keptKey ? keptKey : ids[0];
  writeText(projectKeyKey, projectKey);

  purgeForeignProjectKeys(projectKey, ids);
  purgeStaleHistoryKeys(ids);

  const favOrder = readJson(favOrderKey);
  const records = {} as Record<ProjectRecordName, unknown>;
  for (const name of projectRecordNames) records[name] = readProjectRecord(name, readJson(recordKey(name, projectKey)));

  const [planners, charPhotos, locProfiles, trackOrder] = await Promise.all([
    Promise.all(stored.boards.map(withBoardFiles)),
    readMirroredRecord("charPhotos", projectKey),
    readMirroredRecord("locProfiles", projectKey),
    readTrackOrder(activeId),
  ]);
  if (charPhotos !== undefined) records.charPhotos = readProjectRecord("charPhotos", charPhotos);
  if (locProfiles !== undefined) records.locProfiles = readProjectRecord("locProfiles", locProfiles);

  return {
    planners,
    activeId,
    projectKey,
    records: records as unknown as ProjectRecords,
    trackOrder,
    favOrder: isList(favOrder) ? favOrder.filter((id): id is number => Number.isInteger(id)) : [],
    chapterView: readText(chapterViewKey) === "1",
  };
}

/** Puts a loaded project into the page state and shows its active board. */
export async function applyLoadedProject(store: PlannerStoreHandle, project: LoadedProject): Promise<void> {
  store.set({
    loading: true,
    loaded: false,
    startScreen: false,
    planners: project.planners,
    projectKey: project.projectKey,
    records: project.records,
    trackOrder: project.trackOrder,
    favOrder: project.favOrder,
    chapterView: project.chapterView,
    beatWriterRequest: null,
  });
  const active = project.planners.find((b) => b.id === project.activeId) ?? project.planners[0];
  await applyBoardToState(store, active);
  store.set((state: PlannerState) => ({
    board: {
      ...state.board,
      chapterColorMap: fillChapterColors(state.board.chapterColorMap, state.board.chapterOrder, state.board.slotChapterTags),
    },
    loading: false,
    loaded: true,
  }));
}

export interface MountHooks {
  /** Takes back what is kept of the project beside its working copy (its file and unsaved mark), before it is shown. */
  restoreDocument?: (projectKey: string) => void;
  /** Restores the writing record and its on/off flag of the reloaded project from its working copy. */
  restoreWritingRecord?: () => Promise<void>;
}

/**
 * The planner page's mount: the first mount in a run shows the start screen;
 * later mounts reload the open project unless it was closed.
 */
export async function mountPlanner(store: PlannerStoreHandle, hooks: MountHooks = {}): Promise<void> {
  if (isFirstPlannerMount()) {
    store.set({ startScreen: true, loaded: false });
    return;
  }
  const project = await loadWorkingCopy();
  if (project === null) {
    store.set({ startScreen: true, loaded: false });
    return;
  }
  hooks.restoreDocument?.(project.projectKey);
  await applyLoadedProject(store, project);
  await hooks.restoreWritingRecord?.();
}
