// The three profile lists of a character, each with its table, its texts and
// its first order; the panel and the expanded view draw them the same way.

import type { CategoryGroup } from "./ProfileEntryRow";
import { backstoryCategories, characterFactCategories, type EntryCategory } from "../records/characterTables";
import type { EntryBase } from "../records/characterRecords";
import type { EntryOrder } from "./entryOrders";
import { allMotivationTypes, motivationTypes, resolutionTypes } from "../records/motivationTypes";

export type EntryKind = "facts" | "backstory" | "motivations";

export interface EntryKindRules {
  table: readonly EntryCategory[];
  /** The field that holds the entry's category or type. */
  field: "category" | "type";
  initialKind: string;
  initialOrder: EntryOrder;
  groupTimeline: boolean;
  openButton: string;
  addButton: string;
  placeholder: (kind: string) => string;
  empty: string;
  removed: string;
  groups: readonly CategoryGroup[];
}

const options = (table: readonly { type: string; label: string }[]) => table.map((row) => ({ value: row.type, label: row.label }));

export const entryKinds: Readonly<Record<EntryKind, EntryKindRules>> = {
  facts: {
    table: characterFactCategories,
    field: "category",
    initialKind: "personality",
    initialOrder: "timeline",
    groupTimeline: true,
    openButton: "+ Add Fact",
    addButton: "+ Add Fact Entry",
    placeholder: () => "Add a fact…",
    empty: "No facts yet. Add one above.",
    removed: "Fact removed",
    groups: [{ options: options(characterFactCategories) }],
  },
  backstory: {
    table: backstoryCategories,
    field: "category",
    initialKind: "childhood",
    initialOrder: "timeline",
    groupTimeline: true,
    openButton: "+ Add Backstory",
    addButton: "+ Add Backstory Entry",
    placeholder: () => "Add a backstory entry…",
    empty: "No backstory yet. Add one above.",
    removed: "Backstory removed",
    groups: [{ options: options(backstoryCategories) }],
  },
  motivations: {
    table: allMotivationTypes,
    field: "type",
    initialKind: "what",
    initialOrder: "grouped",
    groupTimeline: false,
    openButton: "+ Add Motivation",
    addButton: "+ Add Motivation Entry",
    placeholder: (kind) => `${allMotivationTypes.find((row) => row.type === kind)?.desc ?? allMotivationTypes[0].desc}…`,
    empty: "No entries yet.",
    removed: "Entry removed",
    groups: [
      { label: "Motivations", options: options(motivationTypes) },
      { label: "Resolutions", options: options(resolutionTypes) },
    ],
  },
};

export type ProfileEntry = EntryBase & { category?: string; type?: string };

export const kindOf = (rules: EntryKindRules, entry: ProfileEntry) => (rules.field === "type" ? entry.type : entry.category) ?? "";

/** The tag of an entry: its row's label and colour; an unknown motivation type reads as the first, an unknown category as itself. */
export function entryTag(rules: EntryKindRules, entry: ProfileEntry): { label: string; color: string } {
  const kind = kindOf(rules, entry);
  const row = rules.table.find((r) => r.type === kind) ?? (rules.field === "type" ? rules.table[0] : undefined);
  return row ? { label: row.label, color: row.color } : { label: kind, color: "#94a3b8" };
}
