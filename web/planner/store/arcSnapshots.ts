// Arc snapshots: named copies of the open project's boards and records that
// the writer makes and restores by name. The list (without bodies) is kept
// in local storage; each body lives in its own working file. A snapshot
// belongs to the project it was made in (its namespace) and is shown and
// restored only there, so restoring never puts another project's boards
// into the open one. Besides the stored boards a body holds the boards'
// notes and photos and the plants and knowledge items, so a restored board
// gets back the notes, photos and anchors that belong to its slots.

import { boardFileFields } from "../storage/boardFiles";
import { boardsForSave, storeRecordText } from "./persistence";
import type { Board } from "../records/boardRecord";
import { flushDebouncedWrites } from "../storage/debouncedStorage";
import { readJson, writeJson, writeText } from "../storage/localStore";
import { plannerStoreText } from "../storage/plannerStorage";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import type { ProjectRecordName } from "../records/projectRecords";
import { applyLoadedProject, loadWorkingCopy } from "./reload";
import { slotPhotosByBoard, stackPhotosByBoard } from "../storage/runCaches";
import { isSafeId, plannersKey } from "../storage/storageKeys";
import { createValueStore } from "./valueStore";
import { flushWorkingFiles, readWorkingFile, removeWorkingFile, writeWorkingFile } from "../storage/workingFiles";

export const snapshotsKey = "pv-snapshots-v1";

/** The body of a snapshot: each value the JSON text of what it restores. */
interface ArcSnapshotData {
  plannersData: string;
  storyQuestionsData: string;
  charProfilesData: string;
  charNotesData: string;
  locProfilesData: string;
  /** Added later; absent in older snapshots, which then leave these as they are. */
  plantPayoffsData?: string;
  knowledgeItemsData?: string;
  /** Board id → its notes, stack notes, slot photos and stack photos. */
  boardFilesData?: string;
}

export interface ArcSnapshot extends Partial<ArcSnapshotData> {
  id: string;
  name: string;
  createdAt: number;
  plannerNames: string[];
  totalScenes: number;
  /** The project key of the project the snapshot belongs to. */
  namespace: string;
}

/** Each body text, the project record it restores, and its value when missing. */
const recordBodies: readonly [keyof ArcSnapshotData, ProjectRecordName, string][] = [
  ["storyQuestionsData", "storyQuestions", "[]"],
  ["charProfilesData", "charProfiles", "{}"],
  ["charNotesData", "charNotes", "{}"],
  ["locProfilesData", "locProfiles", "{}"],
  ["plantPayoffsData", "plantPayoffs", "[]"],
  ["knowledgeItemsData", "knowledgeItems", "[]"],
];
const optionalBodies = new Set<keyof ArcSnapshotData>(["plantPayoffsData", "knowledgeItemsData", "boardFilesData"]);
const bodyFields: readonly (keyof ArcSnapshotData)[] = ["plannersData", ...recordBodies.map(([f]) => f), "boardFilesData"];

/** The snapshot list of the page, newest first. */
export const arcSnapshotList = createValueStore<readonly ArcSnapshot[]>([]);

/** A snapshot's working file; null for an id that is not safe in a file name. */
export function snapshotFile(id: string): string | null {
  return isSafeId(id) ? `pv-snapshot-${id}.json` : null;
}

function newSnapshotId(now: number = Date.now()): string {
  return `snap-${now}-${Math.random().toString(36).slice(2, 6).padEnd(4, "0")}`;
}

const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

function readEntry(v: unknown): ArcSnapshot | null {
  if (!isRecord(v) || typeof v.id !== "string" || typeof v.name !== "string") return null;
  return {
    ...(v as object),
    id: v.id,
    name: v.name,
    createdAt: typeof v.createdAt === "number" ? v.createdAt : 0,
    plannerNames: Array.isArray(v.plannerNames) ? v.plannerNames.filter((n): n is string => typeof n === "string") : [],
    totalScenes: typeof v.totalScenes === "number" ? v.totalScenes : 0,
    namespace: typeof v.namespace === "string" ? v.namespace : "",
  } as ArcSnapshot;
}

/** Snapshot entries from outside (storage, a project file); anything else is left out. */
export function readSnapshotEntries(stored: unknown): ArcSnapshot[] {
  return Array.isArray(stored) ? stored.map(readEntry).filter((e): e is ArcSnapshot => e !== null) : [];
}

const hasBody = (entry: ArcSnapshot) => typeof entry.plannersData === "string";

function withoutBody(entry: ArcSnapshot): ArcSnapshot {
  const slim: Record<string, unknown> = { ...entry };
  for (const field of bodyFields) delete slim[field];
  return slim as unknown as ArcSnapshot;
}

function bodyOf(source: Partial<Record<keyof ArcSnapshotData, unknown>>): Partial<ArcSnapshotData> {
  const body: Partial<Record<keyof ArcSnapshotData, string>> = {};
  for (const field of bodyFields) if (typeof source[field] === "string") body[field] = source[field] as string;
  return body;
}

/** Writes the list, without bodies, to its key (failures ignored). */
function saveSnapshotList(list: readonly ArcSnapshot[]): void {
  writeJson(snapshotsKey, list.map(withoutBody));
}

/** Reads the list when the page mounts. */
export function loadSnapshotList(): readonly ArcSnapshot[] {
  const list = readSnapshotEntries(readJson(snapshotsKey));
  arcSnapshotList.set(list);
  return list;
}

/** The snapshots of the open project, as the snapshot panel lists them. */
export function snapshotsOfProject(list: readonly ArcSnapshot[], projectKey: string | null): ArcSnapshot[] {
  return projectKey ? list.filter((s) => s.namespace === projectKey) : [];
}

/**
 * Moves every body still carried by a list entry into its working file and
 * keeps the list without bodies (state and key). An entry whose id cannot
 * name a file gets a new id first, so its body is not lost. Used when a
 * project has been loaded and when a project file brings its snapshots.
 */
export async function storeSnapshotBodies(list: readonly ArcSnapshot[]): Promise<ArcSnapshot[]> {
  const stored = list.map((entry) => {
    if (!hasBody(entry)) return entry;
    const id = snapshotFile(entry.id) ? entry.id : newSnapshotId(entry.createdAt);
    writeWorkingFile(snapshotFile(id)!, bodyOf(entry));
    return { ...withoutBody(entry), id };
  });
  await flushWorkingFiles();
  arcSnapshotList.set(stored);
  saveSnapshotList(stored);
  return stored;
}

/** The list with each entry's body, from its working file when the entry lacks one: what a project file carries. */
export async function snapshotsWithBodies(list: readonly ArcSnapshot[]): Promise<ArcSnapshot[]> {
  return Promise.all(
    list.map(async (entry) => {
      if (hasBody(entry)) return entry;
      const file = snapshotFile(entry.id);
      const body = file ? await readWorkingFile(file) : null;
      return isRecord(body) ? { ...entry, ...bodyOf(body) } : entry;
    }),
  );
}

function snapshotBody(state: PlannerState, boards: readonly Board[]): ArcSnapshotData {
  const body: Record<string, string> = { plannersData: plannerStoreText(boards, state.activeId ?? boards[0]?.id ?? "") };
  for (const [field, name] of recordBodies) body[field] = JSON.stringify(state.records[name]);
  const files: Record<string, Record<string, unknown>> = {};
  for (const board of boards) {
    files[board.id] = Object.fromEntries(boardFileFields.map(([, field]) => [field, board[field] ?? null]));
  }
  body.boardFilesData = JSON.stringify(files);
  return body as unknown as ArcSnapshotData;
}

/**
 * Saves a snapshot of the open project under a name: its body goes to the
 * snapshot's working file, then the entry to the front of the list. Gives
 * the new entry, or null when no project is open or the name is blank.
 */
export async function saveArcSnapshot(store: PlannerStoreHandle, name: string, now: number = Date.now()): Promise<ArcSnapshot | null> {
  const state = store.get();
  const trimmed = name.trim();
  if (!state.projectKey || !state.loaded || trimmed === "") return null;
  flushDebouncedWrites();
  const boards = boardsForSave(state);
  const entry: ArcSnapshot = {
    id: newSnapshotId(now),
    name: trimmed,
    createdAt: now,
    plannerNames: boards.map((b) => b.name),
    totalScenes: boards.reduce((sum, b) => sum + b.slotIds.filter((id) => id !== null && id !== undefined).length, 0),
    namespace: state.projectKey,
  };
  writeWorkingFile(snapshotFile(entry.id)!, snapshotBody(state, boards));
  await flushWorkingFiles();
  const list = [entry, ...arcSnapshotList.get()];
  arcSnapshotList.set(list);
  saveSnapshotList(list);
  return entry;
}

export const restoreQuestion = (snapshot: Pick<ArcSnapshot, "name">) =>
  `Restore "${snapshot.name}"? Your current arc will be replaced. This cannot be undone.`;

/** The native dialog of the desktop program answers through a promise; a browser's answers at once. */
export type Confirm = (message: string) => boolean | Promise<boolean>;

function restoreBoardFiles(text: string | undefined): void {
  if (text === undefined) return;
  let files: unknown;
  try {
    files = JSON.parse(text);
  } catch {
    return;
  }
  if (!isRecord(files)) return;
  for (const [boardId, arrays] of Object.entries(files)) {
    if (!isRecord(arrays)) continue;
    for (const [fileOf, field] of boardFileFields) {
      const file = fileOf(boardId);
      const value = arrays[field];
      if (file && Array.isArray(value)) writeWorkingFile(file, value);
    }
    if (Array.isArray(arrays.slotPhotos)) slotPhotosByBoard.set(boardId, arrays.slotPhotos);
    if (Array.isArray(arrays.stackPhotos)) stackPhotosByBoard.set(boardId, arrays.stackPhotos);
  }
}

/**
 * What a restore came to: "foreign" for a snapshot of another project and
 * "missing" for one whose body is gone are refused before anything is
 * written, so the open project is never replaced by empty boards and records.
 */
export type RestoreOutcome = "restored" | "cancelled" | "foreign" | "missing";

async function bodyOfSnapshot(snapshot: ArcSnapshot): Promise<Partial<ArcSnapshotData> | null> {
  if (hasBody(snapshot)) return bodyOf(snapshot);
  const file = snapshotFile(snapshot.id);
  const stored = file ? await readWorkingFile(file) : null;
  return isRecord(stored) && typeof stored.plannersData === "string" ? bodyOf(stored) : null;
}

/**
 * Restores a snapshot of the open project after the writer confirms: its
 * stored boards, records, notes and photos are written back and the project
 * is loaded again as a reload does.
 */
export async function restoreArcSnapshot(
  store: PlannerStoreHandle,
  snapshot: ArcSnapshot,
  confirm: Confirm = (message) => window.confirm(message),
): Promise<RestoreOutcome> {
  if (!store.get().projectKey || snapshot.namespace !== store.get().projectKey) return "foreign";
  const body = await bodyOfSnapshot(snapshot);
  if (body === null) return "missing";
  if (!(await Promise.resolve(confirm(restoreQuestion(snapshot))))) return "cancelled";
  if (snapshot.namespace !== store.get().projectKey) return "foreign";
  // Pending writes of the current project land first, so none lands on top of the restored values.
  flushDebouncedWrites();
  await flushWorkingFiles();
  writeText(plannersKey, body.plannersData ?? "{}");
  for (const [field, name, missing] of recordBodies) {
    const value = body[field];
    if (value === undefined && optionalBodies.has(field)) continue;
    storeRecordText(name, snapshot.namespace, value ?? missing);
  }
  restoreBoardFiles(body.boardFilesData);
  const project = await loadWorkingCopy();
  if (project) await applyLoadedProject(store, project);
  return "restored";
}

/** Removes a snapshot from the list and its working file. */
export async function deleteArcSnapshot(id: string): Promise<void> {
  const list = arcSnapshotList.get().filter((s) => s.id !== id);
  arcSnapshotList.set(list);
  saveSnapshotList(list);
  const file = snapshotFile(id);
  if (file) await removeWorkingFile(file);
}

/**
 * Keeps the snapshot list for a mounted planner page: read at mount, and
 * bodies moved into their files whenever a project has been loaded.
 */
export function startArcSnapshots(store: PlannerStoreHandle): () => void {
  loadSnapshotList();
  return store.subscribe((next, previous) => {
    if (next.loaded && !previous.loaded && arcSnapshotList.get().some(hasBody)) {
      void storeSnapshotBodies(arcSnapshotList.get());
    }
  });
}
