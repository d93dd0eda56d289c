// Scene links of character and location entries name slots and stack places
// by index, so every board operation carries them through its index map; a
// link whose card goes away is removed. A link made now names its board
// (`sceneRefBoards`, parallel to `sceneRefs`) and moves only with the slots
// of that board. A link stored without a board is read as it is and moves, as
// it always did, with the slots of the board being edited.

import type { IndexMap } from "../records/boardIndexes";
import { projectRecordNames, projectRecordSchema, type ProjectRecords } from "../records/projectRecords";
import type { SceneLinks } from "../records/characterRecords";
import { isMap, type Json } from "../records/recordValues";

const isIndex = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 0;

/** Which links an edit of the slots concerns: those of `boardId`, and with `unnamed` those stored without a board. */
export interface LinkScope {
  boardId: string | null;
  unnamed: boolean;
}

const boardOfLink = (entry: SceneLinks, n: number): string | null => {
  const board = entry.sceneRefBoards?.[n];
  return typeof board === "string" ? board : null;
};

function inScope(entry: SceneLinks, n: number, scope: LinkScope): boolean {
  const board = boardOfLink(entry, n);
  return board === null ? scope.unnamed : board === scope.boardId;
}

/** The entry with its links on the scope's board carried through the map; the same object when none moved. */
export function remapEntryLinks<T extends SceneLinks>(entry: T, map: IndexMap, scope: LinkScope): T {
  const refs = entry.sceneRefs;
  if (!Array.isArray(refs) || refs.length === 0) return entry;
  const stacks = Array.isArray(entry.sceneRefStacks) ? entry.sceneRefStacks : [];
  const boards = Array.isArray(entry.sceneRefBoards) ? entry.sceneRefBoards : null;
  const nextRefs: number[] = [];
  const nextStacks: (number | null)[] = [];
  const nextBoards: (string | null)[] = [];
  let changed = false;
  refs.forEach((slot, i) => {
    const stack = isIndex(stacks[i]) ? stacks[i] : null;
    const p = !inScope(entry, i, scope) ? { slot, stack } : isIndex(slot) ? map.place({ slot, stack }) : null;
    if (p === null) {
      changed = true;
      return;
    }
    if (p.slot !== slot || p.stack !== stack) changed = true;
    nextRefs.push(p.slot);
    nextStacks.push(p.stack);
    nextBoards.push(boardOfLink(entry, i));
  });
  if (!changed) return entry;
  return { ...entry, sceneRefs: nextRefs, sceneRefStacks: nextStacks, ...(boards ? { sceneRefBoards: nextBoards } : {}) };
}

function remapList(list: unknown, map: IndexMap, scope: LinkScope): unknown {
  if (!Array.isArray(list)) return list;
  const next = list.map((e) => (isMap(e) ? remapEntryLinks(e as Json & SceneLinks, map, scope) : e));
  return next.some((e, i) => e !== list[i]) ? next : list;
}

function remapByName(value: Json, remapOne: (v: unknown) => unknown): Json {
  let out: Record<string, unknown> | null = null;
  for (const [name, v] of Object.entries(value)) {
    const next = remapOne(v);
    if (next === v) continue;
    out ??= { ...value };
    Object.defineProperty(out, name, { value: next, enumerable: true, writable: true, configurable: true });
  }
  return out ?? value;
}

/** Name → entry list (motivations, facts, backstory). */
export const remapEntriesByName = (value: Json, map: IndexMap, scope: LinkScope): Json =>
  remapByName(value, (list) => remapList(list, map, scope));

/** Name → location profile with its answers. */
export const remapLocationProfiles = (value: Json, map: IndexMap, scope: LinkScope): Json =>
  remapByName(value, (profile) => {
    if (!isMap(profile)) return profile;
    const entries = remapList(profile.entries, map, scope);
    return entries === profile.entries ? profile : { ...profile, entries };
  });

/** Every entry list of the records that can link scenes: character entries by name, location answers by place. */
function linkedLists(records: ProjectRecords): unknown[][] {
  const lists: unknown[][] = [];
  for (const name of projectRecordNames) {
    const kind = projectRecordSchema[name].indexes;
    if (kind !== "entrySceneRefs" && kind !== "locationSceneRefs") continue;
    for (const value of Object.values(records[name] as Json)) {
      const list = kind === "entrySceneRefs" ? value : isMap(value) ? value.entries : null;
      if (Array.isArray(list)) lists.push(list);
    }
  }
  return lists;
}

/** The slots the scope's links point at. */
export function linkedSlots(records: ProjectRecords, scope: LinkScope): Set<number> {
  const slots = new Set<number>();
  for (const list of linkedLists(records)) {
    for (const entry of list) {
      if (!isMap(entry) || !Array.isArray(entry.sceneRefs)) continue;
      entry.sceneRefs.forEach((slot, n) => {
        if (isIndex(slot) && inScope(entry as SceneLinks, n, scope)) slots.add(slot);
      });
    }
  }
  return slots;
}

/**
 * The entries of a list after an edit, the links of each entry new to it
 * naming `boardId`: an entry made from a scene (in the beat writer, a story
 * tag) links a scene of the board being shown.
 */
export function withBoardOnNewEntries<T extends SceneLinks & { id: string }>(before: readonly { id: string }[] | undefined, after: readonly T[], boardId: string | null): T[] {
  const known = new Set((before ?? []).map((entry) => entry.id));
  return after.map((entry) =>
    known.has(entry.id) || !entry.sceneRefs?.length || entry.sceneRefBoards ? entry : { ...entry, sceneRefBoards: entry.sceneRefs.map(() => boardId) },
  );
}
