// The Motivation Matrix's columns and connections: which characters show,
// in which order, and what deleting an entry or making a connection does to
// the profiles and the matrix record.

import { entryId } from "../../records/entryIds";
import type { CmmLink, CmmLinkEntry, CmmLinkType, CmmState } from "../../records/matrixRecords";
import { coreMotivationTypes, type MotivationEntry } from "../../records/motivationTypes";
import { own } from "../../records/recordValues";

export type ColumnFilter = "content" | "all" | "needs" | "scenes";
export type ColumnOrder = "name" | "connections" | "developed";

export const columnFilters: readonly { key: ColumnFilter; label: string }[] = [
  { key: "content", label: "With content" },
  { key: "all", label: "All" },
  { key: "needs", label: "Needs work" },
  { key: "scenes", label: "In scenes" },
];

export const columnOrders: readonly { key: ColumnOrder; label: string }[] = [
  { key: "name", label: "A–Z" },
  { key: "connections", label: "Connections" },
  { key: "developed", label: "Most developed" },
];

export type Profiles = { readonly [name: string]: readonly MotivationEntry[] };

/** The number of connections whose entries include the character. */
export const connectionCount = (name: string, links: readonly CmmLink[]) => links.filter((l) => l.entries.some((e) => e.char === name)).length;

export interface ColumnQuery {
  chars: readonly string[];
  /** The selected group's members, when a group is selected. */
  groupChars?: readonly string[];
  hidden: ReadonlySet<string>;
  filter: ColumnFilter;
  order: ColumnOrder;
  profiles: Profiles;
  links: readonly CmmLink[];
  sceneChars: readonly (readonly string[] | null)[];
}

export function matrixColumns(q: ColumnQuery): string[] {
  const entries = (name: string) => own(q.profiles, name) ?? [];
  const inScenes = new Set(q.sceneChars.flatMap((chars) => chars ?? []));
  const known = new Set(q.chars);
  const base = q.groupChars ? q.groupChars.filter((n) => known.has(n)) : q.chars;
  const shown = base.filter((name) => {
    if (q.hidden.has(name)) return false;
    if (q.filter === "content") return entries(name).length > 0;
    if (q.filter === "needs") return coreMotivationTypes.some((type) => !entries(name).some((e) => e.type === type));
    if (q.filter === "scenes") return inScenes.has(name);
    return true;
  });
  const byName = (a: string, b: string) => a.localeCompare(b);
  const most = (count: (n: string) => number) => (a: string, b: string) => count(b) - count(a) || byName(a, b);
  if (q.order === "connections") return shown.sort(most((n) => connectionCount(n, q.links)));
  if (q.order === "developed") return shown.sort(most((n) => entries(n).length));
  return shown.sort(byName);
}

/** The grid's text when no column shows, by precedence. */
export function emptyColumnsText(groupSelected: boolean, filter: ColumnFilter): string {
  if (groupSelected) return "Add characters to this group using the bar above";
  if (filter === "content") return "No characters have motivations yet — switch to “All” above, or start filling a column.";
  if (filter === "needs") return "Every visible character has the core motivations filled.";
  if (filter === "scenes") return "No characters appear in scenes yet.";
  return "All characters hidden — use the toggles above to show some";
}

export const sameEntry = (a: CmmLinkEntry, b: CmmLinkEntry) => a.char === b.char && a.entryId === b.entryId;

/** Deleting an entry: gone from the character's profile, and every connection using it gone too. */
export function deleteMatrixEntry(profiles: Profiles, cmm: CmmState, name: string, id: string): { entries: MotivationEntry[]; cmm: CmmState } {
  return {
    entries: (own(profiles, name) ?? []).filter((e) => e.id !== id),
    cmm: { ...cmm, links: cmm.links.filter((l) => !l.entries.some((e) => e.char === name && e.entryId === id)) },
  };
}

/** The distinct characters of a connection's entries, in entry order. */
export const linkChars = (entries: readonly CmmLinkEntry[]) => [...new Set(entries.map((e) => e.char))];

/** A new connection at the front of the links, in the selected group when there is one. */
export function addConnection(cmm: CmmState, entries: readonly CmmLinkEntry[], linkType: CmmLinkType, groupId: string | null, id = entryId()): CmmState {
  const link: CmmLink = { id, entries: [...entries], linkType, name: linkChars(entries).join(" & "), notes: "", isWritten: false };
  if (groupId) link.groupId = groupId;
  return { ...cmm, links: [link, ...cmm.links] };
}

export const updateLink = (cmm: CmmState, id: string, change: Partial<CmmLink>): CmmState => ({
  ...cmm,
  links: cmm.links.map((l) => {
    if (l.id !== id) return l;
    const next = { ...l, ...change };
    if (!next.groupId) delete next.groupId;
    return next;
  }),
});

/** A connection's shown title: its notes, its name, or its characters. */
export const linkTitle = (link: CmmLink) => link.notes.trim() || link.name || linkChars(link.entries).join(" & ");
