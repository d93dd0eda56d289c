// The stored board record, a new board, and the upgrade of boards written by
// older versions. What each field holds while a board is shown, and its
// default, is the board schema (boardSchema.ts).

import { newBoardId, type CardId } from "./cardIdentity";

export type JsonRecord = { readonly [key: string]: unknown };

/** Speed, Demand and Tension that override those of a placed card; an absent member leaves the card's value. */
export interface SwtOverride {
  s?: "Acceleration" | "Static" | "Deceleration" | null;
  w?: "High" | "Medium" | "Low" | null;
  t?: number | null;
}

/** A labelled marker standing in the gap before slot `position`. */
export interface StoryMarker {
  id: string;
  label: string;
  color: string;
  position: number;
  stackPos?: number;
}

/** One stacked beat in a chapter's beat order. */
export interface ChapterBeatRef {
  slotIdx: number;
  stackIdx: number;
}

// Records whose shape belongs to the card, sticky-note, compile and
// character code; the board carries them as stored.
export type SlotPhoto = JsonRecord;
export type ScenePurposeValue = JsonRecord;
export type StickyNoteValue = JsonRecord;
export type CompileSettingsValue = JsonRecord;
export type MotivationsByCharacter = { readonly [name: string]: readonly unknown[] };

export type WritingStyle = "book" | "script" | "plain";
export type CardMode = "writing" | "research";

type Slots<T> = readonly (T | null)[];
type Stacks<T> = readonly (readonly (T | null)[] | null)[];

/**
 * One board of a project. Only `id`, `name` and `slotIds` are sure to be
 * present in a stored record; every reader applies the schema's defaults.
 */
export interface Board {
  id: string;
  name: string;
  slotIds: Slots<CardId>;
  guideCurve?: Slots<number> | null;
  notes?: Slots<string> | null;
  titles?: Slots<string> | null;
  statuses?: Slots<string> | null;
  actMarkers?: readonly number[] | null;
  actLabels?: readonly string[] | null;
  plannerNotes?: string | null;
  stickyNotes?: readonly StickyNoteValue[] | null;
  slotStacks?: Stacks<CardId> | null;
  stackTitles?: Stacks<string> | null;
  stackNotes?: Stacks<string> | null;
  stackStatuses?: Stacks<string> | null;
  stackChars?: Stacks<readonly string[]> | null;
  stackColors?: Stacks<string> | null;
  stackPhotos?: Stacks<SlotPhoto> | null;
  beatDescs?: Slots<string> | null;
  sceneColors?: Slots<string> | null;
  scenePurposes?: Slots<ScenePurposeValue> | null;
  sceneChars?: Slots<readonly string[]> | null;
  chapterTitles?: Slots<string> | null;
  slotLocations?: Slots<string> | null;
  stackLocations?: Stacks<string> | null;
  slotCharMotivations?: Slots<MotivationsByCharacter> | null;
  slotPovChars?: Slots<string> | null;
  stackPovChars?: Stacks<string> | null;
  slotChapterTags?: Slots<string> | null;
  stackChapterTags?: Stacks<string> | null;
  stackChapterExclude?: Stacks<boolean> | null;
  chapterSlotOrder?: { readonly [chapter: string]: readonly number[] } | null;
  chapterBeatOrder?: { readonly [chapter: string]: readonly ChapterBeatRef[] } | null;
  chapterOrder?: readonly string[] | null;
  chapterColorMap?: { readonly [chapter: string]: string } | null;
  slotWordCounts?: Slots<number> | null;
  stackWordCounts?: Stacks<number> | null;
  targetWordCount?: number | null;
  targetDeadline?: string | null;
  wordHistory?: { readonly [day: string]: number } | null;
  compileMeta?: CompileSettingsValue | null;
  slotPhotos?: Slots<SlotPhoto> | null;
  actZones?: readonly string[] | null;
  actZoneBoundaries?: readonly number[] | null;
  slotSynopses?: Slots<string> | null;
  slotModes?: readonly (CardMode | string | null)[] | null;
  stackModes?: Stacks<CardMode> | null;
  slotActTags?: Slots<string> | null;
  stackActTags?: Stacks<string> | null;
  storyMarkers?: readonly StoryMarker[] | null;
  slotSwt?: Slots<SwtOverride> | null;
  slotDates?: Slots<string> | null;
  slotDateValues?: Slots<string> | null;
  stackDateValues?: Stacks<string> | null;
  stackSwt?: Stacks<SwtOverride> | null;
  writingStyle?: WritingStyle | null;
}

/** All boards of the open project as stored: the slim copy, without notes and photos. */
export interface PlannerStore {
  planners: Board[];
  activeId: string;
}

/** Nearest integer with halves going up: h(2.5) = 3. */
function roundHalfUp(x: number): number {
  return Math.floor(x + 0.5);
}

/** The second and third acts begin a third and two thirds of the way in. */
export function defaultActMarkers(slotCount: number): number[] {
  return [roundHalfUp(slotCount / 3), roundHalfUp((2 * slotCount) / 3)];
}

/** A board without titled tracks always shows at least 12 slots. */
export function paddedSlotCount(board: Pick<Board, "slotIds" | "chapterTitles">): number {
  const m = Array.isArray(board.slotIds) ? board.slotIds.length : 0;
  const titled = Array.isArray(board.chapterTitles) && board.chapterTitles.some((t) => t !== null && t !== undefined);
  return titled ? m : Math.max(12, m);
}

const nulls = (count: number): null[] => Array.from({ length: count }, () => null);

export function createBoard(name = "Board", slotCount = 3): Board {
  return {
    id: newBoardId(),
    name,
    slotIds: nulls(slotCount),
    notes: nulls(slotCount),
    titles: nulls(slotCount),
    statuses: nulls(slotCount),
    slotStacks: nulls(slotCount),
    stackTitles: nulls(slotCount),
    stackNotes: nulls(slotCount),
    stackStatuses: nulls(slotCount),
    actMarkers: defaultActMarkers(slotCount),
    actLabels: null,
    plannerNotes: null,
    stickyNotes: null,
    chapterTitles: slotCount === 0 ? [] : ["Track 1", ...nulls(slotCount - 1)],
  };
}

/** The oldest stored form, a bare list of slot ids, as one board. */
export function boardFromLegacySlots(slotIds: readonly unknown[]): Board {
  const count = slotIds.length;
  return {
    id: newBoardId(),
    name: "Board",
    slotIds: slotIds.map((id) => (typeof id === "number" ? id : null)),
    notes: nulls(count),
    titles: nulls(count),
    statuses: nulls(count),
    slotStacks: nulls(count),
    stackTitles: nulls(count),
    stackNotes: nulls(count),
    stackStatuses: nulls(count),
    actMarkers: defaultActMarkers(count),
    actLabels: null,
    plannerNotes: null,
    stickyNotes: null,
  };
}

const slotLengthFields = [
  "notes", "titles", "statuses", "slotStacks", "stackTitles", "stackNotes", "stackStatuses",
] as const;

const nullWhenAbsentFields = [
  "actLabels", "plannerNotes", "beatDescs", "sceneColors", "scenePurposes", "sceneChars", "chapterTitles",
  "slotLocations", "stackLocations", "slotPovChars", "stackPovChars", "slotWordCounts", "stackWordCounts",
  "targetWordCount", "slotPhotos", "stackPhotos",
] as const;

/**
 * A board read from storage or a project file, upgraded from older versions.
 * Gives null for a value that is not a board at all (no text id).
 */
export function upgradeStoredBoard(stored: unknown): Board | null {
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return null;
  const raw = stored as Record<string, unknown>;
  if (typeof raw.id !== "string" || raw.id === "") return null;
  const slotIds = Array.isArray(raw.slotIds) ? raw.slotIds : [];
  const board: Record<string, unknown> = { ...raw, slotIds };
  board.name = typeof raw.name !== "string" || raw.name === "My Story" ? "Board" : raw.name;
  for (const field of slotLengthFields) {
    if (board[field] === undefined) board[field] = nulls(slotIds.length);
  }
  if (board.actMarkers === undefined) board.actMarkers = defaultActMarkers(slotIds.length);
  for (const field of nullWhenAbsentFields) {
    if (board[field] === undefined) board[field] = null;
  }
  return board as unknown as Board;
}
