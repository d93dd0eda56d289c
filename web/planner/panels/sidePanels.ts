// Which of the planner's side panels and overlays are open, and how far
// ("partial" or "full" for the two engines). The toolbar's icons open and
// close them through here; the panels draw from the same record.

import { useSyncExternalStore } from "react";
import { createValueStore } from "../model/valueStore";
import type { PanelIconKey, PanelOpenState } from "../toolbar/panelIcons";

export type SidePanelKind = Exclude<PanelIconKey, "dashboard" | "filter">;

export type SidePanelStates = Readonly<Record<SidePanelKind, PanelOpenState>>;

const allClosed: SidePanelStates = {
  char: "closed", cmm: "closed", arc: "closed", location: "closed", sq: "closed", pp: "closed", kn: "closed",
  timeline: "closed", templates: "closed", notes: "closed", wordcount: "closed", sprint: "closed", probe: "closed",
};

export interface SidePanels {
  get(): SidePanelStates;
  subscribe(listener: () => void): () => void;
  openSidePanel(kind: SidePanelKind, state?: Exclude<PanelOpenState, "closed">): void;
  closeSidePanel(kind: SidePanelKind): void;
  toggleSidePanel(kind: SidePanelKind): void;
}

export function createSidePanels(): SidePanels {
  const store = createValueStore<SidePanelStates>(allClosed);
  const put = (kind: SidePanelKind, state: PanelOpenState) => store.set({ ...store.get(), [kind]: state });
  return {
    get: store.get,
    subscribe: store.subscribe,
    openSidePanel: (kind, state = "full") => put(kind, state),
    closeSidePanel: (kind) => put(kind, "closed"),
    toggleSidePanel: (kind) => put(kind, store.get()[kind] === "closed" ? "full" : "closed"),
  };
}

export function useSidePanels(panels: SidePanels): SidePanelStates {
  return useSyncExternalStore(panels.subscribe, panels.get);
}
