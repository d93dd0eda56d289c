// The recently active boards: the last 8 active board ids, most recent first,
// in pv-recents-v1. The File menu lists those of the open project other than
// the active one.

import { useSyncExternalStore } from "react";
import type { Board } from "../records/boardRecord";
import { readJson, writeJson } from "../storage/localStore";
import { plannerStore, type PlannerStoreHandle } from "../store/plannerStore";

export const recentBoardsKey = "pv-recents-v1";
export const maxRecentBoards = 8;

export function readRecentBoards(): string[] {
  const stored = readJson(recentBoardsKey);
  return Array.isArray(stored) ? stored.filter((id): id is string => typeof id === "string") : [];
}

export function withRecentBoard(recents: readonly string[], boardId: string): string[] {
  return [boardId, ...recents.filter((id) => id !== boardId)].slice(0, maxRecentBoards);
}

export interface RecentBoardEntry {
  id: string;
  name: string;
}

/** The File menu's "Recents": boards of the open project, by recency, without the active one. */
export function recentBoardsMenu(
  recents: readonly string[],
  planners: readonly Board[],
  activeId: string | null,
): RecentBoardEntry[] {
  const byId = new Map(planners.map((b) => [b.id, b]));
  return recents
    .filter((id) => id !== activeId && byId.has(id))
    .map((id) => ({ id, name: byId.get(id)!.name || "Untitled" }));
}

export interface RecentBoardsHandle {
  get(): readonly string[];
  subscribe(listener: () => void): () => void;
  /** Reads the stored list and follows the active board; the function returned stops following. */
  start(): () => void;
}

export function createRecentBoards(store: PlannerStoreHandle): RecentBoardsHandle {
  let recents: readonly string[] = [];
  const listeners = new Set<() => void>();
  const set = (next: readonly string[]) => {
    recents = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    get: () => recents,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    start() {
      set(readRecentBoards());
      return store.subscribe((next, previous) => {
        if (!next.activeId || next.activeId === previous.activeId) return;
        set(withRecentBoard(recents, next.activeId));
        writeJson(recentBoardsKey, recents);
      });
    },
  };
}

export const recentBoards: RecentBoardsHandle = createRecentBoards(plannerStore);

/** The File menu's "Recents" entries, redrawn when the recents, the boards or the active board change. */
export function useRecentBoardsMenu(
  handle: RecentBoardsHandle = recentBoards,
  store: PlannerStoreHandle = plannerStore,
): RecentBoardEntry[] {
  const recents = useSyncExternalStore(handle.subscribe, handle.get);
  const planners = useSyncExternalStore(store.subscribe, () => store.get().planners);
  const activeId = useSyncExternalStore(store.subscribe, () => store.get().activeId);
  return recentBoardsMenu(recents, planners, activeId);
}
