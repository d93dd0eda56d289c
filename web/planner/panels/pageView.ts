// The planner page's own view values while it is mounted: which views are
// open, how tall cards are drawn, which stacks are shown inline, and the
// story marker being edited or placed. Held in one small store so that menu
// handlers and toolbar read the current values.

import { useSyncExternalStore } from "react";
import type { DragPayload, StackHover } from "../board/drops";
import { createValueStore, type ValueStore } from "../store/valueStore";
import type { PaletteTab } from "./paletteTab";

export type CardHeight = "full" | "mini" | "compact";

/**
 * What is being dragged over the board, as drawing reads it: a card (its
 * payload, the slot it comes from, the drop gap and the slot under it, and
 * the stack position a hovered stacked card offers), or a story marker
 * (null id: a new one).
 */
type BoardDrag =
  | {
      kind: "card";
      payload: DragPayload;
      fromSlot?: number;
      activeGap?: number;
      overSlot?: number;
      stackHover?: StackHover & { card: number };
    }
  | { kind: "marker"; markerId: string | null }
  | null;

export interface PageView {
  glanceOpen: boolean;
  starterBeatsOpen: boolean;
  /** The manuscript is shown; the Chapters flag is on while it is. */
  manuscriptOpen: boolean;
  /** The Chapters flag from before the manuscript opened, restored when it closes. */
  chapterViewBeforeManuscript: boolean;
  waveformOpen: boolean;
  cardHeight: CardHeight;
  expandedStacks: ReadonlySet<number>;
  /** The chapters of the Chapters view shown with all their scenes, by name. */
  expandedChapters: ReadonlySet<string>;
  /** The marker whose label is being edited. */
  editingMarkerId: string | null;
  drag: BoardDrag;
  /** The slot a panel or search went to; its stack popup's closing clears it. */
  highlightedSlot: number | null;
  /** The technique palette's tab. */
  paletteTab: PaletteTab;
}

export const initialPageView: PageView = {
  glanceOpen: false,
  starterBeatsOpen: true,
  manuscriptOpen: false,
  chapterViewBeforeManuscript: false,
  waveformOpen: true,
  cardHeight: "full",
  expandedStacks: new Set(),
  expandedChapters: new Set(),
  editingMarkerId: null,
  drag: null,
  highlightedSlot: null,
  paletteTab: "arc",
};

export type PageViewStore = ValueStore<PageView> & { patch(patch: Partial<PageView>): void };

export function createPageView(initial: PageView = initialPageView): PageViewStore {
  const store = createValueStore(initial);
  return { ...store, patch: (patch) => store.set({ ...store.get(), ...patch }) };
}

export function usePageView(store: PageViewStore): PageView {
  return useSyncExternalStore(store.subscribe, store.get);
}

/** The set with the slot's stack shown inline or not. */
export function withStackExpanded(expanded: ReadonlySet<number>, slot: number, open: boolean): ReadonlySet<number> {
  if (expanded.has(slot) === open) return expanded;
  const next = new Set(expanded);
  if (open) next.add(slot);
  else next.delete(slot);
  return next;
}
