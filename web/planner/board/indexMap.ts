// The one index map of the board operations. An operation that inserts,
// removes, moves or exchanges slots or stack positions says where each old
// slot and each old card place goes; this module carries every per-slot and
// per-stack array and every value that names a slot or a card place by index
// through that map. Which fields those are comes from the board schema and
// the project-record schema, so a new field is carried by its schema entry.

import { belongsToBoard, type ArcKind } from "../records/arcRecords";
import type { ChapterBeatRef, StoryMarker } from "../records/boardRecord";
import { remapIndexKeys, type IndexMap, type Place } from "../records/boardIndexes";
import {
  boardSchema,
  boardValueFields,
  slotFields,
  slotFill,
  stackFields,
  type BoardState,
  type BoardStateField,
  type IndexRef,
} from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import { projectRecordNames, projectRecordSchema, type ProjectRecords } from "../records/projectRecords";
import { remapEntriesByName, remapLocationProfiles, type LinkScope } from "./entrySceneRefs";
import { anchorFields, arcListOf } from "./arcAnchoring";

/** The page state that names slots by index: what the index map rewrites and an undo step restores. */
export type IndexedState = Pick<PlannerState, "activeId" | "board" | "records" | "collapsedTracks" | "templateStartSlot">;

/** Values of one slot by field name; per-stack fields hold the slot's whole stack cell. */
export type SlotValues = Partial<Record<BoardStateField, unknown>>;

type Json = { readonly [key: string]: unknown };

const isIndex = (v: unknown): v is number => Number.isInteger(v);

// ---------------------------------------------------------------------------
// Maps

/** A map that moves whole slots: `to[i]` is the new index of old slot i. Indices past the old end keep their distance to it. */
export function slotMap(to: readonly (number | null)[], length: number): IndexMap {
  const from = to.length;
  const slot = (i: number): number | null => (i < 0 ? i : i < from ? to[i] : i - from + length);
  return {
    from,
    length,
    slot,
    place: (p) => {
      const s = slot(p.slot);
      return s === null ? null : { slot: s, stack: p.stack };
    },
  };
}

/** `count` new slots at `at`; old slots from `at` on move up. */
export function insertionMap(slotCount: number, at: number, count = 1): IndexMap {
  return slotMap(
    Array.from({ length: slotCount }, (_, i) => (i < at ? i : i + count)),
    slotCount + count,
  );
}

/** Slot `k` removed; later slots move down by one. */
export function removalMap(slotCount: number, k: number): IndexMap {
  return slotMap(
    Array.from({ length: slotCount }, (_, i) => (i < k ? i : i === k ? null : i - 1)),
    slotCount - 1,
  );
}

/** Slots stay where they are; card places move as `place` says (a stack edit). */
export function placeMap(slotCount: number, place: (p: Place) => Place | null): IndexMap {
  return { from: slotCount, length: slotCount, slot: (i) => i, place };
}

/** Within slot `k`, old stack position j goes to `to[j]` (null: removed); the rest of the board stays. */
export function stackPositionMap(slotCount: number, k: number, to: readonly (number | null)[]): IndexMap {
  return placeMap(slotCount, (p) => {
    if (p.slot !== k || p.stack === null || p.stack < 0) return p;
    const next = p.stack < to.length ? to[p.stack] : p.stack;
    return next === null ? null : { slot: k, stack: next };
  });
}

// ---------------------------------------------------------------------------
// Per-slot and per-stack arrays

/**
 * Every per-slot and per-stack array rebuilt through a slot map: the element
 * of old slot i goes to its new index, removed slots' elements go, and a new
 * slot gets the given values or its field's fill. Short arrays read as padded.
 */
export function moveSlotArrays(board: BoardState, map: IndexMap, added: ReadonlyMap<number, SlotValues> = new Map()): BoardState {
  const next: Record<string, unknown> = { ...board };
  // The map is asked once per slot, not once per slot and field: a long board has dozens of fields.
  const targets = new Int32Array(map.from);
  for (let i = 0; i < map.from; i++) {
    const n = map.slot(i);
    targets[i] = n !== null && n >= 0 && n < map.length ? n : -1;
  }
  const runs = slotRuns(targets);
  for (const field of [...slotFields, ...stackFields]) {
    const old = board[field] as readonly unknown[];
    const fill = slotFill(field);
    const out = runs ? joinRuns(old, runs, map.length, fill) : new Array<unknown>(map.length).fill(fill);
    if (!runs) {
      const end = Math.min(map.from, old.length);
      for (let i = 0; i < end; i++) if (targets[i] >= 0) out[targets[i]] = old[i];
    }
    for (const [index, values] of added) if (field in values && index < map.length) out[index] = values[field];
    next[field] = out;
  }
  return next as unknown as BoardState;
}

/** Old slots `from` to `to` (exclusive) going, in order, to new slots from `at`. */
interface SlotRun {
  from: number;
  to: number;
  at: number;
}

/**
 * The slots that keep their order, as a few runs by new index; null when
 * there are many (a reorder), which are moved one by one instead. An insertion
 * or a removal is two runs, and copying runs is native work, much faster than
 * placing each element in this web view.
 */
function slotRuns(targets: Int32Array): SlotRun[] | null {
  const runs: SlotRun[] = [];
  for (let i = 0; i < targets.length; i++) {
    if (targets[i] < 0) continue;
    const last = runs[runs.length - 1];
    if (last && last.to === i && last.at + (i - last.from) === targets[i]) last.to = i + 1;
    else if (runs.length === 8) return null;
    else runs.push({ from: i, to: i + 1, at: targets[i] });
  }
  runs.sort((a, b) => a.at - b.at);
  // Two old slots sent to one new index are left to the slot-by-slot move, where the later one wins.
  return runs.every((run, k) => k === 0 || run.at >= runs[k - 1].at + runs[k - 1].to - runs[k - 1].from) ? runs : null;
}

/** The new array from the runs of `old`, with `fill` where no old slot lands; `old` may be short. */
function joinRuns(old: readonly unknown[], runs: readonly SlotRun[], length: number, fill: unknown): unknown[] {
  const parts: (readonly unknown[])[] = [];
  let cursor = 0;
  const pad = (n: number) => {
    if (n > 0) parts.push(new Array<unknown>(n).fill(fill));
  };
  for (const run of runs) {
    pad(run.at - cursor);
    const taken = old.slice(run.from, Math.min(run.to, old.length));
    parts.push(taken);
    pad(run.to - run.from - taken.length);
    cursor = run.at + run.to - run.from;
  }
  pad(length - cursor);
  return ([] as unknown[]).concat(...parts);
}

/** Values of the stack positions of one slot by per-stack field name. */
export type StackValues = Partial<Record<BoardStateField, unknown>>;

/**
 * The stack of slot k rebuilt: old position j goes to `to[j]` (null: removed),
 * a new position gets the given values (null otherwise), and a stack left
 * without any card becomes null in every per-stack array.
 */
export function moveStackArrays(
  board: BoardState,
  k: number,
  to: readonly (number | null)[],
  length: number,
  added: ReadonlyMap<number, StackValues> = new Map(),
): BoardState {
  const cells: Record<string, unknown[]> = {};
  for (const field of stackFields) {
    const old = ((board[field] as readonly (readonly unknown[] | null)[])[k] ?? []) as readonly unknown[];
    const out: unknown[] = Array.from({ length }, () => null);
    to.forEach((n, j) => {
      if (n !== null && n < length) out[n] = j < old.length ? old[j] : null;
    });
    for (const [index, values] of added) if (field in values && index < length) out[index] = values[field];
    cells[field] = out;
  }
  const hasCard = cells.stackSlots.some((card) => card !== null);
  return withStackCells(board, k, (field) => (hasCard ? cells[field] : null));
}

/** The board with slot k's cell of every per-stack field replaced; an array whose cell stays is kept as it is. */
export function withStackCells(board: BoardState, k: number, cell: (field: BoardStateField) => unknown): BoardState {
  const next: Record<string, unknown> = { ...board };
  for (const field of stackFields) {
    const old = board[field] as readonly unknown[];
    const value = cell(field);
    if (k < old.length && old[k] === value) continue;
    const array = [...old];
    while (array.length <= k) array.push(null);
    array[k] = value;
    next[field] = array;
  }
  return next as unknown as BoardState;
}

// ---------------------------------------------------------------------------
// Values that name slots or places

const toPlace = (slot: number, stack: unknown): Place => ({ slot, stack: isIndex(stack) && stack >= 0 ? stack : null });

function sortedUnique(values: readonly number[]): number[] {
  return [...new Set(values)].sort((a, b) => a - b);
}

const mapSlots = (list: readonly number[], map: IndexMap) =>
  list.map((i) => map.slot(i)).filter((i): i is number => i !== null);

function mapByName<T>(
  value: { readonly [name: string]: readonly T[] },
  mapList: (list: readonly T[]) => T[],
): Record<string, T[]> {
  return Object.fromEntries(
    Object.entries(value)
      .map(([name, list]) => [name, mapList(list)] as const)
      .filter(([, mapped]) => mapped.length > 0),
  );
}

function mapBeatRefs(refs: readonly ChapterBeatRef[], map: IndexMap): ChapterBeatRef[] {
  const out: ChapterBeatRef[] = [];
  for (const ref of refs) {
    const p = map.place(toPlace(ref.slotIdx, ref.stackIdx));
    if (p) out.push({ slotIdx: p.slot, stackIdx: p.stack ?? (ref.stackIdx < 0 ? ref.stackIdx : -1) });
  }
  return out;
}

/**
 * A marker stands in the gap before a slot and goes with that slot; when the
 * slot is removed it stands before the next slot that remains, and a marker
 * in the end gap stays in the end gap.
 */
function mapGap(position: number, map: IndexMap): number {
  for (let j = Math.max(0, position); j < map.from; j++) {
    const n = map.slot(j);
    if (n !== null) return n;
  }
  return map.length;
}

function mapMarkers(markers: readonly StoryMarker[], map: IndexMap): StoryMarker[] {
  return markers.map((m) => {
    const position = mapGap(m.position, map);
    return position === m.position ? m : { ...m, position };
  });
}

/** Sticky notes follow their card place; a note whose slot or card goes is deleted. */
function mapCardAnchored(notes: readonly Json[], map: IndexMap): Json[] {
  const out: Json[] = [];
  for (const note of notes) {
    if (!isIndex(note.slotIndex)) {
      out.push(note);
      continue;
    }
    const p = map.place(toPlace(note.slotIndex, note.stackPos));
    if (p === null) continue;
    const stackPos = p.stack ?? (note.stackPos === undefined ? undefined : null);
    out.push(p.slot === note.slotIndex && stackPos === note.stackPos ? note : { ...note, slotIndex: p.slot, stackPos });
  }
  return out;
}

const boardValueRemaps: { readonly [R in IndexRef]: (value: never, map: IndexMap) => unknown } = {
  slotList: (value: readonly number[], map) => sortedUnique(mapSlots(value, map)),
  slotListsByName: (value: { readonly [name: string]: readonly number[] }, map) =>
    mapByName(value, (list) => mapSlots(list, map)),
  stackRefsByName: (value: { readonly [name: string]: readonly ChapterBeatRef[] }, map) =>
    mapByName(value, (refs) => mapBeatRefs(refs, map)),
  gapPositions: (value: readonly StoryMarker[], map) => mapMarkers(value, map),
  cardAnchors: (value: readonly Json[], map) => mapCardAnchored(value, map),
};

// Arc records: a start and an end anchor (slot, stack position, uid) and middle steps, under each kind's field names.
const kindOfList = new Map(Object.entries(arcListOf).map(([kind, list]) => [list as string, kind as ArcKind]));

function mapAnchor(
  item: Record<string, unknown>,
  [slotField, stackField, uidField]: readonly [string, string, string],
  map: IndexMap,
): void {
  const slot = item[slotField];
  if (!isIndex(slot)) return;
  const p = map.place(toPlace(slot, item[stackField]));
  if (p === null) {
    item[slotField] = null;
    if (stackField in item) item[stackField] = null;
    if (uidField in item) item[uidField] = null;
    return;
  }
  item[slotField] = p.slot;
  if (stackField in item || p.stack !== null) item[stackField] = p.stack;
}

function mapSteps(item: Record<string, unknown>, [stepField, stackField, uidField]: readonly [string, string, string], map: IndexMap): void {
  const steps = item[stepField];
  if (!Array.isArray(steps)) return;
  const stacks = Array.isArray(item[stackField]) ? (item[stackField] as unknown[]) : null;
  const uids = Array.isArray(item[uidField]) ? (item[uidField] as unknown[]) : null;
  const nextSteps: unknown[] = [];
  const nextStacks: unknown[] = [];
  const nextUids: unknown[] = [];
  steps.forEach((slot, n) => {
    const p = isIndex(slot) ? map.place(toPlace(slot, stacks?.[n])) : { slot: slot as number, stack: null };
    if (p === null) return;
    nextSteps.push(p.slot);
    if (stacks && n < stacks.length) nextStacks.push(p.stack);
    if (uids && n < uids.length) nextUids.push(uids[n]);
  });
  if (uids) for (let n = steps.length; n < uids.length; n++) nextUids.push(uids[n]);
  item[stepField] = nextSteps;
  if (stacks) item[stackField] = nextStacks.length > 0 ? nextStacks : null;
  if (uids) item[uidField] = nextUids.length > 0 ? nextUids : null;
}

/** One arc record with every slot field and arc-note key carried through the map; the same object when nothing changed. */
export function remapArcItem(kind: ArcKind, item: Json, map: IndexMap): Json {
  const f = anchorFields[kind];
  const next: Record<string, unknown> = { ...item };
  mapAnchor(next, [f.start, "stackIdx", "cardUid"], map);
  mapAnchor(next, [f.end, f.endStack, "endCardUid"], map);
  mapSteps(next, [f.steps, f.stepStacks, "stageCardUids"], map);
  if (item.arcNotes && typeof item.arcNotes === "object") {
    const notes = remapIndexKeys(item.arcNotes as Record<string, unknown>, (i) => map.slot(i));
    if (notes) next.arcNotes = notes;
    else delete next.arcNotes;
  }
  return JSON.stringify(next) === JSON.stringify(item) ? item : next;
}

/** The arc lists with the active board's records carried through the map. */
export function remapArcRecords(records: ProjectRecords, boardId: string | null, map: IndexMap): ProjectRecords {
  let next = records;
  for (const name of projectRecordNames) {
    const kind = kindOfList.get(name);
    if (projectRecordSchema[name].indexes !== "arcAnchors" || kind === undefined) continue;
    const list = records[name] as readonly Json[];
    const mapped = list.map((item) => (belongsToBoard(item, boardId) ? remapArcItem(kind, item, map) : item));
    if (mapped.some((item, i) => item !== list[i])) next = { ...next, [name]: mapped };
  }
  return next;
}

/** The scene links of character and location entries that the scope names carried through the map. */
export function remapSceneRefRecords(records: ProjectRecords, map: IndexMap, scope: LinkScope): ProjectRecords {
  let next = records;
  for (const name of projectRecordNames) {
    const kind = projectRecordSchema[name].indexes;
    if (kind !== "entrySceneRefs" && kind !== "locationSceneRefs") continue;
    const value = records[name] as Json;
    const mapped = kind === "entrySceneRefs" ? remapEntriesByName(value, map, scope) : remapLocationProfiles(value, map, scope);
    if (mapped !== value) next = { ...next, [name]: mapped };
  }
  return next;
}

/**
 * The value before a remap when the remap gave the same items (a list, or a
 * record of lists, none of whose entries moved), so that what an edit leaves
 * as it was keeps its identity.
 */
function keptValue<T>(before: T, after: T): T {
  if (before === after) return before;
  if (Array.isArray(before) && Array.isArray(after)) {
    return before.length === after.length && before.every((item, i) => item === after[i] || keptValue(item, after[i]) === item) ? before : after;
  }
  if (typeof before !== "object" || typeof after !== "object" || before === null || after === null || Array.isArray(before) || Array.isArray(after)) return after;
  const x = before as Record<string, unknown>;
  const y = after as Record<string, unknown>;
  const keys = Object.keys(x);
  const same = keys.length === Object.keys(y).length && keys.every((key) => Object.hasOwn(y, key) && (x[key] === y[key] || (Array.isArray(x[key]) && keptValue(x[key], y[key]) === x[key])));
  return same ? before : after;
}

/** The board values the schema marks as naming slots, carried through the map; those it leaves as they were keep their identity. */
export function remapBoardValues(board: BoardState, map: IndexMap): BoardState {
  const next: Record<string, unknown> = { ...board };
  for (const field of boardValueFields) {
    const spec = boardSchema[field];
    if (spec.kind === "board" && spec.indexes) next[field] = keptValue(board[field], boardValueRemaps[spec.indexes](board[field] as never, map));
  }
  return next as unknown as BoardState;
}

/**
 * Every value that names a slot or a card place carried through the map: the
 * board values the schema marks, the active board's arc records, the scene
 * links of character and location entries on it, collapsed
 * tracks (-1 is the untitled leading group) and the template start slot.
 */
export function remapIndexValues(state: IndexedState, map: IndexMap): IndexedState {
  const collapsed = state.collapsedTracks
    .map((i) => (i === -1 ? -1 : map.slot(i)))
    .filter((i): i is number => i !== null);
  const start = state.templateStartSlot;
  return {
    ...state,
    board: remapBoardValues(state.board, map),
    records: remapSceneRefRecords(remapArcRecords(state.records, state.activeId, map), map, { boardId: state.activeId, unnamed: true }),
    collapsedTracks: keptValue(state.collapsedTracks, [...new Set(collapsed)]),
    templateStartSlot: start === null ? null : map.slot(start),
  };
}

/** A slot map applied to everything: the arrays (with the values of new slots) and every index-bearing value. */
export function applySlotMap(state: IndexedState, map: IndexMap, added?: ReadonlyMap<number, SlotValues>): IndexedState {
  const moved = remapIndexValues(state, map);
  return { ...moved, board: moveSlotArrays(moved.board, map, added) };
}

/**
 * A stack map of slot k applied to everything: the slot's per-stack arrays
 * and every value that names one of its stack positions.
 */
export function applyStackMap(
  state: IndexedState,
  k: number,
  to: readonly (number | null)[],
  length: number,
  added?: ReadonlyMap<number, StackValues>,
): IndexedState {
  // A stack left without cards is gone, and with it every place in it.
  const emptied = moveStackArrays(state.board, k, to, length, added).stackSlots[k] === null;
  const moved = remapIndexValues(state, stackPositionMap(state.board.slots.length, k, emptied ? to.map(() => null) : to));
  return { ...moved, board: moveStackArrays(moved.board, k, to, length, added) };
}
