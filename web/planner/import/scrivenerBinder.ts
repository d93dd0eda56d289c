// A package's binder: its tree of folders and documents with their text, the
// top-level groups with the role each suggests, their depths, and the scenes
// a group gives for a set of chapter folders.

import { rtfToHtml } from "./rtfToHtml";
import { parseXml } from "./xmlDocument";

export interface BinderNode {
  uuid: string;
  type: string;
  title: string;
  icon: string | null;
  html: string;
  children: BinderNode[];
}

export type GroupRole = "manuscript" | "exclude" | "characters" | "locations" | "board";

export interface BinderGroup {
  node: BinderNode;
  role: GroupRole;
}

export const binderErrors = {
  unparsable: "Could not parse the Scrivener .scrivx file.",
  noBinder: "No <Binder> found in the .scrivx file.",
  olderFormat: "This project was saved by an older version of Scrivener; open it in Scrivener 3 and save it, then import it.",
} as const;

const childElements = (parent: Element, name: string) => [...parent.children].filter((c) => c.localName === name);

/** A document's HTML from its uuid and RTF text. */
export type DocumentHtml = (uuid: string, rtf: string) => string;

function binderNode(item: Element, rtfByUuid: Readonly<Record<string, string>>, htmlOf: DocumentHtml): BinderNode {
  const uuid = item.getAttribute("UUID") ?? "";
  const title = (childElements(item, "Title")[0]?.textContent ?? "").trim();
  const meta = childElements(item, "MetaData")[0];
  const icon = meta ? (childElements(meta, "IconFileName")[0]?.textContent?.trim() ?? null) : null;
  const rtf = Object.hasOwn(rtfByUuid, uuid) ? rtfByUuid[uuid] : "";
  const list = childElements(item, "Children")[0];
  return {
    uuid,
    type: item.getAttribute("Type") ?? "",
    title: title || "(untitled)",
    icon,
    html: rtf ? htmlOf(uuid, rtf) : "",
    children: list ? childElements(list, "BinderItem").map((child) => binderNode(child, rtfByUuid, htmlOf)) : [],
  };
}

/**
 * The top-level nodes of the binder; a thrown error carries the alert's text.
 * `htmlOf` gives a document's HTML when it was converted beforehand.
 */
export function readBinder(
  scrivxXml: string,
  rtfByUuid: Readonly<Record<string, string>>,
  htmlOf: DocumentHtml = (_uuid, rtf) => rtfToHtml(rtf),
): BinderNode[] {
  const doc = parseXml(scrivxXml);
  if (!doc) throw new Error(binderErrors.unparsable);
  // Binders before version 2 keep their text in Files/Docs under numeric ids,
  // not in Files/Data under the documents' UUIDs, so none of it could be read.
  const version = Number.parseInt(doc.documentElement.getAttribute("Version") ?? "", 10);
  if (version < 2) throw new Error(binderErrors.olderFormat);
  const binder = doc.getElementsByTagName("Binder")[0];
  if (!binder) throw new Error(binderErrors.noBinder);
  return childElements(binder, "BinderItem").map((item) => binderNode(item, rtfByUuid, htmlOf));
}

const startsWithAny = (text: string, prefixes: readonly string[]) => prefixes.some((p) => text.startsWith(p));

export function groupRole(node: BinderNode): GroupRole {
  const icon = (node.icon ?? "").toLowerCase();
  const title = node.title.toLowerCase();
  if (node.type === "DraftFolder") return "manuscript";
  if (node.type === "TrashFolder" || node.type === "ResearchFolder") return "exclude";
  if (icon.includes("characters") || startsWithAny(title, ["characters", "cast", "people", "dramatis"])) return "characters";
  if (
    icon.includes("locations") ||
    startsWithAny(title, ["places", "location", "locations", "setting", "settings", "world"])
  ) {
    return "locations";
  }
  if (
    icon.includes("front matter") ||
    startsWithAny(title, ["front matter", "template", "templates", "template sheet", "template sheets"]) ||
    (node.type === "Text" && node.children.length === 0)
  ) {
    return "exclude";
  }
  return "board";
}

export const binderGroups = (nodes: readonly BinderNode[]): BinderGroup[] =>
  nodes.map((node) => ({ node, role: groupRole(node) }));

/** Calls `visit` for every node under the group with its depth (1 for the group's children). */
function walk(group: BinderNode, visit: (node: BinderNode, depth: number) => void, depth = 1): void {
  for (const child of group.children) {
    visit(child, depth);
    walk(child, visit, depth + 1);
  }
}

/** The deepest depth of a node that has children; 0 when none has. */
export function maxDepth(group: BinderNode): number {
  let deepest = 0;
  walk(group, (node, depth) => {
    if (node.children.length > 0) deepest = Math.max(deepest, depth);
  });
  return deepest;
}

/** The depth whose folders most often hold documents directly; the shallowest on a tie. */
export function suggestedChapterDepth(group: BinderNode): number {
  const deepest = maxDepth(group);
  if (deepest <= 1) return 1;
  const counts = new Map<number, number>();
  walk(group, (node, depth) => {
    if (node.children.length > 0 && node.children.some((c) => c.children.length === 0)) {
      counts.set(depth, (counts.get(depth) ?? 0) + 1);
    }
  });
  let best = 1;
  let bestCount = -1;
  for (let depth = 1; depth <= deepest; depth++) {
    const count = counts.get(depth) ?? 0;
    if (count > bestCount) {
      best = depth;
      bestCount = count;
    }
  }
  return best;
}

/** The uuids of the folders at the depth. */
export function chaptersAtDepth(group: BinderNode, depth: number): Set<string> {
  const uuids = new Set<string>();
  walk(group, (node, d) => {
    if (d === depth && node.children.length > 0) uuids.add(node.uuid);
  });
  return uuids;
}

export interface BinderBeat {
  title: string;
  html: string;
  /** The text of a document that has sub-documents, kept before them. */
  parentText?: true;
}

export interface BinderItem extends BinderBeat {
  beats: BinderBeat[];
}

/** The beat of a document's own text when it has sub-documents below it; none without text. */
const parentTextOf = (node: BinderNode): BinderBeat[] =>
  node.html !== "" ? [{ title: node.title, html: node.html, parentText: true }] : [];

/** The documents under a chapter, in binder order: each document, and before its sub-documents the text of one that has them. */
export function documentsUnder(node: BinderNode): BinderBeat[] {
  return node.children.flatMap((child) =>
    child.children.length === 0 ? [{ title: child.title, html: child.html }] : [...parentTextOf(child), ...documentsUnder(child)],
  );
}

/**
 * A chapter folder gives a scene with its documents stacked, a document a
 * scene; other folders are walked into, a walked-into document's own text
 * first becoming a scene of its own, so no text is left behind.
 */
export function flattenGroup(group: BinderNode, chapters: ReadonlySet<string>): BinderItem[] {
  const items: BinderItem[] = [];
  const visit = (nodes: readonly BinderNode[]) => {
    for (const node of nodes) {
      if (node.children.length === 0) items.push({ title: node.title, html: node.html, beats: [] });
      else if (chapters.has(node.uuid)) items.push({ title: node.title, html: node.html, beats: documentsUnder(node) });
      else {
        items.push(...parentTextOf(node).map((own) => ({ ...own, beats: [] })));
        visit(node.children);
      }
    }
  };
  visit(group.children);
  return items;
}

/**
 * A group's counts: chapters are items with beats; each item counts its beats
 * as scenes, or one without; `parentTexts` of those scenes are the own text of
 * documents that have sub-documents.
 */
export function groupCounts(items: readonly BinderItem[]): { chapters: number; scenes: number; parentTexts: number } {
  return {
    chapters: items.filter((i) => i.beats.length > 0).length,
    scenes: items.reduce((n, i) => n + (i.beats.length > 0 ? i.beats.length : 1), 0),
    parentTexts: items.reduce((n, i) => n + (i.parentText ? 1 : 0) + i.beats.filter((b) => b.parentText).length, 0),
  };
}

/** Whether any document of the binder has text. */
export function binderHasText(nodes: readonly BinderNode[]): boolean {
  return nodes.some((n) => n.html !== "" || binderHasText(n.children));
}
