// The Story Bible as Markdown files: one per section, one per character and
// location, each with YAML front matter where it names its subject. Every
// name and text the writer typed is escaped, so it reads as typed, and a
// note's paragraphs stay apart.

import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";
import type { CharacterFact } from "../records/characterRecords";
import type { LocationProfile } from "../records/locationRecords";
import type { CmmState } from "../records/matrixRecords";
import {
  actLabelOfSlot,
  actRanges,
  chapterSlots,
  groupedBy,
  labelIn,
  linkTypeLabel,
  locationFieldLabel,
  motivationLabel,
  normaliseStatus,
  outlinedSlots,
  passesCharFilter,
  plantStatusLabels,
  questionTypeLabels,
  sceneRef,
  slotCharacters,
  slugOf,
  statusLabel,
  type BibleData,
  type BibleOptions,
} from "./bibleData";
import { noteParagraphs } from "../text/noteText";
import { markdownCode, markdownInline as md, markdownLine, markdownParagraphs, textParagraphs } from "./markdownText";
import type { TextFile } from "./zipArchive";
import { appendAll } from "../records/lists";
import { counted } from "../text/counted";

type Stored = { readonly [key: string]: unknown };
const text = (value: unknown) => (typeof value === "string" ? value : "");
const listOf = <T>(value: unknown): T[] => (Array.isArray(value) ? (value.filter((v) => typeof v === "object" && v !== null) as T[]) : []);
const own = <T>(map: { readonly [key: string]: T }, key: string): T | undefined => (Object.hasOwn(map, key) ? map[key] : undefined);

/** A YAML double-quoted scalar. */
function yamlString(value: string): string {
  return `"${value.replaceAll("\\", "\\\\").replaceAll('"', '\\"').replace(/\n/g, "\\n").replace(/[\u0000-\u001f]/g, "")}"`;
}

const frontMatter = (key: string, value: string) => ["---", `${key}: ${yamlString(value)}`, "---"];

function overview(data: BibleData): string {
  const { board } = data;
  const count = board.slotTitles.length;
  const titled = board.slotTitles.filter((t) => text(t).trim()).length;
  const acts = board.actMarkers.length + 1;
  const lines = ["---", `title: ${yamlString(data.storyName)}`, `generated: ${yamlString(data.generatedAt)}`, "---", `# ${md(data.storyName)}`];
  lines.push(`**Scenes:** ${titled} of ${count}  `, `**Structure:** ${counted(acts, "act")}  `);
  if (data.wordsWritten > 0) lines.push(`**Words written:** ${data.wordsWritten}  `);
  if (board.actLabels && board.actLabels.length > 0) {
    appendAll(lines, ["## Act Structure", ...actRanges(data).map((act) => `- **${md(act.label)}** — scenes ${act.first}–${act.last}`)]);
  }
  // The overview holds no blank lines, so the notes' paragraphs are kept apart by line breaks.
  const notes = textParagraphs(board.plannerNotes).map(markdownLine);
  if (notes.length > 0) appendAll(lines, ["## Notes", ...notes.map((line, at) => (at < notes.length - 1 ? `${line}  ` : line))]);
  return lines.join("\n").split("\n").filter((line) => line.trim() !== "").join("\n");
}

function chapters(data: BibleData): string {
  const { board } = data;
  const lines = ["# Chapter Outline"];
  board.chapterOrder.forEach((chapter, n) => {
    const slots = chapterSlots(board, chapter);
    lines.push("", `## ${n + 1}. ${md(chapter)}`);
    const words = slots.reduce((sum, k) => sum + data.slotWords[k], 0);
    if (words > 0) lines.push(`*${counted(words, "word")}*`);
    for (const k of slots) {
      const status = text(board.statuses[k]);
      const mark = status ? (normaliseStatus(status) === "done" ? " ✓" : " …") : "";
      lines.push(`- **${md(text(board.slotTitles[k]).trim() || `Scene ${k + 1}`)}**${mark}`);
      for (const title of board.stackTitles[k] ?? []) if (text(title).trim()) lines.push(`  - ${md(text(title))}`);
    }
  });
  return lines.join("\n");
}

/** A note as a quotation, each paragraph its own. */
const quoted = (note: string, prefix: string) => markdownParagraphs(noteParagraphs(note), prefix);

function scenes(data: BibleData, options: BibleOptions): string {
  const { board } = data;
  const lines = ["# Scene Outline"];
  let act: string | null = null;
  let n = 0;
  for (const k of outlinedSlots(data, options.charFilter)) {
    const label = actLabelOfSlot(board, k);
    if (label !== act) {
      act = label;
      n = 0;
      lines.push("", `## ${md(label)}`);
    }
    n++;
    const status = text(board.statuses[k]);
    lines.push("", `### ${n}. ${md(sceneRef(data, k))}${status ? ` ${markdownCode(statusLabel(status))}` : ""}`);
    const parts: string[] = [];
    if (board.slotPovChars[k]) parts.push(`**POV:** ${md(board.slotPovChars[k] as string)}`);
    if (board.slotLocations[k]) parts.push(`**Location:** ${md(board.slotLocations[k] as string)}`);
    const chars = (board.slotChars[k] ?? []).filter(Boolean);
    if (chars.length > 0) parts.push(`**Characters:** ${chars.map(md).join(", ")}`);
    if (parts.length > 0) lines.push(parts.join("  |  "));
    const synopsis = textParagraphs(text(board.slotSynopses[k]));
    if (synopsis.length > 0) appendAll(lines, ["", ...markdownParagraphs(synopsis)]);
    const note = quoted(text(board.slotNotes[k]), "> ");
    if (note.length > 0) appendAll(lines, ["", ...note]);
    (board.stackTitles[k] ?? []).forEach((title, j) => {
      if (!text(title).trim()) return;
      const pov = text(board.stackPovChars[k]?.[j]);
      // Blank lines around each stacked card and its note: readers that need
      // one before a list or a quotation would otherwise run them into the text above.
      lines.push("", `  - **${md(text(title))}**${pov ? ` (POV: ${md(pov)})` : ""}`);
      const stackedNote = quoted(text(board.stackNotes[k]?.[j]), "    > ");
      if (stackedNote.length > 0) appendAll(lines, ["", ...stackedNote]);
    });
  }
  return lines.join("\n");
}

const bioFields = ["age", "gender", "occupation", "nationality", "appearance", "voice"];

function entryLines(entries: CharacterFact[]): string[] {
  return entries.map((entry) => `- **${md(text(entry.category))}:** ${md(text(entry.text))}${entry.date ? ` *(${md(String(entry.date))})*` : ""}`);
}

function characterSheet(data: BibleData, name: string): string {
  const { records, board } = data;
  const parts: string[][] = [[...frontMatter("character", name), `# ${md(name)}`]];
  const bio = (own(records.charBios, name) ?? {}) as Stored;
  const bioLines = bioFields.filter((key) => text(bio[key]).trim()).map((key) => `**${key[0].toUpperCase()}${key.slice(1)}:** ${md(text(bio[key]))}`);
  if (bioLines.length > 0) parts.push(bioLines);
  const notes = own(records.charNotes, name);
  const noteLines = markdownParagraphs(noteParagraphs(text(notes)));
  if (noteLines.length > 0) parts.push(["## Notes", ...noteLines]);
  const motivations = listOf<{ type: string; text: string }>(own(records.charProfiles, name));
  if (motivations.length > 0) parts.push(["## Motivations", ...motivations.map((m) => `**${md(motivationLabel(text(m.type)))}:** ${md(text(m.text))}`)]);
  const facts = listOf<CharacterFact>(own(records.charFacts, name));
  if (facts.length > 0) parts.push(["## Facts", ...entryLines(facts)]);
  const backstory = listOf<CharacterFact>(own(records.charBackstory, name));
  if (backstory.length > 0) parts.push(["## Backstory", ...entryLines(backstory)]);
  const appearances = board.slotTitles.map((_, k) => k).filter((k) => slotCharacters(board, k).includes(name));
  if (appearances.length > 0) {
    parts.push(["## Scene Appearances", ...appearances.map((k) => `- Scene ${k + 1}: ${md(text(board.slotTitles[k]).trim() || "(untitled)")}`)]);
  }
  return parts.map((part) => part.join("\n")).join("\n\n");
}

function locationSheet(data: BibleData, name: string): string {
  const profile = own(data.records.locProfiles, name) as LocationProfile | undefined;
  const lines = [...frontMatter("location", name), `# ${md(name)}`];
  if (!profile) return [...lines, "", "*No profile data.*"].join("\n");
  const notes = markdownParagraphs(noteParagraphs(text(profile.notes)));
  if (notes.length > 0) appendAll(lines, ["", ...notes]);
  for (const [field, entries] of groupedBy(listOf<{ field: string; text: string }>(profile.entries), (e) => text(e.field))) {
    appendAll(lines, ["", `## ${md(locationFieldLabel(field))}`, ...entries.map((e) => `- ${md(text(e.text))}`)]);
  }
  return lines.join("\n");
}

/** An arc record's plain-text notes as paragraphs after a blank line; nothing without notes. */
function noteLines(notes: unknown): string[] {
  const paragraphs = markdownParagraphs(textParagraphs(text(notes)));
  return paragraphs.length > 0 ? ["", ...paragraphs] : [];
}

function storyQuestions(data: BibleData, options: BibleOptions): string {
  const questions = (data.records.storyQuestions as unknown as StoryQuestion[]).filter((q) => passesCharFilter(q.charNames, options.charFilter));
  const lines = ["# Story Questions"];
  if (questions.length === 0) return [...lines, "", "*No story questions.*"].join("\n");
  for (const [type, list] of groupedBy(questions, (q) => q.type, Object.keys(questionTypeLabels))) {
    lines.push("", `## ${md(labelIn(questionTypeLabels, type))}`);
    for (const q of list) {
      lines.push("", `### ${md(text(q.text))}`, `**Status:** ${q.status === "answered" ? "Answered" : q.status === "dropped" ? "Dropped" : "Open"}  `);
      if (q.raisedAt != null) lines.push(`**Raised:** ${md(sceneRef(data, q.raisedAt))}  `);
      if (q.answeredAt != null) lines.push(`**Answered:** ${md(sceneRef(data, q.answeredAt))}  `);
      appendAll(lines, noteLines(q.notes));
    }
  }
  return lines.join("\n");
}

function plantsPayoffs(data: BibleData, options: BibleOptions): string {
  const plants = (data.records.plantPayoffs as unknown as PlantPayoff[]).filter((p) => passesCharFilter(p.charNames, options.charFilter));
  const lines = ["# Plants & Payoffs"];
  if (plants.length === 0) return [...lines, "", "*No plants or payoffs.*"].join("\n");
  for (const [status, list] of groupedBy(plants, (p) => p.status, Object.keys(plantStatusLabels))) {
    lines.push("", `## ${md(labelIn(plantStatusLabels, status))}`);
    for (const p of list) {
      lines.push("", `### ${md(text(p.name))}`, `**Type:** ${md(text(p.type))}  `);
      if (p.plantedAt != null) lines.push(`**Planted:** ${md(sceneRef(data, p.plantedAt))}  `);
      if (p.payoffAt != null) lines.push(`**Paid off:** ${md(sceneRef(data, p.payoffAt))}  `);
      appendAll(lines, noteLines(p.notes));
    }
  }
  return lines.join("\n");
}

function knowledge(data: BibleData, options: BibleOptions): string {
  const items = (data.records.knowledgeItems as unknown as KnowledgeItem[]).filter((k) => passesCharFilter(k.charNames, options.charFilter));
  const lines = ["# Knowledge Items"];
  if (items.length === 0) return [...lines, "", "*No knowledge items.*"].join("\n");
  for (const item of items) {
    lines.push("", `### ${md(text(item.name))}`, `**Type:** ${md(text(item.type))}  `, `**Status:** ${md(text(item.status))}  `);
    if (item.raisedAt != null) lines.push(`**Introduced:** ${md(sceneRef(data, item.raisedAt))}  `);
    if (item.resolvedAt != null) lines.push(`**Resolved:** ${md(sceneRef(data, item.resolvedAt))}  `);
    appendAll(lines, noteLines(item.notes));
  }
  return lines.join("\n");
}

/** A link's distinct characters. */
export const linkCharacters = (link: CmmState["links"][number]) => [...new Set(link.entries.map((e) => e.char).filter(Boolean))];

function relationships(data: BibleData, options: BibleOptions): string {
  const cmm = data.records.cmmState as unknown as CmmState;
  const groups = listOf<CmmState["groups"][number]>(cmm.groups).filter((g) => passesCharFilter(g.chars, options.charFilter));
  const links = listOf<CmmState["links"][number]>(cmm.links).filter((l) => passesCharFilter(linkCharacters(l), options.charFilter));
  const lines = ["# Character Relationships"];
  if (groups.length === 0 && links.length === 0) return [...lines, "", "*No relationships defined.*"].join("\n");
  if (groups.length > 0) appendAll(lines, ["", "## Groups", ...groups.map((g) => `- **${md(text(g.name))}:** ${g.chars.map(md).join(", ")}`)]);
  if (links.length > 0) {
    lines.push("", "## Connections");
    for (const link of links) {
      const chars = linkCharacters(link);
      const kind = link.name ? `${link.name} (${linkTypeLabel(link.linkType)})` : linkTypeLabel(link.linkType);
      lines.push("", `### ${chars.length > 0 ? `${chars.map(md).join(" / ")} — ` : ""}${md(kind)}`);
      appendAll(lines, markdownParagraphs(textParagraphs(text(link.notes))));
    }
  }
  return lines.join("\n");
}

export function openStickyNotes(data: BibleData): Stored[] {
  return (data.board.stickyNotes as Stored[]).filter((note) => note.done !== true && text(note.text).trim());
}

function notes(data: BibleData): string {
  const open = openStickyNotes(data);
  const lines = ["# Project Notes"];
  if (open.length === 0) return [...lines, "", "*No notes.*"].join("\n");
  for (const [category, list] of groupedBy(open, (note) => text(note.category) || "general")) {
    if (category !== "general") lines.push("", `## ${md(labelIn(questionTypeLabels, category))}`);
    appendAll(lines, ["", ...list.map((note) => `- ${md(text(note.text))}`)]);
  }
  return lines.join("\n");
}

/** Names with their file names: a slug already taken gets "-2", "-3" and so on. */
function uniqueSlugs(names: readonly string[]): [string, string][] {
  const taken = new Set<string>();
  return names.map((name) => {
    const base = slugOf(name);
    let slug = base;
    for (let n = 2; taken.has(slug); n++) slug = `${base}-${n}`;
    taken.add(slug);
    return [name, slug];
  });
}

export function markdownBibleFiles(data: BibleData, options: BibleOptions): TextFile[] {
  const files: TextFile[] = [];
  const want = (key: string) => options.sections.includes(key as never);
  if (want("overview")) files.push({ path: "00-overview.md", text: overview(data) });
  if (want("chapters") && data.board.chapterOrder.length > 0) files.push({ path: "01-chapters.md", text: chapters(data) });
  if (want("scenes")) files.push({ path: "02-scenes.md", text: scenes(data, options) });
  if (want("characters")) {
    const chosen = options.charFilter.length > 0 ? data.allChars.filter((name) => options.charFilter.includes(name)) : data.allChars;
    for (const [name, slug] of uniqueSlugs(chosen)) files.push({ path: `03-characters/${slug}.md`, text: characterSheet(data, name) });
  }
  if (want("locations")) {
    const chosen = options.locationFilter.length > 0 ? data.allLocations.filter((name) => options.locationFilter.includes(name)) : data.allLocations;
    for (const [name, slug] of uniqueSlugs(chosen)) files.push({ path: `04-locations/${slug}.md`, text: locationSheet(data, name) });
  }
  if (want("story-questions")) files.push({ path: "05-story-questions.md", text: storyQuestions(data, options) });
  if (want("plants-payoffs")) files.push({ path: "06-plants-payoffs.md", text: plantsPayoffs(data, options) });
  if (want("knowledge")) files.push({ path: "07-knowledge.md", text: knowledge(data, options) });
  if (want("relationships")) files.push({ path: "08-relationships.md", text: relationships(data, options) });
  if (want("notes")) files.push({ path: "09-notes.md", text: notes(data) });
  return files;
}
