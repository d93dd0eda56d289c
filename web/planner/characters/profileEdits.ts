// Edits of one profile list, by entry id: the list the page stores next.

import type { EntryBase } from "./characterRecords";

export function updateEntry<T extends EntryBase>(list: readonly T[], id: string, patch: Partial<T>): T[] {
  return list.map((e) => (e.id === id ? { ...e, ...patch } : e));
}

export function removeEntry<T extends EntryBase>(list: readonly T[], id: string): { list: T[]; index: number; entry: T | null } {
  const index = list.findIndex((e) => e.id === id);
  if (index < 0) return { list: [...list], index, entry: null };
  return { list: list.filter((_, i) => i !== index), index, entry: list[index] };
}

/** The removed entry put back at its old place in the list as it is now (or at the end), once. */
export function restoreEntry<T extends EntryBase>(list: readonly T[], entry: T, index: number): T[] {
  if (list.some((e) => e.id === entry.id)) return [...list];
  const at = Math.min(Math.max(0, index), list.length);
  return [...list.slice(0, at), entry, ...list.slice(at)];
}

export function addSceneRef<T extends EntryBase>(entry: T, slot: number, stack: number | null): Partial<T> {
  const refs = entry.sceneRefs ?? [];
  const stacks = refs.map((_, i) => entry.sceneRefStacks?.[i] ?? null);
  return { sceneRefs: [...refs, slot], sceneRefStacks: [...stacks, stack] } as Partial<T>;
}

export function removeSceneRef<T extends EntryBase>(entry: T, index: number): Partial<T> {
  const refs = entry.sceneRefs ?? [];
  const stacks = refs.map((_, i) => entry.sceneRefStacks?.[i] ?? null);
  return { sceneRefs: refs.filter((_, i) => i !== index), sceneRefStacks: stacks.filter((_, i) => i !== index) } as Partial<T>;
}
