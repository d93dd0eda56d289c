// What a panel icon does when clicked, from its panel's current state.

import type { SidePanelKind, SidePanels, SidePanelStates } from "../panels/sidePanels";
import { nextLocationState, type PanelIconKey, type PanelFacts } from "../panels/panelIcons";

export interface PanelClickTargets {
  panels: SidePanels;
  openDashboard(): void;
  /** The beat filter's own panel; without one the Filter icon is not drawn. */
  openFilterPanel?: () => void;
  /** Opens the template library on its first tab, or closes it. */
  toggleTemplateLibrary?: () => void;
}

export function panelClick(key: PanelIconKey, states: SidePanelStates, targets: PanelClickTargets): void {
  const { panels } = targets;
  switch (key) {
    case "dashboard":
      targets.openDashboard();
      return;
    case "filter":
      targets.openFilterPanel?.();
      return;
    case "templates":
      targets.toggleTemplateLibrary?.();
      return;
    case "char":
      if (states.char === "closed") panels.openSidePanel("char", "full");
      else panels.closeSidePanel("char");
      return;
    case "location": {
      const next = nextLocationState(states.location);
      if (next === "closed") panels.closeSidePanel("location");
      else panels.openSidePanel("location", next);
      return;
    }
    default:
      panels.toggleSidePanel(key satisfies SidePanelKind);
  }
}

/** The facts the icons show, from the panels' states and the project's counts. */
export function panelFacts(
  states: SidePanelStates,
  counts: Pick<PanelFacts, "characterFilters" | "matrixLinks" | "locationFilterSet" | "openQuestions" | "openPlants" | "stickyNotes" | "sprintRunning" | "activeFilters" | "templatesOpen">,
): PanelFacts {
  const open = (kind: SidePanelKind) => states[kind] !== "closed";
  return {
    ...counts,
    character: states.char,
    matrixOpen: open("cmm"),
    arcsOpen: open("arc"),
    location: states.location,
    questionsOpen: open("sq"),
    plantsOpen: open("pp"),
    knowledgeOpen: open("kn"),
    timelineOpen: open("timeline"),
    notesOpen: open("notes"),
    wordCountOpen: open("wordcount"),
    sprintOpen: open("sprint"),
    probeOpen: open("probe"),
  };
}

const withStatusOpen = (list: readonly { readonly [key: string]: unknown }[]) => list.filter((item) => item.status === "open").length;

/** The project's counts the badges show. */
export function projectCounts(records: {
  storyQuestions: readonly { readonly [key: string]: unknown }[];
  plantPayoffs: readonly { readonly [key: string]: unknown }[];
  cmmState: { readonly [key: string]: unknown };
}, stickyNotes: number) {
  const links = records.cmmState.links;
  return {
    openQuestions: withStatusOpen(records.storyQuestions),
    openPlants: withStatusOpen(records.plantPayoffs),
    matrixLinks: Array.isArray(links) ? links.length : 0,
    stickyNotes,
  };
}
