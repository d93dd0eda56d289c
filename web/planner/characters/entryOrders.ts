// The four orders of a profile list: by story date, by category, by text and
// by how many scenes an entry is linked to.

import type { EntryBase } from "../records/characterRecords";
import { timelineOrder } from "./storyDates";

export type EntryOrder = "timeline" | "grouped" | "alpha" | "used";

export const entryOrders: readonly { order: EntryOrder; label: string }[] = [
  { order: "timeline", label: "Timeline" },
  { order: "grouped", label: "Grouped" },
  { order: "alpha", label: "A-Z" },
  { order: "used", label: "Used" },
];

export interface OrderRules<T> {
  /** The category (or motivation type) of an entry. */
  kindOf: (entry: T) => string;
  table: readonly { type: string }[];
  /** Facts and backstory group their timeline; motivations group their list order. */
  groupTimeline: boolean;
}

const linkCount = (e: EntryBase) => e.sceneRefs?.length ?? 0;

export function orderEntries<T extends EntryBase>(entries: readonly T[], order: EntryOrder, rules: OrderRules<T>): T[] {
  switch (order) {
    case "timeline":
      return timelineOrder(entries);
    case "alpha":
      return [...entries].sort((a, b) => a.text.localeCompare(b.text));
    case "used":
      return [...entries].sort((a, b) => linkCount(b) - linkCount(a));
    case "grouped": {
      const place = (e: T) => {
        const i = rules.table.findIndex((row) => row.type === rules.kindOf(e));
        return i < 0 ? rules.table.length : i;
      };
      return (rules.groupTimeline ? timelineOrder(entries) : [...entries]).sort((a, b) => place(a) - place(b));
    }
  }
}
