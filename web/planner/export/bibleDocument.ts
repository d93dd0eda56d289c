// The Story Bible as a printable document: a cover, then each chosen section
// on its own page, printed to PDF by the default application.

import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";
import type { CharacterFact } from "../records/characterRecords";
import type { LocationProfile } from "../records/locationRecords";
import type { CmmState } from "../records/matrixRecords";
import {
  actLabelOfSlot,
  actRanges,
  bibleSections,
  chapterSlots,
  groupedBy,
  labelIn,
  linkTypeLabel,
  locationFieldLabel,
  motivationLabel,
  outlinedSlots,
  passesCharFilter,
  plantStatusLabels,
  questionTypeLabels,
  sceneRef,
  type BibleData,
  type BibleOptions,
  type BibleSection,
} from "./bibleData";
import { printScript } from "./dataSheet";
import { escapeMarkup as esc, noteText } from "./exportRules";
import { linkCharacters, openStickyNotes } from "./markdownBible";
import { counted } from "../text/counted";

type Stored = { readonly [key: string]: unknown };
const text = (value: unknown) => (typeof value === "string" ? value : "");
const listOf = <T>(value: unknown): T[] => (Array.isArray(value) ? (value.filter((v) => typeof v === "object" && v !== null) as T[]) : []);
const own = <T>(map: { readonly [key: string]: T }, key: string): T | undefined => (Object.hasOwn(map, key) ? map[key] : undefined);
const empty = (message: string) => `<p class="empty">${esc(message)}</p>`;
const kept = (note: string) => `<div class="note">${esc(noteText(note))}</div>`;
const table = (head: string[], rows: string[]) => `<table><thead><tr>${head.map((h) => `<th>${esc(h)}</th>`).join("")}</tr></thead><tbody>${rows.join("")}</tbody></table>`;
const row = (cells: string[]) => `<tr>${cells.map((c) => `<td>${esc(c)}</td>`).join("")}</tr>`;

const styles = `@page{size:A4;margin:18mm 20mm}
body{font-family:Georgia,serif;font-size:11pt;color:#222;margin:0}
h1,h2,h3{color:#2c3e50}section{break-before:page}section.first{break-before:auto}
.cover{text-align:center;padding-top:35vh;break-after:page}.cover h1{font-size:28pt;margin:0}
table{border-collapse:collapse;width:100%;margin:6px 0}th,td{border:1px solid #ddd;padding:4px 6px;text-align:left;vertical-align:top}
.figures{display:flex;gap:16px}.figure{border:1px solid #ddd;padding:8px 12px}.figure b{display:block;font-size:16pt}
.tag{font-size:8pt;background:#eef;border-radius:3px;padding:0 4px;margin-left:6px}.note{white-space:pre-wrap}
blockquote{border-left:3px solid #ccc;margin:4px 0;padding-left:8px;white-space:pre-wrap}.empty,.it{font-style:italic}`;

function overview(data: BibleData): string {
  const { board } = data;
  const figures: [string, number][] = [["Scenes", board.slotTitles.length], ["Acts", board.actMarkers.length + 1]];
  if (data.wordsWritten > 0) figures.push(["Words Written", data.wordsWritten]);
  figures.push(["Characters", data.allChars.length]);
  const parts = [`<div class="figures">${figures.map(([label, n]) => `<div class="figure"><b>${n}</b>${esc(label)}</div>`).join("")}</div>`];
  parts.push("<h3>Act Structure</h3>", table(["Act", "Range"], actRanges(data).map((act) => row([act.label, `Scenes ${act.first}–${act.last}`]))));
  if (board.plannerNotes.trim()) parts.push("<h3>Notes</h3>", kept(board.plannerNotes));
  return parts.join("");
}

function chapters(data: BibleData): string {
  const { board } = data;
  return board.chapterOrder
    .map((chapter, n) => {
      const slots = chapterSlots(board, chapter);
      const words = slots.reduce((sum, k) => sum + data.slotWords[k], 0);
      const items = slots.map((k) => {
        const status = text(board.statuses[k]);
        const stacked = (board.stackTitles[k] ?? []).filter((t) => text(t).trim()).map((t) => `<li>${esc(text(t).trim())}</li>`);
        return `<li>${esc(text(board.slotTitles[k]).trim() || `Scene ${k + 1}`)}${status ? `<span class="tag">${esc(status)}</span>` : ""}${stacked.length ? `<ul>${stacked.join("")}</ul>` : ""}</li>`;
      });
      return `<h3>${esc(`${n + 1}. ${chapter}`)}</h3>${words > 0 ? `<p class="it">${counted(words, "word")}</p>` : ""}<ul>${items.join("")}</ul>`;
    })
    .join("");
}

function scenes(data: BibleData, options: BibleOptions): string {
  const { board } = data;
  const out: string[] = [];
  let act: string | null = null;
  let n = 0;
  for (const k of outlinedSlots(data, options.charFilter)) {
    const label = actLabelOfSlot(board, k);
    if (label !== act) {
      act = label;
      n = 0;
      out.push(`<h3>${esc(label)}</h3>`);
    }
    n++;
    const status = text(board.statuses[k]);
    out.push(`<h4>${esc(`${n}. ${sceneRef(data, k)}`)}${status ? `<span class="tag">${esc(status)}</span>` : ""}</h4>`);
    const meta: string[] = [];
    if (board.slotPovChars[k]) meta.push(`POV: <b>${esc(text(board.slotPovChars[k]))}</b>`);
    if (board.slotLocations[k]) meta.push(`Location: <b>${esc(text(board.slotLocations[k]))}</b>`);
    const chars = (board.slotChars[k] ?? []).filter(Boolean);
    if (chars.length) meta.push(`Characters: <b>${esc(chars.join(", "))}</b>`);
    if (meta.length) out.push(`<p>${meta.join(" · ")}</p>`);
    if (text(board.slotSynopses[k]).trim()) out.push(`<p>${esc(text(board.slotSynopses[k]).trim())}</p>`);
    if (noteText(text(board.slotNotes[k]))) out.push(`<blockquote>${esc(noteText(text(board.slotNotes[k])))}</blockquote>`);
    const stacked = (board.stackTitles[k] ?? [])
      .map((title, j) => ({ title: text(title).trim(), note: noteText(text(board.stackNotes[k]?.[j])) }))
      .filter((s) => s.title)
      .map((s) => `<li><b>${esc(s.title)}</b>${s.note ? ` <i>${esc(s.note)}</i>` : ""}</li>`);
    if (stacked.length) out.push(`<ul>${stacked.join("")}</ul>`);
  }
  return out.join("");
}

const bioFields = ["age", "gender", "occupation", "nationality", "appearance", "voice"];
const entries = (entries: CharacterFact[]) => `<ul>${entries.map((e) => `<li><b>${esc(text(e.category))}:</b> ${esc(text(e.text))}${e.date ? ` <i>(${esc(e.date)})</i>` : ""}</li>`).join("")}</ul>`;

function characters(data: BibleData, options: BibleOptions): string {
  const chosen = options.charFilter.length > 0 ? data.allChars.filter((name) => options.charFilter.includes(name)) : data.allChars;
  const { records } = data;
  return chosen
    .map((name) => {
      const bio = (own(records.charBios, name) ?? {}) as Stored;
      const rows = bioFields.filter((key) => text(bio[key]).trim()).map((key) => row([`${key[0].toUpperCase()}${key.slice(1)}`, text(bio[key]).trim()]));
      const parts = [`<h3>${esc(name)}</h3>`];
      if (rows.length) parts.push(`<table><tbody>${rows.join("")}</tbody></table>`);
      const notes = own(records.charNotes, name);
      if (notes && noteText(notes)) parts.push(kept(notes));
      const motivations = listOf<{ type: string; text: string }>(own(records.charProfiles, name));
      if (motivations.length) parts.push("<h4>Motivations</h4>", `<ul>${motivations.map((m) => `<li><b>${esc(motivationLabel(text(m.type)))}:</b> ${esc(text(m.text))}</li>`).join("")}</ul>`);
      const facts = listOf<CharacterFact>(own(records.charFacts, name));
      if (facts.length) parts.push("<h4>Facts</h4>", entries(facts));
      const backstory = listOf<CharacterFact>(own(records.charBackstory, name));
      if (backstory.length) parts.push("<h4>Backstory</h4>", entries(backstory));
      return `<div class="character">${parts.join("")}</div>`;
    })
    .join("");
}

function locations(data: BibleData, options: BibleOptions): string {
  const chosen = options.locationFilter.length > 0 ? data.allLocations.filter((name) => options.locationFilter.includes(name)) : data.allLocations;
  return chosen
    .map((name) => {
      const profile = own(data.records.locProfiles, name) as LocationProfile | undefined;
      if (!profile) return `<h3>${esc(name)}</h3>${empty("No profile data.")}`;
      const groups = groupedBy(listOf<{ field: string; text: string }>(profile.entries), (e) => text(e.field));
      return `<h3>${esc(name)}</h3>${noteText(text(profile.notes)) ? kept(text(profile.notes)) : ""}${groups.map(([field, list]) => `<h4>${esc(locationFieldLabel(field))}</h4><ul>${list.map((e) => `<li>${esc(text(e.text))}</li>`).join("")}</ul>`).join("")}`;
    })
    .join("");
}

function questions(data: BibleData, options: BibleOptions): string {
  const list = (data.records.storyQuestions as unknown as StoryQuestion[]).filter((q) => passesCharFilter(q.charNames, options.charFilter));
  if (list.length === 0) return empty("No story questions.");
  return groupedBy(list, (q) => q.type, Object.keys(questionTypeLabels))
    .map(([type, qs]) => {
      const rows = qs.map((q) => {
        const status = q.status === "answered" ? "Answered" : q.status === "dropped" ? "Dropped" : "Open";
        const notes = q.notes.trim() ? `<tr><td colspan="4" class="it">${esc(q.notes.trim())}</td></tr>` : "";
        return row([q.text, status, sceneRef(data, q.raisedAt), sceneRef(data, q.answeredAt)]) + notes;
      });
      return `<h3>${esc(labelIn(questionTypeLabels, type))}</h3>${table(["Question", "Status", "Raised", "Answered"], rows)}`;
    })
    .join("");
}

function plants(data: BibleData, options: BibleOptions): string {
  const list = (data.records.plantPayoffs as unknown as PlantPayoff[]).filter((p) => passesCharFilter(p.charNames, options.charFilter));
  if (list.length === 0) return empty("No plants or payoffs.");
  return groupedBy(list, (p) => p.status, Object.keys(plantStatusLabels))
    .map(([status, ps]) => `<h3>${esc(labelIn(plantStatusLabels, status))}</h3>${table(["Name", "Type", "Planted", "Paid Off"], ps.map((p) => row([p.name, p.type, sceneRef(data, p.plantedAt), sceneRef(data, p.payoffAt)])))}`)
    .join("");
}

function knowledge(data: BibleData, options: BibleOptions): string {
  const list = (data.records.knowledgeItems as unknown as KnowledgeItem[]).filter((k) => passesCharFilter(k.charNames, options.charFilter));
  if (list.length === 0) return empty("No knowledge items.");
  return table(["Name", "Type", "Status", "Introduced", "Resolved"], list.map((k) => row([k.name, k.type, k.status, sceneRef(data, k.raisedAt), sceneRef(data, k.resolvedAt)])));
}

function relationships(data: BibleData, options: BibleOptions): string {
  const cmm = data.records.cmmState as unknown as CmmState;
  const groups = listOf<CmmState["groups"][number]>(cmm.groups).filter((g) => passesCharFilter(g.chars, options.charFilter));
  const links = listOf<CmmState["links"][number]>(cmm.links).filter((l) => passesCharFilter(linkCharacters(l), options.charFilter));
  if (groups.length === 0 && links.length === 0) return empty("No relationships defined.");
  const parts: string[] = [];
  if (groups.length) parts.push("<h3>Groups</h3>", `<ul>${groups.map((g) => `<li><b>${esc(g.name)}:</b> ${esc(g.chars.join(", "))}</li>`).join("")}</ul>`);
  if (links.length) {
    const rows = links.map((l) => row([linkCharacters(l).join(" / "), `${linkTypeLabel(l.linkType)}${l.name ? ` — ${l.name}` : ""}`, text(l.notes)]));
    parts.push("<h3>Connections</h3>", table(["Characters", "Type", "Notes"], rows));
  }
  return parts.join("");
}

function notes(data: BibleData): string {
  const open = openStickyNotes(data);
  if (open.length === 0) return empty("No notes.");
  return `<ul>${open.map((note) => `<li>${esc(text(note.text))}</li>`).join("")}</ul>`;
}

const builders: Record<BibleSection, (data: BibleData, options: BibleOptions) => string> = {
  overview,
  chapters,
  scenes,
  characters,
  locations,
  "story-questions": questions,
  "plants-payoffs": plants,
  knowledge,
  relationships,
  notes,
};

export function bibleDocumentHtml(data: BibleData, options: BibleOptions): string {
  const sections = bibleSections
    .filter((s) => options.sections.includes(s.key) && (s.key !== "chapters" || data.board.chapterOrder.length > 0))
    .map((s) => `<section data-section="${s.key}"${s.key === "overview" ? ' class="first"' : ""}><h2>${esc(s.title)}</h2>${builders[s.key](data, options)}</section>`);
  return [
    "<!doctype html>",
    `<html lang="en"><head><meta charset="utf-8"><title>${esc(`${data.storyName} — Story Bible`)}</title><style>${styles}</style></head><body>`,
    `<div class="cover"><h1>${esc(data.storyName)}</h1><p>Story Bible</p><p>${esc(`Generated ${data.generatedAt}`)}</p></div>`,
    sections.join(""),
    printScript,
    "</body></html>",
  ].join("");
}
