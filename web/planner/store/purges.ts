// Removal of stale local-storage keys and working files when a project is
// reloaded, replaced or closed. One table says, for every kind of value a
// project stores, where it is kept and whether it goes with its project; the
// purges below read only that table. A key belongs to the open project only
// when it names the project key or one of its board ids as a whole id.

import { extractBeatId } from "../records/beatId";
import { beatSnapshotsFile } from "../storage/beatSnapshots";
import { boardFilesOf } from "../storage/boardFiles";
import { historySegmentFiles } from "../storage/historySegments";
import { allKeys, removeKey } from "../storage/localStore";
import type { PlannerState } from "./plannerStore";
import { projectRecordNames, projectRecordSchema, type ProjectRecordName } from "../records/projectRecords";
import {
  beatSnapshotKeyPrefix,
  boardFiles,
  compileCoverKeyPrefix,
  isGlobalKey,
  legacyHistoryKeyPrefix,
  legacySlotPhotosKeyPrefix,
  legacyStackPhotosKeyPrefix,
  projectDocumentKeyPrefix,
  projectFiles,
  trackOrderKeyPrefix,
} from "../storage/storageKeys";
import { orderedWritesDone, removeWorkingFile } from "../storage/workingFiles";
import { writingRecordFileName } from "../records/writingRecord";

type FileNames = (string | null)[] | Promise<(string | null)[]>;

/** Where one kind of stored value lives, and whether it goes when its project is replaced or closed. */
interface StoredKind {
  /** One value per project (named by the project key), per board of it, per beat of its notes, or any number under a prefix. */
  per: "project" | "board" | "beat" | "prefix";
  /** The local-storage key's prefix; the project key or board id follows it, except for "prefix" kinds. */
  keyPrefix?: string;
  /** The working files that hold it, for the project key and the board id or beat id. */
  files?: (projectKey: string, id: string) => FileNames;
  /** Removed with its project. */
  purged: boolean;
}

/** Records that stay when their project goes: their keys and the files that mirror them. */
const keptRecords: ReadonlySet<ProjectRecordName> = new Set(["knowledgeItems", "charPillOrder"]);

const storedKinds: readonly StoredKind[] = [
  ...projectRecordNames.map((name): StoredKind => {
    const keyPrefix = projectRecordSchema[name].keyPrefix;
    return { per: "project", keyPrefix, files: (projectKey) => [projectFiles.record(keyPrefix, projectKey)], purged: !keptRecords.has(name) };
  }),
  // The open project's file and unsaved mark, which Close Project and the next open rewrite.
  { per: "project", keyPrefix: projectDocumentKeyPrefix, purged: false },
  // The writing record's file stays, so the record of a project discarded unsaved is found again when its file is next opened.
  { per: "project", files: (projectKey) => [writingRecordFileName(projectKey)], purged: false },
  // A board's notes, photos and track order: the project's working copy, which the project file holds.
  { per: "board", files: (_key, boardId) => boardFilesOf({ id: boardId }).map((f) => f.name), purged: true },
  { per: "board", files: (_key, boardId) => [boardFiles.trackOrder(boardId)], purged: true },
  // The track order's key is left to the reload's purge, which keeps it while its board is open.
  { per: "board", keyPrefix: trackOrderKeyPrefix, purged: false },
  { per: "board", keyPrefix: legacySlotPhotosKeyPrefix, purged: true },
  { per: "board", keyPrefix: legacyStackPhotosKeyPrefix, purged: true },
  { per: "board", keyPrefix: compileCoverKeyPrefix, purged: false },
  // The revision history: the legacy key history_v1_<key>_<boardId>, the file, its steps, head and segments.
  { per: "board", keyPrefix: legacyHistoryKeyPrefix, purged: true },
  {
    per: "board",
    files: async (projectKey, boardId) => {
      // The segments a history write in flight leaves are known once it is done.
      await orderedWritesDone();
      return [projectFiles.history(projectKey, boardId), projectFiles.historySteps(projectKey, boardId), ...(await historySegmentFiles(projectKey, boardId))];
    },
    purged: true,
  },
  // A beat's versions: they hold the project's prose, and a project file carries them.
  { per: "beat", files: (_key, beatId) => [beatSnapshotsFile(beatId)], purged: true },
  // Versions kept by slot position belong to whichever project is open.
  { per: "prefix", keyPrefix: beatSnapshotKeyPrefix, purged: true },
];

/** The beat ids that the project's notes carry: every board's, and the shown board's as the page holds them now. */
export function projectBeatIds(state: Pick<PlannerState, "planners" | "board">): string[] {
  const ids = new Set<string>();
  const add = (note: unknown) => {
    const id = typeof note === "string" ? extractBeatId(note) : null;
    if (id) ids.add(id);
  };
  const addNotes = (notes: unknown, stackNotes: unknown) => {
    if (Array.isArray(notes)) notes.forEach(add);
    if (Array.isArray(stackNotes)) for (const stack of stackNotes) if (Array.isArray(stack)) stack.forEach(add);
  };
  for (const board of state.planners) addNotes(board.notes, board.stackNotes);
  addNotes(state.board.slotNotes, state.board.stackNotes);
  return [...ids];
}

/**
 * Removes what a project being replaced or closed leaves, as the table says:
 * its records' keys and the files that mirror them (knowledge items and the
 * character pills' order stay), its boards' working files, legacy keys and
 * history, and its beats' versions. Nothing happens without a project key.
 */
export async function purgeProjectKeys(projectKey: string | null, boardIds: readonly string[], beatIds: readonly string[] = []): Promise<void> {
  if (!projectKey) return;
  const files: FileNames[] = [];
  const ownKeys = new Set<string>();
  for (const kind of storedKinds) {
    if (!kind.purged) continue;
    const ids = kind.per === "project" ? [projectKey] : kind.per === "board" ? boardIds : kind.per === "beat" ? beatIds : [];
    if (kind.keyPrefix !== undefined && kind.per === "prefix") {
      for (const key of allKeys()) if (key.startsWith(kind.keyPrefix)) ownKeys.add(key);
    }
    for (const id of ids) {
      if (kind.keyPrefix !== undefined) ownKeys.add(kind.keyPrefix === legacyHistoryKeyPrefix ? `${kind.keyPrefix}${projectKey}_${id}` : kind.keyPrefix + id);
      if (kind.files) files.push(kind.files(projectKey, id));
    }
  }
  for (const key of ownKeys) removeKey(key);
  const names = (await Promise.all(files)).flat();
  await Promise.all([...new Set(names)].filter((name): name is string => name !== null).map(removeWorkingFile));
}

/**
 * Whether `id` occurs in `text` as a whole id: not preceded or followed by a
 * character that could continue an id other than a separator.
 */
function containsWholeId(text: string, id: string): boolean {
  if (id === "") return false;
  const idChar = /[A-Za-z0-9.]/;
  for (let at = text.indexOf(id); at !== -1; at = text.indexOf(id, at + 1)) {
    const before = text[at - 1];
    const after = text[at + id.length];
    if ((before === undefined || !idChar.test(before)) && (after === undefined || !idChar.test(after))) return true;
  }
  return false;
}

/** The key prefixes of the table whose rest is one id, longest first. */
const idKeyPrefixes = storedKinds
  .filter((kind) => kind.keyPrefix !== undefined && kind.per !== "prefix")
  .map((kind) => ({ prefix: kind.keyPrefix as string, per: kind.per }))
  .sort((a, b) => b.prefix.length - a.prefix.length);

/** The keys a reload or an open may find stale: the planner's own, and the revision history's legacy keys. */
const foreignPrefixes = ["pv-", "pp_v1_", legacyHistoryKeyPrefix];

function belongsToProject(key: string, projectKey: string | null, boardIds: readonly string[]): boolean {
  const isOurs = (id: string) => id === projectKey || boardIds.includes(id);
  const known = idKeyPrefixes.find((p) => key.startsWith(p.prefix));
  if (known === undefined) return [projectKey, ...boardIds].some((id) => id !== null && containsWholeId(key, id));
  const rest = key.slice(known.prefix.length);
  if (known.prefix !== legacyHistoryKeyPrefix) return isOurs(rest);
  return (projectKey !== null && rest.startsWith(`${projectKey}_`)) || boardIds.some((id) => rest.endsWith(`_${id}`));
}

/**
 * Removes every planner key ("pv-", "pp_v1_", "history_v1_") that belongs
 * neither to the given project nor to one of the given boards, except the
 * global keys. With no project key and no boards (Close Project) only the
 * global keys remain.
 */
export function purgeForeignProjectKeys(projectKey: string | null, boardIds: readonly string[]): void {
  for (const key of allKeys()) {
    if (!foreignPrefixes.some((prefix) => key.startsWith(prefix))) continue;
    if (isGlobalKey(key)) continue;
    if (belongsToProject(key, projectKey, boardIds)) continue;
    removeKey(key);
  }
}

/** Removes legacy photo keys of boards that are not among the given ones. */
export function purgeOrphanPhotoKeys(boardIds: readonly string[]): void {
  if (boardIds.length === 0) return;
  const keep = new Set(boardIds);
  for (const key of allKeys()) {
    for (const prefix of [legacySlotPhotosKeyPrefix, legacyStackPhotosKeyPrefix]) {
      if (key.startsWith(prefix) && !keep.has(key.slice(prefix.length))) removeKey(key);
    }
  }
}

/** Removes legacy history keys whose board is not one of the given boards. */
export function purgeStaleHistoryKeys(boardIds: readonly string[]): void {
  for (const key of allKeys()) {
    if (!key.startsWith(legacyHistoryKeyPrefix)) continue;
    const rest = key.slice(legacyHistoryKeyPrefix.length);
    if (!boardIds.some((id) => rest.endsWith(`_${id}`))) removeKey(key);
  }
}
