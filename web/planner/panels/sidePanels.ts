// Which of the planner's side panels and overlays are open, and how far
// ("partial" or "full" for the two engines). The toolbar's icons, the menu
// events, quick add and the panels' own close buttons open and close them
// through here; the panels draw from the same record.
//
// Seven of them dock beside the board and share one list, oldest first: at
// most two are listed, and opening a third closes the oldest. The window's
// minimum width follows the list's length.
//
// The Character Engine also takes requests through here: a character to
// select, and a counter whose every rise opens its expanded view. Both are
// forgotten when the engine closes, so opening it again asks nothing.

import { useSyncExternalStore } from "react";
import { createValueStore } from "../store/valueStore";
import type { PanelIconKey, PanelOpenState } from "./panelIcons";

// The template library takes the board's top area rather than a panel: its icon toggles the library.
export type SidePanelKind = Exclude<PanelIconKey, "dashboard" | "filter" | "templates">;

export type SidePanelStates = Readonly<Record<SidePanelKind, PanelOpenState>>;

const listedSidePanels = ["char", "location", "cmm", "sq", "pp", "kn", "timeline"] as const;
export type ListedSidePanel = (typeof listedSidePanels)[number];

const maxListed = 2;

const isListedSidePanel = (kind: SidePanelKind): kind is ListedSidePanel =>
  (listedSidePanels as readonly string[]).includes(kind);

const allClosed: SidePanelStates = {
  char: "closed", cmm: "closed", arc: "closed", location: "closed", sq: "closed", pp: "closed", kn: "closed",
  timeline: "closed", notes: "closed", wordcount: "closed", sprint: "closed", probe: "closed",
};

export const sidePanelKinds = Object.keys(allClosed) as SidePanelKind[];

/** What the page asks of the open Character Engine. */
export interface CharacterRequest {
  /** A character to select, until the engine has taken it. */
  focusChar: string | null;
  /** Each new non-zero value opens the expanded character view. */
  openCanvasSignal: number;
}

const noCharacterRequest: CharacterRequest = { focusChar: null, openCanvasSignal: 0 };

interface Panels {
  states: SidePanelStates;
  /** `openSidePanels`: the open listed kinds, oldest first. */
  listed: readonly ListedSidePanel[];
  character: CharacterRequest;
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
  characterRequest(): CharacterRequest;
  /** Asks the Character Engine to select the character. */
  focusCharacter(name: string): void;
  /** The engine has selected the requested character. */
  consumeFocusChar(): void;
  /** Asks the Character Engine to open its expanded view. */
  openCharacterCanvas(): void;
}

export function createSidePanels(): SidePanels {
  const store = createValueStore<Panels>({ states: allClosed, listed: [], character: noCharacterRequest });
  /** New states and list; a closed Character Engine forgets what it was asked. */
  const put = (states: SidePanelStates, listed: readonly ListedSidePanel[]) => {
    const { character } = store.get();
    store.set({ states, listed, character: states.char === "closed" ? noCharacterRequest : character });
  };
  const openSidePanel: SidePanels["openSidePanel"] = (kind, state = "full") => {
    const { states, listed } = store.get();
    const next = { ...states, [kind]: state };
    if (!isListedSidePanel(kind)) {
      put(next, listed);
      return;
    }
    const others = listed.filter((k) => k !== kind);
    while (others.length >= maxListed) next[others.shift()!] = "closed";
    put(next, [...others, kind]);
  };
  const closeSidePanel: SidePanels["closeSidePanel"] = (kind) => {
    const { states, listed } = store.get();
    put({ ...states, [kind]: "closed" }, listed.filter((k) => k !== kind));
  };
  const request = (change: (current: CharacterRequest) => CharacterRequest) => {
    const panels = store.get();
    const character = change(panels.character);
    if (character !== panels.character) store.set({ ...panels, character });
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
      put(states, []);
    },
    characterRequest: () => store.get().character,
    focusCharacter: (name) => request((r) => ({ ...r, focusChar: name })),
    consumeFocusChar: () => request((r) => (r.focusChar === null ? r : { ...r, focusChar: null })),
    openCharacterCanvas: () => request((r) => ({ ...r, openCanvasSignal: r.openCanvasSignal + 1 })),
  };
}

export function useSidePanels(panels: SidePanels): SidePanelStates {
  return useSyncExternalStore(panels.subscribe, panels.get);
}

export function useOpenSidePanels(panels: SidePanels): readonly ListedSidePanel[] {
  return useSyncExternalStore(panels.subscribe, panels.openSidePanels);
}

export function useCharacterRequest(panels: SidePanels): CharacterRequest {
  return useSyncExternalStore(panels.subscribe, panels.characterRequest);
}
