import { createContext, useContext, useEffect, useMemo, useRef, type ReactNode } from "react";
import { currentStoredBoards } from "../../planner/storage/storedBoards";

/** One place where a card stands on a board; a stacked card reports its slot. */
export interface ArcUsage {
  plannerId: string;
  plannerName: string;
  slotIndex: number;
  slotTitle: string | null;
}

export type ArcUsageIndex = Map<number, ArcUsage[]>;

const text = (value: unknown) => (typeof value === "string" ? value : "");
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/**
 * Where every card stands, from the stored boards: board after board, a
 * board's slot placements before its stack placements. Malformed boards are
 * skipped.
 */
export function buildArcUsageIndex(planners: readonly unknown[]): ArcUsageIndex {
  const index: ArcUsageIndex = new Map();
  for (const stored of planners) {
    if (typeof stored !== "object" || stored === null) continue;
    const board = stored as Record<string, unknown>;
    const titles = list(board.titles);
    const usageAt = (slotIndex: number): ArcUsage => ({
      plannerId: text(board.id),
      plannerName: text(board.name),
      slotIndex,
      slotTitle: typeof titles[slotIndex] === "string" ? (titles[slotIndex] as string) : null,
    });
    const add = (id: unknown, slotIndex: number) => {
      if (typeof id !== "number") return;
      const usages = index.get(id);
      if (usages) usages.push(usageAt(slotIndex));
      else index.set(id, [usageAt(slotIndex)]);
    };
    list(board.slotIds).forEach(add);
    list(board.slotStacks).forEach((stack, slotIndex) => {
      for (const id of list(stack)) add(id, slotIndex);
    });
  }
  return index;
}

interface ArcContextValue {
  getUsages: (cardId: number) => ArcUsage[];
}

const ArcContext = createContext<ArcContextValue>({ getUsages: () => [] });

// The index is rebuilt lazily: a board change or another window's storage
// change only marks it stale, and the next look-up rebuilds it from the
// boards as they stand.
export function ArcProvider({ children }: { children: ReactNode }) {
  const cache = useRef<{ index: ArcUsageIndex; stale: boolean }>({ index: new Map(), stale: true });

  useEffect(() => {
    const markStale = () => {
      cache.current.stale = true;
    };
    window.addEventListener("arc-updated", markStale);
    window.addEventListener("storage", markStale);
    return () => {
      window.removeEventListener("arc-updated", markStale);
      window.removeEventListener("storage", markStale);
    };
  }, []);

  const value = useMemo<ArcContextValue>(
    () => ({
      getUsages(cardId) {
        if (cache.current.stale) cache.current = { index: buildArcUsageIndex(currentStoredBoards()), stale: false };
        return cache.current.index.get(cardId) ?? [];
      },
    }),
    [],
  );
  return <ArcContext.Provider value={value}>{children}</ArcContext.Provider>;
}

export function useArcContext(): ArcContextValue {
  return useContext(ArcContext);
}
