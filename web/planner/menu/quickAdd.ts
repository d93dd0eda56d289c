// Quick add: one name typed into a small dialog becomes a character, a
// location or a new arc item of the open project, and the panel that shows
// it opens. A character or location already known is not added again; its
// panel opens instead.

import { allChars, allLocationNames } from "../board/derivedLists";
import type { QuickAddKind } from "../commands/plannerActions";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import type { ListedSidePanel } from "../panels/sidePanels";

export const quickAddTitles: Readonly<Record<QuickAddKind, string>> = {
  character: "New Character",
  location: "New Location",
  pp: "New Plant & Payoff",
  sq: "New Story Question",
  kn: "New Story Knowledge",
};

export const quickAddPlaceholder = (kind: QuickAddKind) => (kind === "sq" ? "Question text" : "Name");

export const quickAddId = (now = Date.now(), random = Math.random()) => `qa-${now}-${random.toString(36).slice(2)}`;

export interface QuickAddOutcome {
  /** The records changed, or null when nothing is added. */
  records: Partial<ProjectRecords> | null;
  panel: ListedSidePanel;
  /** The engines open part way; the other panels open whole. */
  depth: "partial" | "full";
}

/** What adding `text` as a `kind` does to the project; null for a blank name. */
export function quickAdd(
  state: Pick<PlannerState, "board" | "records" | "planners" | "activeId">,
  kind: QuickAddKind,
  text: string,
  id: string = quickAddId(),
): QuickAddOutcome | null {
  const name = text.trim();
  if (name === "") return null;
  const { board, records, planners, activeId } = state;
  switch (kind) {
    case "character": {
      const known = allChars(board, records.extraChars, planners, activeId).includes(name);
      return { records: known ? null : { extraChars: [...records.extraChars, name] }, panel: "char", depth: "partial" };
    }
    case "location": {
      const known = allLocationNames(board, records.extraLocs, planners, activeId).includes(name);
      return { records: known ? null : { extraLocs: [...records.extraLocs, name] }, panel: "location", depth: "partial" };
    }
    case "pp": {
      const plant = {
        id, name, type: "object", status: "open", plantedAt: null, payoffAt: null,
        appearances: [], notes: "", charNames: [], stackIdx: null,
      };
      return { records: { plantPayoffs: [...records.plantPayoffs, plant] }, panel: "pp", depth: "full" };
    }
    case "sq": {
      const question = { id, text: name, type: "central", status: "open", raisedAt: null, answeredAt: null, stages: [], notes: "" };
      return { records: { storyQuestions: [...records.storyQuestions, question] }, panel: "sq", depth: "full" };
    }
    case "kn": {
      const item = { id, name, type: "reveal", status: "open", raisedAt: null, resolvedAt: null, stages: [], notes: "" };
      return { records: { knowledgeItems: [...records.knowledgeItems, item] }, panel: "kn", depth: "full" };
    }
  }
}
