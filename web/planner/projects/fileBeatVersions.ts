// Beat versions as a project file carries them in `beatSnapshots`: the lists
// still kept by position in local storage ("qc:snap:" + slot + ":" + stack),
// and every beat's own list under "qc:snapv2:" + its beat id, so a project
// opened in another home keeps the history of each beat.

import type { Board } from "../records/boardRecord";
import { allKeys, readText, removeKey, writeJson } from "../storage/localStore";
import { beatIdSnapshotKeyPrefix, beatSnapshotKeyPrefix } from "../storage/storageKeys";
import { extractBeatId } from "../records/beatId";
import { capSnapshots, readBeatSnapshots, snapshotList, writeBeatSnapshots } from "../storage/beatSnapshots";

/** Versions kept by slot and stack position; "x" for none. */
const positionKeyPattern = /^qc:snap:(\d+|x):(\d+|x)$/;
/** A beat's versions by its beat id, an id as a note's marker carries it. */
const beatIdKeyPattern = /^qc:snapv2:([A-Za-z0-9-]{1,200})$/;

export const isFileBeatVersionKey = (key: string) => positionKeyPattern.test(key) || beatIdKeyPattern.test(key);

/** The position-keyed lists in local storage, each value parsed; one that does not parse is left out. */
function positionKeyedVersions(): [string, unknown][] {
  const entries: [string, unknown][] = [];
  for (const key of allKeys()) {
    if (!positionKeyPattern.test(key)) continue;
    try {
      entries.push([key, JSON.parse(readText(key) ?? "")]);
    } catch {
      // A value that is not JSON is not carried.
    }
  }
  return entries;
}

/** The beat ids the boards' notes carry, each once, in board order. */
function beatIdsOf(boards: readonly Board[]): string[] {
  const ids = new Set<string>();
  const add = (note: string | null | undefined) => {
    const id = extractBeatId(note);
    if (id) ids.add(id);
  };
  for (const board of boards) {
    board.notes?.forEach(add);
    board.stackNotes?.forEach((notes) => notes?.forEach(add));
  }
  return [...ids];
}

/** The file's `beatSnapshots`: the position-keyed lists, then each beat of the boards that has versions. */
export async function readFileBeatVersions(boards: readonly Board[]): Promise<Record<string, unknown>> {
  const ids = beatIdsOf(boards);
  const lists = await Promise.all(ids.map((id) => readBeatSnapshots(id)));
  const byBeat = ids.flatMap((id, at): [string, unknown][] => (lists[at].length > 0 ? [[beatIdSnapshotKeyPrefix + id, lists[at]]] : []));
  return Object.fromEntries([...positionKeyedVersions(), ...byBeat]);
}

/**
 * Installs an opened file's beat versions: the position-keyed lists replace
 * those in local storage; each beat's list becomes its versions file.
 */
export function installFileBeatVersions(entries: readonly [string, unknown][]): void {
  for (const key of allKeys()) if (key.startsWith(beatSnapshotKeyPrefix)) removeKey(key);
  for (const [key, value] of entries) {
    const beatId = beatIdKeyPattern.exec(key)?.[1];
    if (!beatId) {
      writeJson(key, value);
      continue;
    }
    const list = capSnapshots(snapshotList(value));
    if (list.length > 0) writeBeatSnapshots(list, beatId);
  }
}
