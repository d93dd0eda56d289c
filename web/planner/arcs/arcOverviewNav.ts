// Where the Arcs overview and the three arc panels hand over to each other
// on one page: "Edit arc details" opens the kind's panel on the item and
// marks it as opened from the overview; that panel's "Confirm" goes back.
// The overview is open while the page's "arc" panel is.

import { useSyncExternalStore } from "react";
import { editArcItem, returnToArcs, type ArcPanels } from "../board/arcNavigation";
import { createValueStore, type ValueStore } from "../store/valueStore";
import type { SidePanels } from "../panels/sidePanels";
import type { ArcKind } from "../records/arcRecords";

type ArcHandover = Pick<ArcPanels, "arcFocus" | "arcReturnKind">;

const handovers = new WeakMap<SidePanels, ValueStore<ArcHandover>>();

function handoverOf(panels: SidePanels): ValueStore<ArcHandover> {
  let store = handovers.get(panels);
  if (!store) {
    store = createValueStore<ArcHandover>({ arcFocus: null, arcReturnKind: null });
    handovers.set(panels, store);
  }
  return store;
}

function current(panels: SidePanels): ArcPanels {
  const states = panels.get();
  return {
    arcsOverviewOpen: states.arc !== "closed",
    storyQuestionsOpen: states.sq !== "closed",
    plantPayoffsOpen: states.pp !== "closed",
    knowledgeOpen: states.kn !== "closed",
    ...handoverOf(panels).get(),
  };
}

function apply(panels: SidePanels, next: ArcPanels): void {
  const now = current(panels);
  handoverOf(panels).set({ arcFocus: next.arcFocus, arcReturnKind: next.arcReturnKind });
  const flags = [
    ["arc", "arcsOverviewOpen"],
    ["sq", "storyQuestionsOpen"],
    ["pp", "plantPayoffsOpen"],
    ["kn", "knowledgeOpen"],
  ] as const;
  for (const [kind, flag] of flags) {
    if (next[flag] === now[flag]) continue;
    if (next[flag]) panels.openSidePanel(kind);
    else panels.closeSidePanel(kind);
  }
}

export const editFromOverview = (panels: SidePanels, kind: ArcKind, id: string) => apply(panels, editArcItem(current(panels), kind, id));

export const backToOverview = (panels: SidePanels) => apply(panels, returnToArcs(current(panels)));

export const openOverview = (panels: SidePanels) => panels.openSidePanel("arc");

/** The panel of this kind has taken its focus. */
export function focusTaken(panels: SidePanels): void {
  const store = handoverOf(panels);
  store.set({ ...store.get(), arcFocus: null });
}

export function panelLeft(panels: SidePanels, kind: ArcKind): void {
  const store = handoverOf(panels);
  if (store.get().arcReturnKind === kind) store.set({ ...store.get(), arcReturnKind: null });
}

export function useArcHandover(panels: SidePanels): ArcHandover {
  const store = handoverOf(panels);
  return useSyncExternalStore(store.subscribe, store.get);
}
