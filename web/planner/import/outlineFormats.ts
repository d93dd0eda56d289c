// MultiMarkdown and OPML outlines, as compiles and exports of other writing
// programs write them, read into items (scenes) with their beats. Nothing
// that carries text is left out: an entry outside the chosen levels becomes
// an item of its own in its place; only headings and folders that merely
// hold others are structure.

import { importedBoard, paragraphHtml, type ImportedBoard, type ImportedCard } from "./importedBoard";
import { parseXml } from "./xmlDocument";
import { appendAll, largest } from "../records/lists";

interface OutlineBeat {
  title: string;
  note: string;
  prose: string;
}

export interface OutlineItem extends OutlineBeat {
  beats: OutlineBeat[];
}

export type OutlineReading =
  | {
      ok: true;
      name: string;
      items: OutlineItem[];
      /** Lines with text before a Markdown file's first heading (its metadata among them), which the import leaves out. */
      linesLeftOut: number;
    }
  | { ok: false; alert: string };

export const outlineAlerts = {
  noHeadings: "No headings found. Compile with # for chapter folders and ## for scenes.",
  badOpml: "Could not parse the OPML file — it may be corrupted or not valid XML.",
  noBody: "Invalid OPML: no <body> element found.",
  noContent: "No content found in the file.",
} as const;

/** What the writer is told after an import that left out the lines before the first heading. */
export function linesLeftOutNotice(lines: number): string {
  return `${lines} ${lines === 1 ? "line" : "lines"} before the first heading ${lines === 1 ? "was" : "were"} left out: the import starts at the first heading.`;
}

const fallbackName = "Imported Story";

const isMarkdownName = (fileName: string) => /\.(md|markdown)$/i.test(fileName);

function nameFromFile(fileName: string, extension: RegExp): string {
  return fileName.replace(extension, "").replace(/_/g, " ").trim() || fallbackName;
}

export function readOutline(fileName: string, text: string): OutlineReading {
  const reading = isMarkdownName(fileName) ? readMarkdown(fileName, text) : readOpml(fileName, text);
  if (reading.ok && reading.items.length === 0) return { ok: false, alert: outlineAlerts.noContent };
  return reading;
}

interface Section {
  level: number;
  title: string;
  prose: string;
}

const heading = /^(#{1,6})\s+(.*)$/;

function markdownSections(text: string): { sections: Section[]; linesLeftOut: number } {
  const sections: Section[] = [];
  let linesLeftOut = 0;
  let lines: string[] = [];
  const close = () => {
    const last = sections[sections.length - 1];
    // A rule closing a section separates it from the next; it is no prose.
    if (last) last.prose = lines.join("\n").trim().replace(/(?:^|\n)[ \t]*(?:-[ \t]*){3,}$/, "").trim();
    lines = [];
  };
  for (const line of text.replace(/^\uFEFF/, "").split(/\r\n|\r|\n/)) {
    const match = heading.exec(line);
    if (match) {
      close();
      const title = match[2].replace(/(?:^|\s+)#+\s*$/, "").trim();
      sections.push({ level: match[1].length, title, prose: "" });
    } else if (sections.length > 0) {
      lines.push(line);
    } else if (line.trim() !== "") {
      linesLeftOut++;
    }
  }
  close();
  return { sections, linesLeftOut };
}

function readMarkdown(fileName: string, text: string): OutlineReading {
  const { sections, linesLeftOut } = markdownSections(text);
  if (sections.length === 0) return { ok: false, alert: outlineAlerts.noHeadings };
  const name = nameFromFile(fileName, /\.(md|markdown)$/i);
  const withProse = sections.filter((s) => s.prose !== "");
  const sceneLevel = largest((withProse.length > 0 ? withProse : sections).map((s) => s.level));
  const shallower = sections.map((s) => s.level).filter((level) => level < sceneLevel);
  const chapterLevel = shallower.length > 0 ? largest(shallower) : null;

  const items: OutlineItem[] = [];
  const itemOf = (s: Section): OutlineItem => ({ title: s.title, note: s.prose, prose: s.prose, beats: [] });
  const beatOf = (s: Section): OutlineBeat => ({ title: s.title, note: s.prose, prose: s.prose });
  let current: OutlineItem | null = null;
  const addBeat = (s: Section) => {
    if (!current) {
      current = { title: "", note: "", prose: "", beats: [] };
      items.push(current);
    }
    current.beats.push(beatOf(s));
  };

  if (chapterLevel !== null) {
    for (const s of sections) {
      if (s.level === chapterLevel) {
        current = itemOf(s);
        items.push(current);
      } else if (s.level > chapterLevel) {
        addBeat(s);
      } else if (s.prose !== "") {
        // Above the chapters, a heading with prose (a prologue) is a scene of its own.
        items.push(itemOf(s));
        current = null;
      }
    }
  } else if (withProse.length > 0 && withProse.length < sections.length) {
    for (const s of sections) {
      if (s.prose === "") {
        current = itemOf(s);
        items.push(current);
      } else if (current) {
        current.beats.push(beatOf(s));
      } else {
        items.push(itemOf(s));
      }
    }
  } else {
    appendAll(items, sections.map(itemOf));
  }
  return { ok: true, name, items, linesLeftOut };
}

/** The element children of that name, walked by sibling: an outline can hold tens of thousands. */
function childElements(parent: Element, name: string): Element[] {
  const found: Element[] = [];
  for (let child = parent.firstElementChild; child; child = child.nextElementSibling) if (child.localName === name) found.push(child);
  return found;
}
const outlines = (parent: Element) => childElements(parent, "outline");
const isLeaf = (entry: Element) => outlines(entry).length === 0;
const attr = (entry: Element, name: string) => (entry.getAttribute(name) ?? "").trim();

/** The level whose entries become items, keeping the entries beside folders that are walked into. */
function chosenEntries(body: Element): { entry: Element; asLeaf: boolean }[] {
  let list = outlines(body).map((entry) => ({ entry, asLeaf: false }));
  for (;;) {
    const folders = list.filter((e) => !e.asLeaf && !isLeaf(e.entry));
    if (list.length === 0 || folders.length === 0 || folders.some((e) => outlines(e.entry).every(isLeaf))) return list;
    list = list.flatMap((e) => {
      if (e.asLeaf || isLeaf(e.entry)) return [{ entry: e.entry, asLeaf: true }];
      // A folder walked into keeps its own note as an entry before its children.
      const own = attr(e.entry, "_note") !== "" ? [{ entry: e.entry, asLeaf: true }] : [];
      return [...own, ...outlines(e.entry).map((entry) => ({ entry, asLeaf: false }))];
    });
  }
}

function opmlBeats(entry: Element): OutlineBeat[] {
  return outlines(entry).flatMap((child) => [
    { title: attr(child, "text"), note: attr(child, "_note"), prose: "" },
    ...opmlBeats(child),
  ]);
}

function readOpml(fileName: string, text: string): OutlineReading {
  const doc = parseXml(text);
  if (!doc) return { ok: false, alert: outlineAlerts.badOpml };
  const root = doc.documentElement;
  const head = childElements(root, "head")[0];
  const title = head ? (childElements(head, "title")[0]?.textContent ?? "").trim() : "";
  const name = title || nameFromFile(fileName, /\.(opml|xml)$/i);
  const body = childElements(root, "body")[0];
  if (!body) return { ok: false, alert: outlineAlerts.noBody };
  const items = chosenEntries(body).map(({ entry, asLeaf }) => ({
    title: attr(entry, "text"),
    note: attr(entry, "_note"),
    prose: "",
    beats: asLeaf ? [] : opmlBeats(entry),
  }));
  return { ok: true, name, items, linesLeftOut: 0 };
}

const cardOf = ({ title, note, prose }: OutlineBeat): ImportedCard => ({
  title,
  html: paragraphHtml(note),
  version: paragraphHtml(prose) || null,
});

/** The one board of an outline: an item per slot, its beats stacked, items with beats tagged as chapters. */
export function outlineBoard(name: string, items: readonly OutlineItem[], now = Date.now()): ImportedBoard {
  return importedBoard(
    name,
    items.map((item) => ({
      ...cardOf(item),
      beats: item.beats.map(cardOf),
      chapterTag: item.beats.length > 0 && item.title ? item.title : null,
    })),
    now,
  );
}
