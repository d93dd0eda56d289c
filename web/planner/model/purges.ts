// Removal of stale local-storage keys and working files when a project is
// reloaded, replaced or closed. A key belongs to the open project only when
// it names the project key or one of its board ids as a whole id.

import { boardFilesOf } from "./boardFiles";
import { allKeys, removeKey } from "./localStore";
import { projectRecordNames, projectRecordSchema } from "./projectRecords";
import {
  beatSnapshotKeyPrefix,
  compileCoverKeyPrefix,
  globalKeys,
  legacyHistoryKeyPrefix,
  legacySlotPhotosKeyPrefix,
  legacySlotsKey,
  legacyStackPhotosKeyPrefix,
  boardFiles,
  projectFiles,
  trackOrderKeyPrefix,
} from "./storageKeys";
import { historySegmentFiles } from "./historySegments";
import { orderedWritesDone, removeWorkingFile } from "./workingFiles";

const projectKeyPrefixes = projectRecordNames.map((name) => projectRecordSchema[name].keyPrefix);
const boardKeyPrefixes = [trackOrderKeyPrefix, legacySlotPhotosKeyPrefix, legacyStackPhotosKeyPrefix, compileCoverKeyPrefix];
const purgedPrefixes = ["pv-", "pp_v1_", "kn_v1_", legacyHistoryKeyPrefix, beatSnapshotKeyPrefix];

function historyKey(projectKey: string, boardId: string): string {
  return `${legacyHistoryKeyPrefix}${projectKey}_${boardId}`;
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

const knownPrefixes = [...projectKeyPrefixes, ...boardKeyPrefixes, legacyHistoryKeyPrefix].sort(
  (a, b) => b.length - a.length,
);

function belongsToProject(key: string, projectKey: string | null, boardIds: readonly string[]): boolean {
  if (key.startsWith(beatSnapshotKeyPrefix)) return projectKey !== null;
  const isOurs = (id: string) => id === projectKey || boardIds.includes(id);
  const prefix = knownPrefixes.find((p) => key.startsWith(p));
  if (prefix === undefined) return [projectKey, ...boardIds].some((id) => id !== null && containsWholeId(key, id));
  const rest = key.slice(prefix.length);
  if (prefix !== legacyHistoryKeyPrefix) return isOurs(rest);
  return (projectKey !== null && rest.startsWith(`${projectKey}_`)) || boardIds.some((id) => rest.endsWith(`_${id}`));
}

/**
 * Removes the records of a project that is being replaced or closed: its
 * per-project keys with the working files that mirror them, its boards'
 * notes, photo and track-order files, their legacy photo and history keys,
 * its history files with their segments and the beat versions held by slot position. The
 * writing record's file stays, so the record of a project discarded unsaved
 * is found again when its file is next opened.
 */
export async function purgeProjectKeys(projectKey: string | null, boardIds: readonly string[]): Promise<void> {
  if (!projectKey) return;
  const files: (string | null)[] = [];
  for (const prefix of projectKeyPrefixes) {
    removeKey(prefix + projectKey);
    files.push(projectFiles.record(prefix, projectKey));
  }
  for (const key of allKeys()) if (key.startsWith(beatSnapshotKeyPrefix)) removeKey(key);
  for (const boardId of boardIds) {
    removeKey(legacySlotPhotosKeyPrefix + boardId);
    removeKey(legacyStackPhotosKeyPrefix + boardId);
    removeKey(historyKey(projectKey, boardId));
    files.push(projectFiles.history(projectKey, boardId), projectFiles.historySteps(projectKey, boardId), boardFiles.trackOrder(boardId));
    for (const file of boardFilesOf({ id: boardId })) files.push(file.name);
  }
  // The segments a history write in flight leaves are known once it is done.
  await orderedWritesDone();
  for (const names of await Promise.all(boardIds.map((boardId) => historySegmentFiles(projectKey, boardId)))) files.push(...names);
  await Promise.all([...new Set(files)].filter((file): file is string => file !== null).map(removeWorkingFile));
}

/**
 * Removes every planner key that belongs neither to the given project nor to
 * one of the given boards, except the global keys. With no project key and no
 * boards (Close Project) only the global keys remain.
 */
export function purgeForeignProjectKeys(projectKey: string | null, boardIds: readonly string[]): void {
  for (const key of allKeys()) {
    if (!purgedPrefixes.some((prefix) => key.startsWith(prefix))) continue;
    if (globalKeys.has(key) && key !== legacySlotsKey) continue;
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
