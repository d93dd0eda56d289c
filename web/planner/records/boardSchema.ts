// The active board as the page holds it: one immutable record with one array
// per field, described by a schema. Loading, storing, padding and every
// operation that moves slots or stack positions work from this one table, so
// a new field is one entry here and no operation can forget it.

import type {
  Board,
  CardMode,
  ChapterBeatRef,
  CompileSettingsValue,
  MotivationsByCharacter,
  ScenePurposeValue,
  SlotPhoto,
  StickyNoteValue,
  StoryMarker,
  SwtOverride,
  WritingStyle,
} from "./boardRecord";
import { defaultActMarkers, paddedSlotCount } from "./boardRecord";
import { placeStoredCard, type CardId, type PlacedCard } from "./cardIdentity";

type Slots<T> = readonly (T | null)[];
type Stacks<T> = readonly (readonly (T | null)[] | null)[];

/** The active board's fields under their page-state names. Every per-slot and per-stack array has one entry per slot. */
export interface BoardState {
  slots: Slots<PlacedCard>;
  slotNotes: Slots<string>;
  slotTitles: Slots<string>;
  statuses: Slots<string>;
  beatDescs: Slots<string>;
  sceneColors: Slots<string>;
  scenePurposes: Slots<ScenePurposeValue>;
  slotChars: Slots<readonly string[]>;
  chapterTitles: Slots<string>;
  slotLocations: Slots<string>;
  slotCharMotivations: Slots<MotivationsByCharacter>;
  slotPovChars: Slots<string>;
  slotChapterTags: Slots<string>;
  slotWordCounts: Slots<number>;
  slotPhotos: Slots<SlotPhoto>;
  slotSynopses: Slots<string>;
  slotModes: readonly CardMode[];
  slotActTags: Slots<string>;
  slotSwt: Slots<SwtOverride>;
  slotDates: Slots<string>;
  slotDateValues: Slots<string>;

  stackSlots: Stacks<PlacedCard>;
  stackTitles: Stacks<string>;
  stackNotes: Stacks<string>;
  stackStatuses: Stacks<string>;
  stackChars: Stacks<readonly string[]>;
  stackColors: Stacks<string>;
  stackPhotos: Stacks<SlotPhoto>;
  stackLocations: Stacks<string>;
  stackPovChars: Stacks<string>;
  stackChapterTags: Stacks<string>;
  stackChapterExclude: Stacks<boolean>;
  stackWordCounts: Stacks<number>;
  stackModes: Stacks<CardMode>;
  stackActTags: Stacks<string>;
  stackDateValues: Stacks<string>;
  stackSwt: Stacks<SwtOverride>;

  actMarkers: readonly number[];
  actLabels: readonly string[] | null;
  plannerNotes: string;
  stickyNotes: readonly StickyNoteValue[];
  chapterSlotOrder: { readonly [chapter: string]: readonly number[] };
  chapterBeatOrder: { readonly [chapter: string]: readonly ChapterBeatRef[] };
  chapterOrder: readonly string[];
  chapterColorMap: { readonly [chapter: string]: string };
  targetWordCount: number | null;
  targetDeadline: string | null;
  wordHistory: { readonly [day: string]: number };
  compileMeta: CompileSettingsValue | null;
  actZones: readonly string[];
  actZoneBoundaries: readonly number[];
  storyMarkers: readonly StoryMarker[];
  writingStyle: WritingStyle | null;
}

export type BoardStateField = keyof BoardState;

/**
 * How a board value names slots or stack positions by index; the index map of
 * the board operations rewrites each kind its own way.
 * - slotList: ascending slot indices (act markers).
 * - slotListsByName: name → ordered slot indices (chapter slot order).
 * - stackRefsByName: name → ordered {slotIdx, stackIdx} (chapter beat order).
 * - gapPositions: records whose `position` is a gap before a slot, with an optional `stackPos`.
 * - cardAnchors: records anchored by `slotIndex`, `stackPos` and `cardUid`.
 */
export type IndexRef = "slotList" | "slotListsByName" | "stackRefsByName" | "gapPositions" | "cardAnchors";

interface FieldBase {
  /** Name of the field in the stored `Board`. */
  stored: keyof Board;
}

/** One element per slot. `fill` is the value of a new or padded slot. */
export interface SlotFieldSpec extends FieldBase {
  kind: "slot";
  fill: unknown;
  read: (stored: unknown) => unknown;
  write?: (value: unknown) => unknown;
  /** The placed cards themselves. */
  cards?: true;
}

/** One element per slot: null, or one entry per card stacked under the slot. */
export interface StackFieldSpec extends FieldBase {
  kind: "stack";
  read: (stored: unknown) => unknown;
  write?: (value: unknown) => unknown;
  /** The stacked cards, to which every other per-stack array is aligned. */
  cards?: true;
  /** The per-slot field that holds the same value for a slot's primary card, when there is one. */
  twin?: BoardStateField;
}

/** One value for the whole board. */
export interface BoardFieldSpec extends FieldBase {
  kind: "board";
  initial: (slotCount: number) => unknown;
  /** The stored value when it is valid, else undefined (the default applies). */
  read: (stored: unknown) => unknown;
  indexes?: IndexRef;
}

export type FieldSpec = SlotFieldSpec | StackFieldSpec | BoardFieldSpec;

// Element readers: a stored project is outside input, so every element is
// checked and anything unexpected reads as the empty value.
const text = (v: unknown) => (typeof v === "string" ? v : null);
const finite = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : null);
const isPlainObject = (v: unknown): v is Record<string, unknown> =>
  typeof v === "object" && v !== null && !Array.isArray(v);
const object = (v: unknown) => (isPlainObject(v) ? v : null);
const textList = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === "string") : null);
const trueOrNull = (v: unknown) => (v === true ? true : null);
const slotMode = (v: unknown): CardMode => (v === "research" ? "research" : "writing");
const stackMode = (v: unknown): CardMode | null => (v === "research" || v === "writing" ? v : null);
const cardId = (card: unknown) => (card === null ? null : (card as PlacedCard).id);

const pacing = new Set(["Acceleration", "Static", "Deceleration"]);
const load = new Set(["High", "Medium", "Low"]);

function swtOverride(v: unknown): SwtOverride | null {
  if (!isPlainObject(v)) return null;
  const swt: SwtOverride = {};
  if ("s" in v) swt.s = typeof v.s === "string" && pacing.has(v.s) ? (v.s as SwtOverride["s"]) : null;
  if ("w" in v) swt.w = typeof v.w === "string" && load.has(v.w) ? (v.w as SwtOverride["w"]) : null;
  if ("t" in v) swt.t = Number.isInteger(v.t) && (v.t as number) >= 1 && (v.t as number) <= 5 ? (v.t as number) : null;
  return swt;
}

// Board-value readers give undefined for an invalid value, so the default applies.
const boardText = (v: unknown) => (typeof v === "string" ? v : undefined);
const nullableText = (v: unknown) => (v === null || typeof v === "string" ? v : undefined);
const nullableNumber = (v: unknown) => (v === null || (typeof v === "number" && Number.isFinite(v)) ? v : undefined);
const nullableObject = (v: unknown) => (v === null || isPlainObject(v) ? v : undefined);
const stringList = (v: unknown) => (Array.isArray(v) ? textList(v) : undefined);
const nullableStringList = (v: unknown) => (v === null ? null : stringList(v));
const indexList = (v: unknown) =>
  Array.isArray(v) ? v.filter((x): x is number => Number.isInteger(x) && x >= 0) : undefined;
const objectList = (v: unknown) => (Array.isArray(v) ? v.filter(isPlainObject) : undefined);

function mapOf<T>(readValue: (v: unknown) => T | undefined) {
  return (v: unknown): Record<string, T> | undefined => {
    if (!isPlainObject(v)) return undefined;
    // Keys are names from the file ("constructor", "__proto__" among them): each becomes an own entry.
    const read = Object.entries(v).map(([key, value]) => [key, readValue(value)] as const);
    return Object.fromEntries(read.filter(([, value]) => value !== undefined)) as Record<string, T>;
  };
}

const beatRefs = (v: unknown): ChapterBeatRef[] | undefined =>
  Array.isArray(v)
    ? v.filter(
        (r): r is ChapterBeatRef => isPlainObject(r) && Number.isInteger(r.slotIdx) && Number.isInteger(r.stackIdx),
      )
    : undefined;

const storyMarkers = (v: unknown): StoryMarker[] | undefined =>
  Array.isArray(v) ? (v.filter((m) => isPlainObject(m) && Number.isInteger(m.position)) as StoryMarker[]) : undefined;

const writingStyle = (v: unknown) => (v === null || v === "book" || v === "script" || v === "plain" ? v : undefined);

const slot = (stored: keyof Board, read: (v: unknown) => unknown, fill: unknown = null): SlotFieldSpec => ({
  kind: "slot",
  stored,
  read,
  fill,
});
const stack = (stored: keyof Board, read: (v: unknown) => unknown, twin?: BoardStateField): StackFieldSpec => ({
  kind: "stack",
  stored,
  read,
  twin,
});
const boardValue = (
  stored: keyof Board,
  read: (v: unknown) => unknown,
  initial: (slotCount: number) => unknown,
  indexes?: IndexRef,
): BoardFieldSpec => ({ kind: "board", stored, read, initial, indexes });

export const boardSchema: { readonly [K in BoardStateField]: FieldSpec } = {
  slots: { kind: "slot", stored: "slotIds", read: placeStoredCard, write: cardId, fill: null, cards: true },
  slotNotes: slot("notes", text),
  slotTitles: slot("titles", text),
  statuses: slot("statuses", text),
  beatDescs: slot("beatDescs", text),
  sceneColors: slot("sceneColors", text),
  scenePurposes: slot("scenePurposes", object),
  slotChars: slot("sceneChars", textList),
  chapterTitles: slot("chapterTitles", text),
  slotLocations: slot("slotLocations", text),
  slotCharMotivations: slot("slotCharMotivations", object),
  slotPovChars: slot("slotPovChars", text),
  slotChapterTags: slot("slotChapterTags", text),
  slotWordCounts: slot("slotWordCounts", finite),
  slotPhotos: slot("slotPhotos", object),
  slotSynopses: slot("slotSynopses", text),
  slotModes: slot("slotModes", slotMode, "writing"),
  slotActTags: slot("slotActTags", text),
  slotSwt: slot("slotSwt", swtOverride),
  slotDates: slot("slotDates", text),
  slotDateValues: slot("slotDateValues", text),

  stackSlots: { kind: "stack", stored: "slotStacks", read: placeStoredCard, write: cardId, cards: true, twin: "slots" },
  stackTitles: stack("stackTitles", text, "slotTitles"),
  stackNotes: stack("stackNotes", text, "slotNotes"),
  stackStatuses: stack("stackStatuses", text, "statuses"),
  stackChars: stack("stackChars", textList, "slotChars"),
  stackColors: stack("stackColors", text, "sceneColors"),
  stackPhotos: stack("stackPhotos", object, "slotPhotos"),
  stackLocations: stack("stackLocations", text, "slotLocations"),
  stackPovChars: stack("stackPovChars", text, "slotPovChars"),
  stackChapterTags: stack("stackChapterTags", text, "slotChapterTags"),
  stackChapterExclude: stack("stackChapterExclude", trueOrNull),
  stackWordCounts: stack("stackWordCounts", finite, "slotWordCounts"),
  stackModes: stack("stackModes", stackMode, "slotModes"),
  stackActTags: stack("stackActTags", text, "slotActTags"),
  stackDateValues: stack("stackDateValues", text, "slotDateValues"),
  stackSwt: stack("stackSwt", swtOverride, "slotSwt"),

  actMarkers: boardValue("actMarkers", indexList, defaultActMarkers, "slotList"),
  actLabels: boardValue("actLabels", nullableStringList, () => null),
  plannerNotes: boardValue("plannerNotes", boardText, () => ""),
  stickyNotes: boardValue("stickyNotes", objectList, () => [], "cardAnchors"),
  chapterSlotOrder: boardValue("chapterSlotOrder", mapOf(indexList), () => ({}), "slotListsByName"),
  chapterBeatOrder: boardValue("chapterBeatOrder", mapOf(beatRefs), () => ({}), "stackRefsByName"),
  chapterOrder: boardValue("chapterOrder", stringList, () => []),
  chapterColorMap: boardValue("chapterColorMap", mapOf(boardText), () => ({})),
  targetWordCount: boardValue("targetWordCount", nullableNumber, () => null),
  targetDeadline: boardValue("targetDeadline", nullableText, () => null),
  wordHistory: boardValue("wordHistory", mapOf((v) => finite(v) ?? undefined), () => ({})),
  compileMeta: boardValue("compileMeta", nullableObject, () => null),
  actZones: boardValue("actZones", stringList, () => ["Act 1", "Act 2", "Act 3"]),
  actZoneBoundaries: boardValue("actZoneBoundaries", indexList, () => []),
  storyMarkers: boardValue("storyMarkers", storyMarkers, () => [], "gapPositions"),
  writingStyle: boardValue("writingStyle", writingStyle, () => null),
};

/** Fields that stay on the stored record and are not page state. */
export const recordOnlyFields = ["id", "name", "guideCurve"] as const satisfies readonly (keyof Board)[];

const entries = Object.entries(boardSchema) as [BoardStateField, FieldSpec][];
const namesOfKind = (kind: FieldSpec["kind"]) => entries.filter(([, s]) => s.kind === kind).map(([name]) => name);

export const slotFields: readonly BoardStateField[] = namesOfKind("slot");
export const stackFields: readonly BoardStateField[] = namesOfKind("stack");
export const boardValueFields: readonly BoardStateField[] = namesOfKind("board");

/** The value a new slot gets in a per-slot field (null, or "writing" for the mode). */
export function slotFill(field: BoardStateField): unknown {
  const spec = boardSchema[field];
  return spec.kind === "slot" ? spec.fill : null;
}

function storedArray(board: Board, field: keyof Board): readonly unknown[] {
  const value = board[field];
  return Array.isArray(value) ? value : [];
}

/** Placed stacked cards of one slot; a stack without any card that can be shown is null. */
function readStack(stored: unknown): (PlacedCard | null)[] | null {
  if (!Array.isArray(stored) || stored.length === 0) return null;
  const cards = stored.map(placeStoredCard);
  return cards.some((card) => card !== null) ? cards : null;
}

/** One slot's entry of a per-stack field, aligned to that slot's stack. */
function readStackCell(stored: unknown, stackLength: number | null, read: (v: unknown) => unknown): unknown {
  if (stackLength === null || !Array.isArray(stored)) return null;
  return Array.from({ length: stackLength }, (_, j) => read(stored[j]));
}

/**
 * The page state of a stored board: every per-slot and per-stack array read
 * element by element and made exactly as long as the padded slot count (or
 * the count given), and
 * every board value validated or defaulted. Stacked positions keep their
 * places (an id that cannot be shown becomes an empty entry), so the other
 * per-stack arrays stay on their cards.
 */
export function boardStateFromRecord(board: Board, slotCount: number = paddedSlotCount(board)): BoardState {
  const state: Record<string, unknown> = {};
  const storedStacks = storedArray(board, "slotStacks");
  const stacks = Array.from({ length: slotCount }, (_, i) => readStack(storedStacks[i]));
  for (const [name, spec] of entries) {
    if (spec.kind === "board") {
      const read = spec.read(board[spec.stored]);
      state[name] = read === undefined ? spec.initial(slotCount) : read;
    } else if (spec.kind === "slot") {
      const stored = storedArray(board, spec.stored);
      state[name] = Array.from({ length: slotCount }, (_, i) => (i < stored.length ? spec.read(stored[i]) : spec.fill));
    } else if (spec.cards) {
      state[name] = stacks;
    } else {
      const stored = storedArray(board, spec.stored);
      state[name] = stacks.map((cards, i) => readStackCell(stored[i], cards ? cards.length : null, spec.read));
    }
  }
  return state as unknown as BoardState;
}

/** The stored record of a board from its page state; `id`, `name` and `guideCurve` come from the record. */
export function boardRecordFromState(record: Board, state: BoardState): Board {
  const board: Record<string, unknown> = {};
  for (const field of recordOnlyFields) {
    if (record[field] !== undefined) board[field] = record[field];
  }
  for (const [name, spec] of entries) {
    const value = state[name];
    if (spec.kind === "board" || !spec.write) {
      board[spec.stored] = value;
    } else if (spec.kind === "slot") {
      board[spec.stored] = (value as readonly unknown[]).map(spec.write);
    } else {
      const write = spec.write;
      board[spec.stored] = (value as readonly (readonly unknown[] | null)[]).map((cell) => (cell ? cell.map(write) : null));
    }
  }
  return board as unknown as Board;
}

/**
 * A board from outside (a project file, an import, an example) checked
 * against the schema: every field it has made valid and every array as long
 * as the board. Fields it lacks stay absent, so the stored copy stays small.
 */
export function normaliseBoard(board: Board): Board {
  const checked = boardRecordFromState(board, boardStateFromRecord(board)) as unknown as Record<string, unknown>;
  const given = board as unknown as Record<string, unknown>;
  const kept = Object.entries(checked).filter(([field]) => field === "slotIds" || given[field] !== undefined);
  return Object.fromEntries(kept) as unknown as Board;
}

/** Every card id placed on the board, primary and stacked, each once. */
export function boardCardIds(state: Pick<BoardState, "slots" | "stackSlots">): CardId[] {
  const ids = new Set<CardId>();
  for (const card of state.slots) if (card) ids.add(card.id);
  for (const stackCards of state.stackSlots) for (const card of stackCards ?? []) if (card) ids.add(card.id);
  return [...ids];
}
