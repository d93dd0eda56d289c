// The Character Motivation Matrix's record: groups of characters, links
// between motivation entries (also in their older two-sided form) and the
// focus items of the Perceptions view with their responses.

import { entryId } from "./entryIds";
import { isMap, names, text, type Json } from "./recordValues";

export interface CmmGroup {
  id: string;
  name: string;
  chars: string[];
}

export interface CmmLinkEntry {
  char: string;
  type: string;
  entryId: string;
}

export type CmmLinkType = "clash" | "complement" | "mirror" | "trigger";

export interface CmmLink {
  id: string;
  groupId?: string;
  entries: CmmLinkEntry[];
  linkType: CmmLinkType;
  name: string;
  notes: string;
  isWritten: boolean;
}

interface CmmResponse {
  id: string;
  char: string;
  text: string;
}

export interface CmmFocusItem {
  id: string;
  groupId: string;
  focalChar: string;
  focalType: string;
  focalEntryId: string;
  responses: CmmResponse[];
}

export interface CmmState {
  groups: CmmGroup[];
  links: CmmLink[];
  focusItems?: CmmFocusItem[];
}

export const cmmLinkTypes: { readonly [K in CmmLinkType]: { label: string; color: string; bg: string; desc: string } } = {
  clash: { label: "Clash", color: "#ef4444", bg: "rgba(239,68,68,0.10)", desc: "Direct opposition — confrontation or avoidance" },
  complement: { label: "Complement", color: "#22c55e", bg: "rgba(34,197,94,0.10)", desc: "Unexpected alignment — unlikely common ground" },
  mirror: { label: "Mirror", color: "#8b5cf6", bg: "rgba(139,92,246,0.10)", desc: "Reflects the same truth — mutual exposure" },
  trigger: { label: "Trigger", color: "#f59e0b", bg: "rgba(245,158,11,0.10)", desc: "One awakens the other — catalytic force" },
};

const isLinkType = (v: unknown): v is CmmLinkType => typeof v === "string" && Object.hasOwn(cmmLinkTypes, v);
const mapsOf = (v: unknown): Json[] => (Array.isArray(v) ? v.filter(isMap) : []);

function linkEntry(v: Json): CmmLinkEntry | null {
  const { char, type, entryId: id } = v;
  return typeof char === "string" && typeof type === "string" && typeof id === "string" ? { char, type, entryId: id } : null;
}

/** The entries of a link; an older link names its two sides in separate fields, each side taken only when whole. */
function linkEntries(v: Json): CmmLinkEntry[] {
  if (Array.isArray(v.entries)) return mapsOf(v.entries).map(linkEntry).filter((e): e is CmmLinkEntry => e !== null);
  const side = (s: "A" | "B") => linkEntry({ char: v[`char${s}`], type: v[`type${s}`], entryId: v[`entryId${s}`] });
  return [side("A"), side("B")].filter((e): e is CmmLinkEntry => e !== null);
}

function readLink(v: Json): CmmLink {
  const link: CmmLink = {
    ...v,
    id: text(v.id) || entryId(),
    entries: linkEntries(v),
    linkType: isLinkType(v.linkType) ? v.linkType : "clash",
    name: text(v.name),
    notes: text(v.notes),
    isWritten: v.isWritten === true,
  };
  if (typeof v.groupId === "string") link.groupId = v.groupId;
  else delete link.groupId;
  return link;
}

function readFocusItem(v: Json): CmmFocusItem {
  return {
    ...v,
    id: text(v.id) || `fr-${entryId()}`,
    groupId: text(v.groupId, "all"),
    focalChar: text(v.focalChar),
    focalType: text(v.focalType),
    focalEntryId: text(v.focalEntryId),
    // A response is edited by its id, so one without gets its id here, once, as the record is read.
    responses: mapsOf(v.responses).map((r) => ({ ...r, id: text(r.id) || `fr-${entryId()}`, char: text(r.char), text: text(r.text) })),
  };
}

export function readCmmState(v: unknown): CmmState | undefined {
  if (!isMap(v)) return undefined;
  const state: CmmState = {
    ...v,
    groups: mapsOf(v.groups).map((g) => ({ ...g, id: text(g.id), name: text(g.name), chars: names(g.chars) })),
    links: mapsOf(v.links).map(readLink),
  };
  if (Array.isArray(v.focusItems)) state.focusItems = mapsOf(v.focusItems).map(readFocusItem);
  return state;
}
