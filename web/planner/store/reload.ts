// Loading the open project again when the planner page is mounted a second
// time in a run: the boards with their notes and photos from their stored copy
// (storedBoards.ts), the project records from their keys, the track order and
// the records mirrored in working files. All file reads finish before the
// project is handed to the page, so none can overwrite an edit.

import { hasWorkingFiles } from "../../platform/desktopBridge";
import { applyBoardToState } from "./applyBoard";
import type { BoardFileField } from "../storage/boardFiles";
import { boardFromLegacySlots, createBoard, type Board } from "../records/boardRecord";
import { fillChapterColors } from "../records/chapterColors";
import { readJson, readText, removeKey, writeText } from "../storage/localStore";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import { isFirstPlannerMount } from "./plannerStore";
import { markOpen } from "./openMarks";
import { keepOpenProject, leftUnsaved, readOpenProject } from "../storage/openProjectFile";
import type { JournalDamage } from "../storage/fileJournal";
import { recoveryText, showRecoveryNotice } from "./recoveryNotice";
import { takeReopenReads } from "./reopenReads";
import {
  projectRecordNames,
  projectRecordSchema,
  readProjectRecord,
  recordKey,
  type ProjectRecordName,
  type ProjectRecords,
} from "../records/projectRecords";
import { purgeForeignProjectKeys, purgeStaleHistoryKeys } from "./purges";
import { charPhotosByProject, slotPhotosByBoard, stackPhotosByBoard } from "../storage/runCaches";
import {
  boardFiles,
  chapterViewKey,
  favOrderKey,
  legacySlotPhotosKeyPrefix,
  legacySlotsKey,
  legacyStackPhotosKeyPrefix,
  projectClosedKey,
  projectFiles,
  projectKeyKey,
  trackOrderKeyPrefix,
} from "../storage/storageKeys";
import type { BoardFilePreset } from "../storage/boardsFromStorage";
import { loadStoredBoards, readBoardFilesAhead, type FilesReadAhead } from "../storage/storedBoards";
import { noteWorkingFileContent, readWorkingFile, writeWorkingFile } from "../storage/workingFiles";

export interface LoadedProject {
  /** Every board with its notes and photos. */
  planners: Board[];
  activeId: string;
  projectKey: string;
  records: ProjectRecords;
  trackOrder: string[];
  favOrder: number[];
  chapterView: boolean;
  /** What of the boards' journal could not be read whole, or null. */
  damage: JournalDamage | null;
}

const isList = (v: unknown): v is unknown[] => Array.isArray(v);

/** A value read from a working file, recorded as the file's content when it has the right shape. */
async function readFileValue(name: string | null, shape: (v: unknown) => boolean): Promise<unknown> {
  if (name === null) return undefined;
  const value = await readWorkingFile(name);
  if (!shape(value)) return undefined;
  noteWorkingFileContent(name, value);
  return value;
}

const photoSources = {
  slotPhotos: [slotPhotosByBoard, legacySlotPhotosKeyPrefix],
  stackPhotos: [stackPhotosByBoard, legacyStackPhotosKeyPrefix],
} as const;

/**
 * Photos from the run cache, else from the legacy key, which is removed once
 * read: the photos are written to their working file as soon as the load is through.
 */
function presetPhotos(boardId: string, field: BoardFileField): BoardFilePreset | undefined {
  if (field !== "slotPhotos" && field !== "stackPhotos") return undefined;
  const [cache, legacyKeyPrefix] = photoSources[field];
  const cached = cache.get(boardId);
  if (cached) return { value: cached, stored: true };
  const legacyKey = legacyKeyPrefix + boardId;
  const legacy = readJson(legacyKey);
  if (!isList(legacy)) return undefined;
  removeKey(legacyKey);
  return { value: legacy, stored: false };
}

/** The boards: the key, else the oldest stored form, else the working file, else one new board. */
async function readStoredBoards(ahead: FilesReadAhead | null) {
  const stored = await loadStoredBoards({
    legacy: () => {
      const legacy = readJson(legacySlotsKey);
      return Array.isArray(legacy) ? [boardFromLegacySlots(legacy)] : null;
    },
    preset: presetPhotos,
    ahead,
  });
  return stored ?? { planners: [createBoard()], activeId: null, workingCopy: false, damage: null };
}

/**
 * A project record: the run cache (character photos), else its working file,
 * else its key. Every edit reaches the file, while a local-storage write may
 * fail, or not reach the disk before the program is killed, and leave an
 * older copy, so the file wins over the key. The keys of records whose
 * schema names a file are transient copies, removed once read.
 */
async function readRecord(name: ProjectRecordName, projectKey: string): Promise<unknown> {
  if (name === "charPhotos" && charPhotosByProject.has(projectKey)) return charPhotosByProject.get(projectKey);
  const spec = projectRecordSchema[name];
  const file = hasWorkingFiles() ? projectFiles.record(spec.keyPrefix, projectKey) : null;
  const key = recordKey(name, projectKey);
  const fromFile = await readFileValue(file, (v) => v !== null && spec.read(v) !== undefined);
  const stored = readJson(key);
  if (spec.file) removeKey(key);
  if (fromFile !== undefined) return fromFile;
  if (spec.read(stored) === undefined) return undefined;
  // A copy that never reached a file (kept by an older version) moves into it.
  if (file) writeWorkingFile(file, stored);
  return stored;
}

/** A board's track order: its working file, else its key. */
export async function readTrackOrder(boardId: string): Promise<string[]> {
  const fromFile = await readFileValue(boardFiles.trackOrder(boardId), isList);
  const list = isList(fromFile) ? fromFile : readJson(trackOrderKeyPrefix + boardId);
  return isList(list) ? list.filter((t): t is string => typeof t === "string") : [];
}

/** The stored order of the technique favourites; anything but a list of whole numbers reads as none. */
function readFavOrder(): number[] {
  const stored = readJson(favOrderKey);
  return isList(stored) ? stored.filter((id): id is number => Number.isInteger(id)) : [];
}

/**
 * The working copy of the open project, or null when the start screen is to
 * be shown (the project was closed).
 */
export async function loadWorkingCopy(
  opening = readOpenProject(),
  // The boards' files are long to read: their reads start now, behind the open-project file's, unless local storage says the project was closed.
  ahead = readText(projectClosedKey) === "1" ? null : readBoardFilesAhead(),
): Promise<LoadedProject | null> {
  // The open-project file is synced on every write, local storage only now and then: the file, when there is one, tells.
  const open = await opening;
  markOpen("open-file");
  if (open ? open.projectKey === null : readText(projectClosedKey) === "1") {
    ahead?.drop();
    return null;
  }
  const stored = await readStoredBoards(ahead);
  markOpen("boards");
  const ids = stored.planners.map((b) => b.id);
  const activeId = typeof stored.activeId === "string" && ids.includes(stored.activeId) ? stored.activeId : ids[0];
  const keptKey = open?.projectKey ?? readText(projectKeyKey);
  const projectKey = stored.workingCopy && keptKey ? keptKey : ids[0];
  writeText(projectKeyKey, projectKey);
  keepOpenProject(projectKey);

  purgeForeignProjectKeys(projectKey, ids);
  purgeStaleHistoryKeys(ids);

  const [read, trackOrder] = await Promise.all([
    Promise.all(projectRecordNames.map((name) => readRecord(name, projectKey))),
    readTrackOrder(activeId),
  ]);
  const records = Object.fromEntries(projectRecordNames.map((name, i) => [name, readProjectRecord(name, read[i])]));
  markOpen("records");

  return {
    planners: stored.planners,
    activeId,
    projectKey,
    records: records as unknown as ProjectRecords,
    trackOrder,
    favOrder: readFavOrder(),
    chapterView: readText(chapterViewKey) === "1",
    damage: stored.damage,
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
 * What a mount reads: the working copy of the open project, or nothing (the
 * start screen). `first` for the first mount in a run.
 */
interface PlannerMount {
  first: boolean;
  reading: Promise<LoadedProject | null> | null;
}

// Kept until the mount takes it, so that the page's renders before its mount (twice in development) start one.
let started: PlannerMount | null = null;

/**
 * The first mount in a run shows the start screen, unless the program ended
 * without closing its window while the open project had unsaved changes:
 * then the working copy is the writer's latest work, and it is reopened.
 */
async function readAfterUncleanEnd(): Promise<LoadedProject | null> {
  const opening = readOpenProject();
  const open = await opening;
  if (!open?.projectKey || !leftUnsaved(open.document)) return null;
  return loadWorkingCopy(opening);
}

/**
 * Decides the next mount and starts its reads, once until that mount runs.
 * The page calls it as it first renders, so that the shell reads the project
 * while the page is drawn; while a first mount reads, `store` shows neither
 * the start screen nor a board, so the start screen never shows before the
 * decision.
 */
export function startPlannerMount(store?: PlannerStoreHandle): PlannerMount {
  if (started) return started;
  const first = isFirstPlannerMount();
  // Those the document started for this mount, if any (a later mount's only: the first shows the start screen).
  const ahead = takeReopenReads();
  started = { first, reading: first ? (hasWorkingFiles() ? readAfterUncleanEnd() : null) : loadWorkingCopy(ahead?.opening, ahead?.files) };
  markOpen("reads");
  if (first && started.reading && store?.get().startScreen) store.set({ startScreen: false });
  return started;
}

/**
 * The planner page's mount: the first mount in a run shows the start screen
 * (or, after a crash, the project that was open); later mounts reload the
 * open project unless it was closed.
 */
export async function mountPlanner(store: PlannerStoreHandle, hooks: MountHooks = {}): Promise<void> {
  const mount = startPlannerMount(store);
  started = null;
  const project = mount.reading ? await mount.reading : null;
  // The favourites order is the writer's, not a project's: a project opened from the start screen keeps it too.
  if (project === null) {
    store.set({ startScreen: true, loaded: false, favOrder: readFavOrder() });
    return;
  }
  hooks.restoreDocument?.(project.projectKey);
  await applyLoadedProject(store, project);
  markOpen("applied");
  await hooks.restoreWritingRecord?.();
  showRecoveryNotice(store, recoveryText(mount.first, project.damage));
}
