// Which of the planner's side panels and overlays are open, and how far
// ("partial" or "full" for the two engines). The toolbar's icons, the menu
// events, quick add and the panels' own close buttons open and close them
// through here; the panels draw from the same record.
//
// Seven of them dock beside the board and share one list, oldest first: at
// most two are listed, and opening a third closes the oldest. The window's
// minimum width follows the list's length.

import { useSyncExternalStore } from "react";
import { createValueStore } from "../model/valueStore";
import type { PanelIconKey, PanelOpenState } from "../toolbar/panelIcons";

export type SidePanelKind = Exclude<PanelIconKey, "dashboard" | "filter">;

export type SidePanelStates = Readonly<Record<SidePanelKind, PanelOpenState>>;

export const listedSidePanels = ["char", "location", "cmm", "sq", "pp", "kn", "timeline"] as const;
export type ListedSidePanel = (typeof listedSidePanels)[number];

const maxListed = 2;

export const isListedSidePanel = (kind: SidePanelKind): kind is ListedSidePanel =>
  (listedSidePanels as readonly string[]).includes(kind);

const allClosed: SidePanelStates = {
  char: "closed", cmm: "closed", arc: "closed", location: "closed", sq: "closed", pp: "closed", kn: "closed",
  timeline: "closed", templates: "closed", notes: "closed", wordcount: "closed", sprint: "closed", probe: "closed",
};

interface Panels {
  states: SidePanelStates;
  /** `openSidePanels`: the open listed kinds, oldest first. */
  listed: readonly ListedSidePanel[];
}

export interface SidePanels {
  get(): SidePanelStates;
  /** The open listed kinds, oldest first, at most two. */
  openSidePanels(): readonly ListedSidePanel[];
  subscribe(listener: () => void): () => void;
  openSidePanel(kind: SidePanelKind, state?: Exclude<PanelOpenState, "closed">): void;
  closeSidePanel(kind: SidePanelKind): void;
  toggleSidePanel(kind: SidePanelKind): void;
  /** What closing the project closes: every listed panel and the word-count panel. */
  closeProjectPanels(): void;
}

export function createSidePanels(): SidePanels {
  const store = createValueStore<Panels>({ states: allClosed, listed: [] });
  const openSidePanel: SidePanels["openSidePanel"] = (kind, state = "full") => {
    const { states, listed } = store.get();
    const next = { ...states, [kind]: state };
    if (!isListedSidePanel(kind)) {
      store.set({ states: next, listed });
      return;
    }
    const others = listed.filter((k) => k !== kind);
    while (others.length >= maxListed) next[others.shift()!] = "closed";
    store.set({ states: next, listed: [...others, kind] });
  };
  const closeSidePanel: SidePanels["closeSidePanel"] = (kind) => {
    const { states, listed } = store.get();
    store.set({ states: { ...states, [kind]: "closed" }, listed: listed.filter((k) => k !== kind) });
  };
  return {
    get: () => store.get().states,
    openSidePanels: () => store.get().listed,
    subscribe: store.subscribe,
    openSidePanel,
    closeSidePanel,
    toggleSidePanel: (kind) => (store.get().states[kind] === "closed" ? openSidePanel(kind) : closeSidePanel(kind)),
    closeProjectPanels: () => {
      const states = { ...store.get().states, wordcount: "closed" as const };
      for (const kind of listedSidePanels) states[kind] = "closed";
      store.set({ states, listed: [] });
    },
  };
}

export function useSidePanels(panels: SidePanels): SidePanelStates {
  return useSyncExternalStore(panels.subscribe, panels.get);
}

export function useOpenSidePanels(panels: SidePanels): readonly ListedSidePanel[] {
  return useSyncExternalStore(panels.subscribe, panels.openSidePanels);
}
