// Probe's search: scenes of every board by thirteen of their texts, and the
// characters' motivation, fact and backstory entries. Notes are searched as
// the writer's text, never their markup.

import { readScenePurpose } from "../records/codecs/scenePurpose";
import type { Board } from "../records/boardRecord";
import { boardHasTracks, trackLetters } from "../board/sceneLabels";
import { trackSpans, type TrackSpan } from "../board/tracks";
import { noteLine } from "../text/noteText";
import { appendAll } from "../records/lists";

type Slots<T> = readonly (T | null | undefined)[] | null | undefined;
type Stacks<T> = readonly (readonly (T | null | undefined)[] | null | undefined)[] | null | undefined;

/** One board as Probe searches it. */
export interface BoardSearchView {
  id: string;
  name: string;
  chapterGroups: readonly TrackSpan[];
  slotTitles: Slots<string>;
  slotNotes: Slots<string>;
  slotChars: Slots<readonly string[]>;
  slotLocations: Slots<string>;
  slotBeatDescs: Slots<string>;
  slotPovChars: Slots<string>;
  slotColors: Slots<string>;
  slotPurposes: Slots<unknown>;
  slotCharMotivations: Slots<{ readonly [name: string]: readonly unknown[] }>;
  stackTitles: Stacks<string>;
  stackNotes: Stacks<string>;
  stackChars: Stacks<readonly string[]>;
}

export type ProbeField =
  | "title" | "characters" | "location" | "notes" | "beat" | "pov" | "type" | "stack" | "goal" | "motivation" | "question";

export const probeFieldTags: Readonly<Record<ProbeField, { label: string; color: string }>> = {
  title: { label: "Title", color: "#5b6abf" },
  characters: { label: "Characters", color: "#14b8a6" },
  location: { label: "Location", color: "#f59e0b" },
  notes: { label: "Notes", color: "#94a3b8" },
  beat: { label: "Beat", color: "#94a3b8" },
  pov: { label: "POV", color: "#a78bfa" },
  type: { label: "Type", color: "#fb7185" },
  stack: { label: "Beat", color: "#64748b" },
  goal: { label: "Stack Goal", color: "#10b981" },
  motivation: { label: "Motivation", color: "#f97316" },
  question: { label: "Story Question", color: "#f59e0b" },
};

export interface SceneResult {
  plannerId: string;
  plannerName: string;
  slotIndex: number;
  sceneLabel: string;
  trackTitle: string | null;
  title: string;
  matchedFields: ProbeField[];
  snippet: string;
}

export type CharacterDataType = "motivation" | "fact" | "backstory";

export interface CharacterResult {
  charName: string;
  dataType: CharacterDataType;
  entryText: string;
  snippet: string;
}

/** The story questions' fields Probe reads. */
export interface ProbeQuestion {
  text?: string;
  raisedAt?: number | null;
  answeredAt?: number | null;
  stages?: readonly number[];
  plannerIds?: readonly string[];
}

/** A stored board as Probe searches it; missing arrays read as empty. */
export function boardSearchView(board: Board): BoardSearchView {
  return {
    id: board.id,
    name: board.name,
    chapterGroups: trackSpans(board.chapterTitles ?? [], board.slotIds.length),
    slotTitles: board.titles,
    slotNotes: board.notes,
    slotChars: board.sceneChars,
    slotLocations: board.slotLocations,
    slotBeatDescs: board.beatDescs,
    slotPovChars: board.slotPovChars,
    slotColors: board.sceneColors,
    slotPurposes: board.scenePurposes,
    slotCharMotivations: board.slotCharMotivations,
    stackTitles: board.stackTitles,
    stackNotes: board.stackNotes,
    stackChars: board.stackChars,
  };
}

/**
 * Where `query` (already lower-cased) first occurs in `text`, ignoring case,
 * as a range of `text`. Lower-casing can lengthen a character ("İ"), so the
 * range is mapped back when the lower-cased text grew.
 */
export function findIgnoringCase(text: string, query: string): { start: number; end: number } | null {
  const lower = text.toLowerCase();
  const at = lower.indexOf(query);
  if (at < 0) return null;
  if (lower.length === text.length) return { start: at, end: at + query.length };
  let mapped = 0;
  let start = -1;
  for (let i = 0; i < text.length; i++) {
    if (start < 0 && mapped >= at) start = i;
    if (mapped >= at + query.length) return { start, end: i };
    mapped += text[i].toLowerCase().length;
  }
  return { start: start < 0 ? text.length : start, end: text.length };
}

export function snippetOf(text: string, query: string): string {
  const hit = findIgnoringCase(text, query);
  if (!hit) return text.length > 60 ? `${text.slice(0, 60)}…` : text;
  const from = Math.max(0, hit.start - 20);
  const to = Math.min(text.length, hit.end + 40);
  return `${from > 0 ? "…" : ""}${text.slice(from, to)}${to < text.length ? "…" : ""}`;
}

const str = (v: unknown): string => (typeof v === "string" ? v : "");
const strings = (list: readonly unknown[] | null | undefined): string[] => (list ?? []).map(str).filter(Boolean);
const charNames = (list: unknown): string[] => (Array.isArray(list) ? strings(list) : []);
const twoDigits = (n: number) => String(n).padStart(2, "0");

function motivationText(byChar: { readonly [name: string]: readonly unknown[] } | null | undefined): string {
  if (!byChar || typeof byChar !== "object") return "";
  const parts: string[] = [];
  for (const [name, entries] of Object.entries(byChar)) {
    parts.push(name);
    if (Array.isArray(entries)) for (const e of entries) parts.push(str((e as { text?: unknown } | null)?.text));
  }
  return parts.filter(Boolean).join(" ");
}

const namesSlot = (q: ProbeQuestion, slot: number) =>
  q.raisedAt === slot || q.answeredAt === slot || (Array.isArray(q.stages) && q.stages.includes(slot));

/** A board's labels per slot: position in its track and the track's letter, or the slot number. */
function labelsOf(board: BoardSearchView): Map<number, { label: string; trackTitle: string | null }> {
  const labels = new Map<number, { label: string; trackTitle: string | null }>();
  if (!boardHasTracks(board.chapterGroups)) return labels;
  const letters = trackLetters(board.chapterGroups);
  for (const group of board.chapterGroups) {
    group.slotIndices.forEach((slot, pos) =>
      labels.set(slot, { label: twoDigits(pos + 1) + (letters.get(group) ?? ""), trackTitle: group.title }),
    );
  }
  return labels;
}

/** The scenes matching `input` on every board, by board, then title hits first, then slot. */
export function searchScenes(boards: readonly BoardSearchView[], questions: readonly ProbeQuestion[], input: string): SceneResult[] {
  const query = input.trim().toLowerCase();
  if (!query) return [];
  const results: SceneResult[] = [];
  for (const board of boards) {
    const labels = labelsOf(board);
    const boardQuestions = questions.filter((q) => !q.plannerIds?.length || q.plannerIds.includes(board.id));
    const found: SceneResult[] = [];
    const count = board.slotTitles?.length ?? 0;
    for (let i = 0; i < count; i++) {
      const purpose = readScenePurpose(board.slotPurposes?.[i]);
      const texts: [ProbeField, string][] = [
        ["title", str(board.slotTitles?.[i])],
        ["characters", charNames(board.slotChars?.[i]).join(" ")],
        ["location", str(board.slotLocations?.[i])],
        ["notes", noteLine(str(board.slotNotes?.[i]))],
        ["beat", str(board.slotBeatDescs?.[i])],
        ["pov", str(board.slotPovChars?.[i])],
        ["type", str(board.slotColors?.[i])],
        ["stack", strings(board.stackTitles?.[i]).join(" ")],
        ["stack", strings(board.stackNotes?.[i]).map(noteLine).filter(Boolean).join(" ")],
        ["stack", (board.stackChars?.[i] ?? []).flatMap(charNames).join(" ")],
        ["goal", [purpose.goal, purpose.conflict, purpose.outcome].filter(Boolean).join(" ")],
        ["motivation", motivationText(board.slotCharMotivations?.[i])],
        ["question", boardQuestions.filter((q) => namesSlot(q, i)).map((q) => str(q.text)).filter(Boolean).join(" ")],
      ];
      const matched: ProbeField[] = [];
      let source: string | null = null;
      for (const [field, text] of texts) {
        if (!text || !findIgnoringCase(text, query)) continue;
        if (!matched.includes(field)) matched.push(field);
        source ??= text;
      }
      if (source === null) continue;
      const label = labels.get(i);
      found.push({
        plannerId: board.id,
        plannerName: board.name,
        slotIndex: i,
        sceneLabel: label?.label ?? twoDigits(i + 1),
        trackTitle: label?.trackTitle ?? null,
        title: str(board.slotTitles?.[i]) || "(untitled)",
        matchedFields: matched,
        snippet: snippetOf(source, query),
      });
    }
    const titleFirst = (r: SceneResult) => (r.matchedFields[0] === "title" ? 0 : 1);
    found.sort((a, b) => titleFirst(a) - titleFirst(b) || a.slotIndex - b.slotIndex);
    appendAll(results, found);
  }
  return results;
}

export type CharacterEntries = { readonly [name: string]: readonly unknown[] | undefined };

/** The character entries whose text holds `input`, by name, then kind. */
export function searchCharacters(
  sources: Readonly<Record<CharacterDataType, CharacterEntries>>,
  input: string,
): CharacterResult[] {
  const query = input.trim().toLowerCase();
  if (!query) return [];
  const results: CharacterResult[] = [];
  for (const dataType of ["motivation", "fact", "backstory"] as const) {
    for (const [charName, entries] of Object.entries(sources[dataType] ?? {})) {
      if (!Array.isArray(entries)) continue;
      for (const entry of entries) {
        const text = str((entry as { text?: unknown } | null)?.text);
        if (!text || !findIgnoringCase(text, query)) continue;
        results.push({ charName, dataType, entryText: text, snippet: text.length > 180 ? `${text.slice(0, 180)}…` : text });
      }
    }
  }
  return results.sort((a, b) => a.charName.localeCompare(b.charName) || (a.dataType < b.dataType ? -1 : a.dataType > b.dataType ? 1 : 0));
}
