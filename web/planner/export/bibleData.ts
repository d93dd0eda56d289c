// What the Story Bible knows about the active board's story, gathered from
// the page state, and the vocabulary its Markdown and printed forms share.

import { allChars } from "../board/derivedLists";
import { storyOf } from "../board/storySlots";
import { writtenWords } from "../board/writtenWords";
import { sceneChapter } from "../board/chapterItems";
import { actNamesOf, actOfSlot } from "../records/boardIndexes";
import type { BoardState } from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { britishDate } from "./exportRules";

export interface BibleData {
  storyName: string;
  generatedAt: string;
  board: BoardState;
  /** Words written per slot, its stacked cards included. */
  slotWords: number[];
  wordsWritten: number;
  records: ProjectRecords;
  allChars: string[];
  allLocations: string[];
}

export const bibleSections = [
  { key: "overview", title: "Story Overview", description: "Title, act structure, scene count, word count" },
  { key: "chapters", title: "Chapter Outline", description: "Chapters with scenes and sub-beats" },
  { key: "scenes", title: "Scene Outline", description: "All scenes with synopses, POV, location, characters" },
  { key: "characters", title: "Character Sheets", description: "Bio, motivations, facts, backstory, appearances" },
  { key: "locations", title: "Location Profiles", description: "Purpose, atmosphere, rules, history per location" },
  { key: "story-questions", title: "Story Questions", description: "Central, subplot, character and theme questions" },
  { key: "plants-payoffs", title: "Plants & Payoffs", description: "Objects, phrases, events planted and paid off" },
  { key: "knowledge", title: "Knowledge Items", description: "Reveals, confessions, misdirections, reframes" },
  { key: "relationships", title: "Character Relationships", description: "CMM clash, complement, mirror and trigger links" },
  { key: "notes", title: "Project Notes", description: "Sticky notes and project notes" },
] as const;

export type BibleSection = (typeof bibleSections)[number]["key"];

export const bibleGroups: readonly { title: string; keys: readonly BibleSection[] }[] = [
  { title: "Story", keys: ["overview", "chapters", "scenes"] },
  { title: "Cast & World", keys: ["characters", "locations"] },
  { title: "Story Craft", keys: ["story-questions", "plants-payoffs", "knowledge", "relationships", "notes"] },
];

/** The sections offered for the data: the chapter outline only when the board has chapters. */
export function offeredSections(data: BibleData): BibleSection[] {
  return bibleSections.map((s) => s.key).filter((key) => key !== "chapters" || data.board.chapterOrder.length > 0);
}

export interface BibleOptions {
  sections: readonly BibleSection[];
  /** Empty: every character. */
  charFilter: readonly string[];
  /** Empty: every location. */
  locationFilter: readonly string[];
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The bible of the active board's story. */
export function bibleDataOf(current: PlannerState, now: Date = new Date()): BibleData {
  const state = storyOf(current);
  const { board, records } = state;
  const count = board.slotTitles.length;
  const words = writtenWords(board, count);
  const slotWords = words.slotActualWordCounts.map((n, k) => (n ?? 0) + (words.stackActualWordCounts[k] ?? []).reduce<number>((sum, w) => sum + (w ?? 0), 0));
  const locations = new Set<string>(Object.keys(records.locProfiles));
  for (const name of board.slotLocations) if (name) locations.add(name);
  for (const cell of board.stackLocations) for (const name of cell ?? []) if (name) locations.add(name);
  const record = state.planners.find((planner) => planner.id === state.activeId);
  return {
    storyName: record?.name || "Story",
    generatedAt: britishDate(now),
    board,
    slotWords,
    wordsWritten: words.totalActualWords,
    records,
    allChars: allChars(board, records.extraChars, state.planners, state.activeId),
    allLocations: [...locations].sort((a, b) => a.localeCompare(b)),
  };
}

// Vocabulary

const normalStatus: Readonly<Record<string, string>> = { progress: "wip", draft: "draft1", revising: "draft2" };
const statusLabels: Readonly<Record<string, string>> = { wip: "wip", draft1: "draft 1", draft2: "draft 2", draft3: "draft 3", done: "done" };
export const normaliseStatus = (status: string) => (Object.hasOwn(normalStatus, status) ? normalStatus[status] : status);
export const statusLabel = (status: string) => {
  const key = normaliseStatus(status);
  return Object.hasOwn(statusLabels, key) ? statusLabels[key] : key;
};

const labelOf = (labels: Readonly<Record<string, string>>, key: string) => (Object.hasOwn(labels, key) ? labels[key] : key);

export const motivationLabel = (type: string) =>
  labelOf(
    {
      what: "What They Want", need: "What They Need", fear: "Fear", lie: "The Lie", ghosts: "Ghosts", strategy: "Strategy",
      stakes: "Stakes", threshold: "Threshold", "facing-lie": "Facing the Lie", trajectory: "Trajectory",
    },
    type,
  );
export const locationFieldLabel = (field: string) =>
  labelOf(
    { purpose: "Purpose", imposes: "Imposes", allows: "Allows", rules: "Rules", power: "Power", history: "History", atmosphere: "Atmosphere", outsiders: "Outsiders" },
    field,
  );
export const questionTypeLabels: Readonly<Record<string, string>> = { central: "Central", subplot: "Sub Plot", character: "Character", theme: "Theme" };
export const plantStatusLabels: Readonly<Record<string, string>> = { open: "Open", "paid-off": "Paid Off", dropped: "Dropped" };
export const linkTypeLabel = (type: string) => labelOf({ clash: "Clash", complement: "Complement", mirror: "Mirror", trigger: "Trigger" }, type);
export const labelIn = labelOf;

/** Keys in the table's order, then any other key in order of first appearance. */
export function groupedBy<T>(items: readonly T[], keyOf: (item: T) => string, order: readonly string[] = []): [string, T[]][] {
  const groups = new Map<string, T[]>(order.map((key) => [key, []]));
  for (const item of items) {
    const key = keyOf(item);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key)!.push(item);
  }
  return [...groups].filter(([, list]) => list.length > 0);
}

/** The slot's title, else "Scene n"; "—" for none. */
export function sceneRef(data: BibleData, slot: unknown): string {
  if (typeof slot !== "number" || !Number.isInteger(slot) || slot < 0) return "—";
  return text(data.board.slotTitles[slot]).trim() || `Scene ${slot + 1}`;
}

export function actLabelOfSlot(board: BoardState, slot: number): string {
  const index = actOfSlot(board.actMarkers, slot);
  const own = board.actLabels?.[index];
  if (own) return own;
  return board.actMarkers.length > 0 ? `Part ${index + 1}` : "Act";
}

/** Each act's label with its first and last scene number. */
export function actRanges(data: BibleData): { label: string; first: number; last: number }[] {
  const { actMarkers, actLabels } = data.board;
  const labels = actNamesOf(actMarkers, actLabels);
  const count = data.board.slotTitles.length;
  return labels.map((label, i) => ({ label, first: i === 0 ? 1 : actMarkers[i - 1] + 1, last: i < actMarkers.length ? actMarkers[i] : count }));
}

/** Letters and digits of every script, "-" and "_", spaces as "-", lower case, at most 60 characters. */
export function slugOf(name: string): string {
  const slug = name.replace(/[^\p{L}\p{N}\-_ ]/gu, "").trim().replace(/ +/g, "-").toLowerCase().slice(0, 60);
  return slug || "untitled";
}

/** Characters of the slot, its stacked cards' included. */
export function slotCharacters(board: BoardState, slot: number): string[] {
  const names = new Set<string>((board.slotChars[slot] ?? []).filter(Boolean));
  for (const chars of board.stackChars[slot] ?? []) for (const name of chars ?? []) if (name) names.add(name);
  return [...names];
}

/** The slots of the chapter, by the Chapters view's membership rule. */
export function chapterSlots(board: BoardState, chapter: string): number[] {
  return board.slotTitles.map((_, k) => k).filter((k) => sceneChapter(board, k) === chapter);
}

/** The record keeps one of the chosen characters, or there is no choice. */
export function passesCharFilter(charNames: readonly string[] | null | undefined, filter: readonly string[]): boolean {
  return filter.length === 0 || (charNames ?? []).some((name) => filter.includes(name));
}

/** The slots the scene outline lists: those with a card or a title. */
export function outlinedSlots(data: BibleData, filter: readonly string[]): number[] {
  const { board } = data;
  return board.slotTitles
    .map((_, k) => k)
    .filter((k) => board.slots[k] !== null || text(board.slotTitles[k]).trim() !== "")
    .filter((k) => passesCharFilter(slotCharacters(board, k), filter));
}
