// Edits of one profile list, by entry id: the list the page stores next.

import type { EntryBase } from "../records/characterRecords";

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

const linkBoards = (entry: EntryBase) => (entry.sceneRefs ?? []).map((_, i) => entry.sceneRefBoards?.[i] ?? null);

/** A link to a slot (or a stacked card) of the board `boardId`, which it moves with. */
export function addSceneRef<T extends EntryBase>(entry: T, slot: number, stack: number | null, boardId: string | null): Partial<T> {
  const refs = entry.sceneRefs ?? [];
  const stacks = refs.map((_, i) => entry.sceneRefStacks?.[i] ?? null);
  return { sceneRefs: [...refs, slot], sceneRefStacks: [...stacks, stack], sceneRefBoards: [...linkBoards(entry), boardId] } as Partial<T>;
}

export function removeSceneRef<T extends EntryBase>(entry: T, index: number): Partial<T> {
  const refs = entry.sceneRefs ?? [];
  const stacks = refs.map((_, i) => entry.sceneRefStacks?.[i] ?? null);
  const keep = (_: unknown, i: number) => i !== index;
  const patch: Partial<EntryBase> = { sceneRefs: refs.filter(keep), sceneRefStacks: stacks.filter(keep) };
  if (entry.sceneRefBoards) patch.sceneRefBoards = linkBoards(entry).filter(keep);
  return patch as Partial<T>;
}
