// Scene links of character and location entries name slots and stack places
// by index, so every board operation carries them through its index map; a
// link whose card goes away is removed.

import type { IndexMap } from "../board/indexMap";
import type { EntryBase } from "./characterRecords";
import { isMap, type Json } from "./recordValues";

const isIndex = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 0;

/** The entry with its links carried through the map; the same object when none moved. */
export function remapEntryLinks<T extends Pick<EntryBase, "sceneRefs" | "sceneRefStacks">>(entry: T, map: IndexMap): T {
  const refs = entry.sceneRefs;
  if (!Array.isArray(refs) || refs.length === 0) return entry;
  const stacks = Array.isArray(entry.sceneRefStacks) ? entry.sceneRefStacks : [];
  const nextRefs: number[] = [];
  const nextStacks: (number | null)[] = [];
  let changed = false;
  refs.forEach((slot, i) => {
    const stack = isIndex(stacks[i]) ? stacks[i] : null;
    const p = isIndex(slot) ? map.place({ slot, stack }) : null;
    if (p === null) {
      changed = true;
      return;
    }
    if (p.slot !== slot || p.stack !== stack) changed = true;
    nextRefs.push(p.slot);
    nextStacks.push(p.stack);
  });
  return changed ? { ...entry, sceneRefs: nextRefs, sceneRefStacks: nextStacks } : entry;
}

function remapList(list: unknown, map: IndexMap): unknown {
  if (!Array.isArray(list)) return list;
  const next = list.map((e) => (isMap(e) ? remapEntryLinks(e as Json & EntryBase, map) : e));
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
export const remapEntriesByName = (value: Json, map: IndexMap): Json => remapByName(value, (list) => remapList(list, map));

/** Name → location profile with its answers. */
export const remapLocationProfiles = (value: Json, map: IndexMap): Json =>
  remapByName(value, (profile) => {
    if (!isMap(profile)) return profile;
    const entries = remapList(profile.entries, map);
    return entries === profile.entries ? profile : { ...profile, entries };
  });
