// Moving between the arcs overview and the three arc panels: editing an item
// from the overview opens its kind's panel focused on it, and the panel's
// return button goes back to the overview.

import type { ArcKind } from "../records/arcRecords";

export interface ArcPanels {
  arcsOverviewOpen: boolean;
  storyQuestionsOpen: boolean;
  plantPayoffsOpen: boolean;
  knowledgeOpen: boolean;
  /** The item the open panel scrolls to and opens. */
  arcFocus: { kind: ArcKind; id: string } | null;
  /** The kind whose panel was opened from the overview and shows the return button. */
  arcReturnKind: ArcKind | null;
}

const arcPanelOpenFlag: Readonly<Record<ArcKind, keyof ArcPanels>> = {
  sq: "storyQuestionsOpen",
  pp: "plantPayoffsOpen",
  kn: "knowledgeOpen",
};

/**
 * `editArcItem`: closes the overview and opens the kind's panel on the item.
 * The page also lists the panel among its side panels (`openSidePanel` with the kind).
 */
export function editArcItem(panels: ArcPanels, kind: ArcKind, id: string): ArcPanels {
  return {
    ...panels,
    arcsOverviewOpen: false,
    [arcPanelOpenFlag[kind]]: true,
    arcFocus: { kind, id },
    arcReturnKind: kind,
  };
}

/**
 * `returnToArcs`: closes the three arc panels and opens the overview. The
 * page also takes the three kinds off its side-panel list (`closeSidePanel`).
 */
export function returnToArcs(panels: ArcPanels): ArcPanels {
  return {
    ...panels,
    storyQuestionsOpen: false,
    plantPayoffsOpen: false,
    knowledgeOpen: false,
    arcReturnKind: null,
    arcsOverviewOpen: true,
  };
}
