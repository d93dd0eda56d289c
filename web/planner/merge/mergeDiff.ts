// What a collaborator changed: the collaboration copy F against the owner's
// project now, with the base F carries as the common ancestor. A difference
// is listed only where F differs from the base; where the owner's value
// differs from the base too, it is marked as changed on both sides. A record
// the owner deleted since the base is not offered again. Without a usable
// base every difference from the owner's project is listed.

import { isBlankSlot } from "../board/storySlots";
import { boardStateFromRecord } from "../records/boardSchema";
import { hashString36, jsonText } from "../records/textFormat";
import type { ProjectFile } from "../projects/projectFile";
import { makeBaseSnapshot, type BaseSnapshot } from "./baseSnapshot";
import { counted } from "../text/counted";

export type MergeKind =
  | "char-new" | "char-entries" | "char-bio" | "char-facts" | "char-backstory" | "char-notes" | "char-color" | "char-photo"
  | "loc-new" | "loc-entries" | "loc-notes" | "loc-photo"
  | "sq-changed" | "sq-new" | "pp-changed" | "pp-new"
  | "cmm-group-new" | "cmm-link-new" | "cmm-focus-new" | "rel-changed"
  | "ki-changed" | "ki-new" | "timeline" | "chapter-act-map"
  | "board-new" | "slot-changed" | "slot-added" | "board-structure";

export type MergeGroup = "Characters" | "Locations" | "Story Elements" | "Scene Boards" | "Timeline & Structure";
type MergeBadge = "ADD" | "UPDATE" | "REPLACE";

export interface MergeDiffItem {
  id: string;
  kind: MergeKind;
  label: string;
  detail?: string;
  /** The ids of the records it adds or replaces (a character's or location's is its name), or slot indices as text. */
  affected?: string[];
  /** The character, location or board the item is about, so names with colons or shared board names patch the right one. */
  subject?: string;
  /** Also changed in the owner's project since the copy was made (for slots: those slot indices). */
  bothSides?: boolean | string[];
}

export const mergeGroups: readonly { group: MergeGroup; color: string }[] = [
  { group: "Characters", color: "#3b82f6" },
  { group: "Locations", color: "#10b981" },
  { group: "Story Elements", color: "#8b5cf6" },
  { group: "Scene Boards", color: "#f59e0b" },
  { group: "Timeline & Structure", color: "#ef4444" },
];

const kindTable: Record<MergeKind, [MergeGroup, MergeBadge]> = {
  "char-new": ["Characters", "ADD"],
  "char-entries": ["Characters", "ADD"],
  "char-bio": ["Characters", "REPLACE"],
  "char-facts": ["Characters", "ADD"],
  "char-backstory": ["Characters", "ADD"],
  "char-notes": ["Characters", "REPLACE"],
  "char-color": ["Characters", "REPLACE"],
  "char-photo": ["Characters", "REPLACE"],
  "loc-new": ["Locations", "ADD"],
  "loc-entries": ["Locations", "ADD"],
  "loc-notes": ["Locations", "REPLACE"],
  "loc-photo": ["Locations", "REPLACE"],
  "sq-changed": ["Story Elements", "REPLACE"],
  "sq-new": ["Story Elements", "ADD"],
  "pp-changed": ["Story Elements", "REPLACE"],
  "pp-new": ["Story Elements", "ADD"],
  "cmm-group-new": ["Story Elements", "ADD"],
  "cmm-link-new": ["Story Elements", "ADD"],
  "cmm-focus-new": ["Story Elements", "ADD"],
  "rel-changed": ["Story Elements", "REPLACE"],
  "ki-changed": ["Story Elements", "REPLACE"],
  "ki-new": ["Story Elements", "ADD"],
  timeline: ["Timeline & Structure", "REPLACE"],
  "chapter-act-map": ["Timeline & Structure", "REPLACE"],
  "board-new": ["Scene Boards", "ADD"],
  "slot-changed": ["Scene Boards", "UPDATE"],
  "slot-added": ["Scene Boards", "ADD"],
  "board-structure": ["Scene Boards", "REPLACE"],
};

export const groupOf = (kind: MergeKind) => kindTable[kind][0];
export const badgeOf = (kind: MergeKind) => kindTable[kind][1];

type Json = { readonly [key: string]: unknown };
const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);
const listOf = (v: unknown): readonly unknown[] => (Array.isArray(v) ? v : []);
const own = (map: unknown, key: string): unknown => (isMap(map) && Object.hasOwn(map, key) ? map[key] : undefined);
const plural = (n: number, one: string, many: string) => (n === 1 ? one : many);

/** The three sides of one value: the copy, the owner now, and the base (undefined when there is none). */
interface Sides<T> {
  copy: T;
  owner: T;
  base: T | undefined;
  hasBase: boolean;
}

/** Whether the collaborator changed it, and whether the owner did as well. */
function compare<T>({ copy, owner, base, hasBase }: Sides<T>, same: (a: T, b: T) => boolean = (a, b) => a === b) {
  if (same(copy, owner)) return null;
  if (!hasBase) return { bothSides: false };
  if (base !== undefined && same(copy, base)) return null;
  return { bothSides: base === undefined || !same(owner, base) };
}

/** The diff of the copy against the owner's project; `copyPrint` is the copy's fingerprint, where it was already taken. */
export function computeMergeDiff(copy: ProjectFile, owner: ProjectFile, base: BaseSnapshot | null, copyPrint = makeBaseSnapshot(copy)): MergeDiffItem[] {
  const f = copyPrint;
  const o = makeBaseSnapshot(owner);
  const b = base;
  const hasBase = b !== null;
  const items: Omit<MergeDiffItem, "id">[] = [];
  const push = (item: Omit<MergeDiffItem, "id">) => items.push(item);
  /** Ids new in the copy: not the owner's, and not the base's (those the owner deleted). */
  const newIds = (copyIds: readonly string[], ownerIds: readonly string[], baseIds: readonly string[] | undefined) =>
    copyIds.filter((id) => !ownerIds.includes(id) && !(baseIds ?? []).includes(id));
  const sides = <T,>(copyValue: T, ownerValue: T, baseValue: T | undefined): Sides<T> => ({ copy: copyValue, owner: ownerValue, base: baseValue, hasBase });

  // Characters.
  const ownerNames = new Set([...o.charKeys, ...o.extraCharKeys]);
  const baseNames = new Set(b ? [...b.charKeys, ...b.extraCharKeys] : []);
  const newNames = [...new Set([...f.charKeys.filter((n) => !o.charKeys.includes(n)), ...f.extraCharKeys.filter((n) => !o.extraCharKeys.includes(n))])];
  for (const name of newNames) {
    if (!ownerNames.has(name) && !baseNames.has(name)) push({ kind: "char-new", label: `New character: ${name}`, affected: [name], subject: name });
  }
  for (const name of o.charKeys.filter((n) => f.charKeys.includes(n))) {
    const entries = newIds(own(f.charEntryIds, name) as string[], own(o.charEntryIds, name) as string[], own(b?.charEntryIds, name) as string[] | undefined);
    if (entries.length) push({ kind: "char-entries", label: `${name}: ${entries.length} new motivation entr${plural(entries.length, "y", "ies")}`, affected: entries, subject: name });
    const bio = compare(sides(own(f.charBioHashes, name), own(o.charBioHashes, name), own(b?.charBioHashes, name)));
    if (bio) push({ kind: "char-bio", label: `${name}: bio changed`, affected: [name], subject: name, ...bio });
    const facts = newIds(listOf(own(f.charFactIds, name)) as string[], listOf(own(o.charFactIds, name)) as string[], own(b?.charFactIds, name) as string[] | undefined);
    if (facts.length) push({ kind: "char-facts", label: `${name}: ${facts.length} new ${plural(facts.length, "fact", "facts")}`, affected: facts, subject: name });
    const story = newIds(listOf(own(f.charBackstoryIds, name)) as string[], listOf(own(o.charBackstoryIds, name)) as string[], own(b?.charBackstoryIds, name) as string[] | undefined);
    if (story.length) push({ kind: "char-backstory", label: `${name}: ${story.length} new backstory entr${plural(story.length, "y", "ies")}`, affected: story, subject: name });
    const notes = compare(sides(own(f.charNoteHashes, name), own(o.charNoteHashes, name), own(b?.charNoteHashes, name)));
    if (notes) push({ kind: "char-notes", label: `${name}: notes changed`, affected: [name], subject: name, ...notes });
    const colour = (snapshot: BaseSnapshot | null) => (snapshot ? String(own(snapshot.charColorValues, name) ?? "") : undefined);
    const color = compare(sides(colour(f)!, colour(o)!, colour(b)));
    if (color) push({ kind: "char-color", label: `${name}: color changed`, detail: colour(f), affected: [name], subject: name, ...color });
    const hadPhoto = own(b?.charPhotoPresent, name) === true;
    if (own(o.charPhotoPresent, name) !== true && own(f.charPhotoPresent, name) === true && !hadPhoto) {
      push({ kind: "char-photo", label: `${name}: photo added`, affected: [name], subject: name });
    }
  }

  // Locations.
  const ownerPlaces = new Set([...o.locationKeys, ...o.extraLocationKeys]);
  const basePlaces = new Set(b ? [...b.locationKeys, ...b.extraLocationKeys] : []);
  const newPlaces = [...new Set([...f.locationKeys.filter((n) => !o.locationKeys.includes(n)), ...f.extraLocationKeys.filter((n) => !o.extraLocationKeys.includes(n))])];
  for (const name of newPlaces) {
    if (!ownerPlaces.has(name) && !basePlaces.has(name)) push({ kind: "loc-new", label: `New location: ${name}`, affected: [name], subject: name });
  }
  for (const name of o.locationKeys.filter((n) => f.locationKeys.includes(n))) {
    const entries = newIds(own(f.locationEntryIds, name) as string[], own(o.locationEntryIds, name) as string[], own(b?.locationEntryIds, name) as string[] | undefined);
    if (entries.length) push({ kind: "loc-entries", label: `${name}: ${entries.length} new location entr${plural(entries.length, "y", "ies")}`, affected: entries, subject: name });
    const notes = compare(sides(own(f.locationNoteHashes, name), own(o.locationNoteHashes, name), own(b?.locationNoteHashes, name)));
    if (notes) push({ kind: "loc-notes", label: `${name}: location notes changed`, affected: [name], subject: name, ...notes });
    if (own(o.locationPhotoPresent, name) !== true && own(f.locationPhotoPresent, name) === true && own(b?.locationPhotoPresent, name) !== true) {
      push({ kind: "loc-photo", label: `${name}: location photo added`, affected: [name], subject: name });
    }
  }

  // Story elements: the three arc lists, one item per changed or new record.
  const arcItems = (
    prefix: "sq" | "pp" | "ki",
    ids: readonly string[], hashes: Record<string, string>,
    ownerIds: readonly string[], ownerHashes: Record<string, string>,
    baseIds: readonly string[] | undefined, baseHashes: Record<string, string> | undefined,
    changedLabel: string, newLabel: string,
  ) => {
    for (const id of ids) {
      if (ownerIds.includes(id)) {
        const changed = compare(sides(own(hashes, id), own(ownerHashes, id), baseIds?.includes(id) ? own(baseHashes, id) : undefined));
        if (changed) push({ kind: `${prefix}-changed`, label: changedLabel, affected: [id], ...changed });
      } else if (!(baseIds ?? []).includes(id)) {
        push({ kind: `${prefix}-new`, label: newLabel, affected: [id] });
      }
    }
  };
  arcItems("sq", f.sqIds, f.sqHashes, o.sqIds, o.sqHashes, b?.sqIds, b?.sqHashes, "Story question updated", "New story question");
  arcItems("pp", f.ppIds, f.ppHashes, o.ppIds, o.ppHashes, b?.ppIds, b?.ppHashes, "Plant/payoff updated", "New plant/payoff");
  for (const id of newIds(f.cmmGroupIds, o.cmmGroupIds, b?.cmmGroupIds)) push({ kind: "cmm-group-new", label: "New CMM group", affected: [id] });
  for (const id of newIds(f.cmmLinkIds, o.cmmLinkIds, b?.cmmLinkIds)) push({ kind: "cmm-link-new", label: "New CMM relationship link", affected: [id] });
  for (const id of newIds(f.cmmFocusItemIds, o.cmmFocusItemIds, b?.cmmFocusItemIds)) push({ kind: "cmm-focus-new", label: "New CMM focus item", affected: [id] });
  const rel = compare(sides(f.charRelTreeHash, o.charRelTreeHash, b?.charRelTreeHash));
  if (rel) push({ kind: "rel-changed", label: "Character relationship map changed", ...rel });
  arcItems("ki", f.knowledgeItemIds, f.knowledgeItemHashes, o.knowledgeItemIds, o.knowledgeItemHashes, b?.knowledgeItemIds, b?.knowledgeItemHashes, "Knowledge item updated", "New knowledge item");

  // Timeline and structure.
  const timeline = compare(sides(f.storyDateZonesHash, o.storyDateZonesHash, b?.storyDateZonesHash));
  if (timeline) push({ kind: "timeline", label: "Story timeline / date zones changed", ...timeline });
  const actMap = compare(sides(f.chapterActMapHash, o.chapterActMapHash, b?.chapterActMapHash));
  if (actMap) push({ kind: "chapter-act-map", label: "Chapter act map changed", ...actMap });

  // Boards.
  for (const id of f.plannerIds) {
    const board = own(f.planners, id) as BaseSnapshot["planners"][string];
    const mine = own(o.planners, id) as BaseSnapshot["planners"][string] | undefined;
    const was = own(b?.planners, id) as BaseSnapshot["planners"][string] | undefined;
    if (!mine) {
      if (!b?.plannerIds.includes(id)) push({ kind: "board-new", label: `New board: "${board.name}"`, affected: [id], detail: counted(board.slotCount, "scene"), subject: id });
      continue;
    }
    const n = Math.min(board.slotCount, mine.slotCount);
    // Slots past the owner's end are the collaborator's new scenes, up to the last that holds anything.
    const theirs = boardStateFromRecord(copy.planners.find((p) => p.id === id)!);
    let end = board.slotCount;
    while (end > n && isBlankSlot(theirs, end - 1)) end--;
    const changed: string[] = [];
    const added: string[] = [];
    const both: string[] = [];
    for (let i = 0; i < end; i++) {
      const baseHash = was && i < was.slotCount ? was.slotHashes[i] : undefined;
      const ownerHash = i < n ? mine.slotHashes[i] : undefined;
      const diff = compare(sides<string | undefined>(board.slotHashes[i], ownerHash, baseHash));
      if (!diff) continue;
      (i < n ? changed : added).push(String(i));
      if (diff.bothSides && i < n) both.push(String(i));
    }
    if (changed.length) {
      push({ kind: "slot-changed", label: `"${board.name}": ${changed.length} ${plural(changed.length, "scene", "scenes")} edited`, affected: changed, subject: id, bothSides: both });
    }
    if (added.length) {
      push({ kind: "slot-added", label: `"${board.name}": ${added.length} ${plural(added.length, "scene", "scenes")} added`, affected: added, subject: id });
    }
    const structure = (fp: BaseSnapshot["planners"][string] | undefined) => (fp ? hashString36(jsonText([fp.actMarkersJson, fp.actLabelsJson, fp.chapterStructureHash])) : undefined);
    const moved = compare(sides(structure(board), structure(mine), structure(was)));
    if (moved) push({ kind: "board-structure", label: `"${board.name}": act / chapter structure changed`, affected: [id], subject: id, ...moved });
  }
  return items.map((item, i) => ({ id: String(i), ...item }));
}

const bothSidesNote = " Changed on both sides.";

/** The description under an item's label in the Merge Story dialog. */
export function mergeItemDescription(item: MergeDiffItem): string {
  const both = item.bothSides === true ? bothSidesNote : "";
  switch (item.kind) {
    case "board-new":
      return `Entire board will be added to your project (${item.detail ?? ""})`;
    case "slot-changed": {
      const slots = item.affected ?? [];
      const numbers = slots.map((s) => Number(s) + 1).join(", ");
      const shared = Array.isArray(item.bothSides) && item.bothSides.length > 0
        ? ` Changed on both sides: ${plural(item.bothSides.length, "Scene", "Scenes")} ${item.bothSides.map((s) => Number(s) + 1).join(", ")}.`
        : "";
      return `${slots.length} ${plural(slots.length, "scene", "scenes")} patched — everything else in this board stays unchanged. ${plural(slots.length, "Scene", "Scenes")}: ${numbers}${shared}`;
    }
    case "slot-added": {
      const slots = item.affected ?? [];
      return `${plural(slots.length, "A new scene goes", `${slots.length} new scenes go`)} after the last scene of this board — nothing of yours changes. ${plural(slots.length, "Scene", "Scenes")}: ${slots.map((s) => Number(s) + 1).join(", ")}`;
    }
    case "board-structure":
      return `Act markers and chapter layout will be updated${both}`;
    case "rel-changed":
      return `Your current relationship map will be replaced${both}`;
    case "timeline":
      return `Your current story timeline will be replaced${both}`;
    case "chapter-act-map":
      return `Your chapter-to-act assignments will be replaced${both}`;
    default:
      if (badgeOf(item.kind) === "REPLACE") return `${item.detail ?? "Your current version will be replaced"}${both}`;
      return item.detail ?? "";
  }
}
