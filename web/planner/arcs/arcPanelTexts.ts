// Every text and colour the three arc panels show, by kind.

import { knowledgeItemTypes, plantPayoffTypes, storyQuestionTypes, type ArcKind, type ArcType } from "../records/arcRecords";

export interface ArcPanelTexts {
  icon: string;
  title: string;
  addLabel: string;
  addColor: string;
  addHover: string;
  filterAccent: string;
  /** The closed status of the kind ("answered", "paid-off", "resolved"). */
  closedStatus: string;
  /** Labels of the status filter buttons after "All": open, closed, dropped. */
  statusFilters: readonly [string, string, string];
  /** Labels of the editor's status buttons: open, closed, dropped. */
  statusButtons: readonly [string, string, string];
  textField: "text" | "name";
  textPlaceholder: string;
  /** Anchor row labels: start, middle, end. */
  anchorRows: readonly [string, string, string];
  notesPlaceholder: string;
  /** Chip remove mark of a middle step. */
  removeMark: string;
  /** Placeholder of the start and end selects. */
  endsPlaceholder: string;
  types: readonly ArcType[];
  /** The colour the "Characters" label takes on an item of type "character". */
  characterLabelColor?: string;
  emptyExample: string;
  emptyText: string;
}

export const arcPanelTexts: Readonly<Record<ArcKind, ArcPanelTexts>> = {
  sq: {
    icon: "/icons/story-questions.png",
    title: "Story Questions",
    addLabel: "+ Add Story Question Event",
    addColor: "#365690",
    addHover: "#2d4a78",
    filterAccent: "#8baede",
    closedStatus: "answered",
    statusFilters: ["Open", "Answered", "Dropped"],
    statusButtons: ["◌ Open", "✓ Answered", "– Dropped"],
    textField: "text",
    textPlaceholder: "What is the story question?",
    anchorRows: ["Raised in", "Developed", "Answered in"],
    notesPlaceholder: "Notes on this question…",
    removeMark: "✕",
    endsPlaceholder: "—",
    types: storyQuestionTypes,
    characterLabelColor: "#3b82f6",
    emptyExample: "Will she find out who betrayed her father?",
    emptyText: "Track the dramatic questions driving your story — central tension, subplot threads, character arcs, and themes.",
  },
  pp: {
    icon: "/icons/plants.png",
    title: "Plant & Payoff",
    addLabel: "+ Add Plant & Payoff Event",
    addColor: "#0d736a",
    addHover: "#0a5a52",
    filterAccent: "#2dd4bf",
    closedStatus: "paid-off",
    statusFilters: ["Open", "Paid Off", "Dropped"],
    statusButtons: ["◌ Open", "✓ Paid Off", "– Dropped"],
    textField: "name",
    textPlaceholder: "Name this plant…",
    anchorRows: ["Planted in", "Appears in", "Paid off in"],
    notesPlaceholder: "Notes on this plant…",
    removeMark: "✕",
    endsPlaceholder: "—",
    types: plantPayoffTypes,
    characterLabelColor: "#8b5cf6",
    emptyExample: "The gun in Act 1…",
    emptyText: "No plants yet. Add one to track foreshadowing.",
  },
  kn: {
    icon: "/icons/knowledge.png",
    title: "Story Knowledge",
    addLabel: "+ Add Knowledge Event",
    addColor: "#604195",
    addHover: "#4e3478",
    filterAccent: "#c4b5fd",
    closedStatus: "resolved",
    statusFilters: ["Open", "Resolved", "Dropped"],
    statusButtons: ["◌ Open", "✓ Resolved", "– Dropped"],
    textField: "name",
    textPlaceholder: "Name this knowledge event…",
    anchorRows: ["Introduced in", "Active in", "Resolved in"],
    notesPlaceholder: "Notes…",
    removeMark: "×",
    endsPlaceholder: "— not placed —",
    types: knowledgeItemTypes,
    emptyExample: "The poison in the ear.",
    emptyText: "Track what is known, revealed, hidden, and misunderstood — and by whom.",
  },
};

/** The statuses in the order of the filter and editor buttons. */
export const statusesOf = (kind: ArcKind): readonly [string, string, string] => ["open", arcPanelTexts[kind].closedStatus, "dropped"];
