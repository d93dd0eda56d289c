// Drops on the board: what a card dragged onto a slot, into the gap between
// two slots, or onto a stacked card does to the page state. Each drop is a
// pure function of the state, the drag payload and the target, giving the
// change (null when the drop changes nothing); every move of slots or card
// places goes through the index map, so every per-slot and per-stack array
// and every value that names a slot stays with its card.

import { belongsToBoard, type ArcKind } from "../records/arcRecords";
import type { BoardState } from "../records/boardSchema";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { anchorFields, arcListOf } from "./arcAnchoring";
import { cardAt, cardValues, orphanTrack, placeCard, stackLength, withSlotValues } from "./boardValues";
import { applySlotMap, applyStackMap, insertionMap, moveSlotArrays, moveStackArrays, placeMap, remapIndexValues, slotMap, type IndexedState, type SlotValues } from "./indexMap";
import type { IndexMap, Place } from "../records/boardIndexes";
import { blankSceneCard, deleteSlot, emptySlot, swtOf, type BoardChange } from "./slotOperations";
import { insertStackCard, moveCard } from "./stackOperations";
import { isOrphanScenesTrack, trackSpans } from "./tracks";

type DragSource = "slot" | "empty-slot" | "stack" | "fav" | "search" | "note";

/** What is being dragged: one payload for the whole drag. */
export interface DragPayload {
  source: DragSource;
  /** The slot of a "slot", "empty-slot" or "stack" payload. */
  slotIndex?: number;
  /** The stack position of a "stack" payload. */
  stackIndex?: number;
  /** The card; null for an empty slot. */
  tech: TechniqueCard | null;
  /** The text of a dragged sticky note. */
  noteText?: string;
}

/** The stack position a hovered stacked card offers (its own or the one after it), on the slot it stands in. */
export interface StackHover {
  slot: number;
  position: number;
}

const slotCount = (state: Pick<PlannerState, "board">) => state.board.slots.length;
const isIndexBelow = (value: unknown, n: number): value is number => Number.isInteger(value) && (value as number) >= 0 && (value as number) < n;
const titleAt = (board: BoardState, i: number) => board.chapterTitles[i] ?? null;

// ---------------------------------------------------------------------------
// Payload checks: a payload from an earlier board, or from another program, changes nothing.

/** The payload's slot when it still holds what the payload says (a card with its uid, or nothing). */
function draggedSlot(state: PlannerState, payload: DragPayload): number | null {
  const k = payload.slotIndex;
  if (!isIndexBelow(k, slotCount(state))) return null;
  const card = state.board.slots[k];
  if (payload.source === "empty-slot") return card === null ? k : null;
  if (!card) return null;
  return payload.tech?.uid === undefined || payload.tech.uid === card.uid ? k : null;
}

/** The dragged stacked card's place when it is still there. */
function draggedStackCard(state: PlannerState, payload: DragPayload): Place | null {
  const k = payload.slotIndex;
  if (!isIndexBelow(k, slotCount(state)) || !isIndexBelow(payload.stackIndex, stackLength(state.board, k))) return null;
  const place = { slot: k, stack: payload.stackIndex };
  const card = cardAt(state.board, place);
  if (!card) return null;
  return payload.tech?.uid === undefined || payload.tech.uid === card.uid ? place : null;
}

/** The card a palette, favourite or note payload brings. */
function broughtCard(payload: DragPayload): { card: TechniqueCard; title: string | null } | null {
  if (payload.source === "note") return { card: payload.tech ?? blankSceneCard(), title: payload.noteText || null };
  if ((payload.source === "fav" || payload.source === "search") && payload.tech) return { card: payload.tech, title: null };
  return null;
}

/** Whether the payload is a slot whose card has stacked cards (the Chapters view refuses those). */
export function isStackedSlotPayload(board: BoardState, payload: DragPayload | null): boolean {
  if (!payload || (payload.source !== "slot" && payload.source !== "empty-slot")) return false;
  const k = payload.slotIndex;
  return isIndexBelow(k, board.slots.length) && (board.stackSlots[k] ?? []).some((card) => card !== null);
}

// ---------------------------------------------------------------------------
// Track titles through a slot map

/**
 * The state after a slot map with its track titles placed by `dest` (the new
 * index of the title of old slot i, null when it goes) instead of following
 * their slots; a collapsed track stays collapsed under its title.
 */
function withTitles(before: IndexedState, mapped: IndexedState, map: IndexMap, dest: (i: number) => number | null): IndexedState {
  const old = before.board.chapterTitles;
  const titles: (string | null)[] = Array.from({ length: map.length }, () => null);
  for (let i = 0; i < map.from; i++) {
    const title = old[i] ?? null;
    const d = title === null ? null : dest(i);
    if (d !== null) titles[d] = title;
  }
  const collapsed = before.collapsedTracks
    .map((c) => (c < 0 ? c : (old[c] ?? null) !== null ? dest(c) : map.slot(c)))
    .filter((c): c is number => c !== null);
  return { ...mapped, board: { ...mapped.board, chapterTitles: titles }, collapsedTracks: [...new Set(collapsed)] };
}

/** Slots j and t trade places with everything they carry; the track titles stay where they are. */
function exchangeSlots(state: PlannerState, j: number, t: number): IndexedState {
  const n = slotCount(state);
  const map = slotMap(Array.from({ length: n }, (_, i) => (i === j ? t : i === t ? j : i)), n);
  return withTitles(state, applySlotMap(state, map), map, (i) => i);
}

/**
 * Slot j taken out and put in at t, the slots between closing up. Its track
 * title passes to the next slot when that has none, and the slot travels
 * without it; moved earlier, it takes over the title found at t.
 */
function moveSlot(state: PlannerState, j: number, t: number): IndexedState {
  const n = slotCount(state);
  const to = Array.from({ length: n }, (_, i) => {
    if (i === j) return t;
    if (j < t && i > j && i <= t) return i - 1;
    if (t < j && i >= t && i < j) return i + 1;
    return i;
  });
  const map = slotMap(to, n);
  const dest = (i: number) => {
    if (i === j) return j + 1 < n && titleAt(state.board, j + 1) === null ? map.slot(j + 1) : null;
    if (i === t && t < j) return t;
    return map.slot(i);
  };
  return withTitles(state, applySlotMap(state, map), map, dest);
}

/** A new slot at gap e; when e started a track, the new slot starts it now. */
function insertAtGap(state: IndexedState, e: number, values: SlotValues, map: IndexMap = insertionMap(slotCount(state), e)): IndexedState {
  const remapped = remapIndexValues(state, map);
  const mapped = { ...remapped, board: moveSlotArrays(remapped.board, map, new Map([[e, values]])) };
  return withTitles(state, mapped, map, (i) => (i === e ? e : map.slot(i)));
}

// ---------------------------------------------------------------------------
// Arc notes and chapter beats of a card that changes slot

const arcKinds = Object.keys(arcListOf) as ArcKind[];
type Json = { readonly [key: string]: unknown };

/** Ids of the active board's arc items whose start anchor is the card at `place`. */
function startingAt(state: IndexedState, place: Place): Set<string> {
  const ids = new Set<string>();
  for (const kind of arcKinds) {
    for (const item of state.records[arcListOf[kind]] as readonly Json[]) {
      if (!belongsToBoard(item, state.activeId)) continue;
      const stack = Number.isInteger(item.stackIdx) && (item.stackIdx as number) >= 0 ? item.stackIdx : null;
      if (item[anchorFields[kind].start] === place.slot && stack === place.stack) ids.add(String(item.id));
    }
  }
  return ids;
}

/**
 * The arc notes of slot `from` moved to slot `to` for the chosen items (all
 * of the active board's without a choice); a note already at `to` keeps its
 * colour and gains the moved text after its own.
 */
function moveArcNotes(records: ProjectRecords, boardId: string | null, from: number, to: number, only?: ReadonlySet<string>): ProjectRecords {
  if (from === to) return records;
  let next = records;
  for (const kind of arcKinds) {
    const name = arcListOf[kind];
    const list = records[name] as readonly Json[];
    let changed = false;
    const moved = list.map((item) => {
      const notes = item.arcNotes as Record<string, { note: string; color: string | null }> | undefined;
      const note = notes?.[String(from)];
      if (!note || !belongsToBoard(item, boardId) || (only && !only.has(String(item.id)))) return item;
      changed = true;
      const { [String(from)]: _gone, ...rest } = notes!;
      const there = rest[String(to)];
      rest[String(to)] = there ? { ...there, note: [there.note, note.note].filter(Boolean).join("\n") } : note;
      return { ...item, arcNotes: rest };
    });
    if (changed) next = { ...next, [name]: moved };
  }
  return next;
}

/** Beat-order entries naming the primary card of slot k dropped: the card left its chapter. */
function withoutPrimaryBeats(board: BoardState, k: number): BoardState {
  const order = Object.fromEntries(
    Object.entries(board.chapterBeatOrder)
      .map(([name, refs]) => [name, refs.filter((r) => !(r.slotIdx === k && r.stackIdx < 0))] as const)
      .filter(([, kept]) => kept.length > 0),
  );
  return { ...board, chapterBeatOrder: order };
}

// ---------------------------------------------------------------------------
// Slot onto slot

/**
 * Slot j's card and its stack stacked onto the card of slot t, then slot j
 * vacated: removed from a multi-slot "Orphan Scenes" track, else emptied but
 * for its track title. The cards' anchors and arc notes go with them.
 */
function stackSlotOnto(state: PlannerState, j: number, t: number): BoardChange {
  const { board } = state;
  const base = stackLength(board, t);
  const moved = moveCard(state, j, null, t);
  if (moved === null) return null;
  // The date values, which stacking to another slot otherwise leaves behind.
  const movedPlaces: Place[] = [{ slot: j, stack: null }, ...(board.stackSlots[j] ?? []).map((_, p) => ({ slot: j, stack: p }))];
  const dates = movedPlaces.filter((p) => cardAt(board, p) !== null).map((p) => (cardValues(board, p).stackDateValues ?? null) as string | null);
  let next: PlannerState = { ...state, ...moved };
  const stackDates = [...(next.board.stackDateValues[t] ?? [])];
  dates.forEach((date, i) => (stackDates[base + i] = date));
  next = {
    ...next,
    // The vacated slot keeps its track title and its guidance text, as moving a card away leaves them.
    board: withSlotValues(
      emptySlot({ ...next.board, stackDateValues: next.board.stackDateValues.map((cell, k) => (k === t ? stackDates : cell)) }, j),
      j,
      { beatDescs: board.beatDescs[j] ?? null },
    ),
    records: moveArcNotes(next.records, state.activeId, j, t),
  };
  const tracks = trackSpans(board.chapterTitles, slotCount(state));
  const orphans = orphanTrack(tracks);
  if (orphans && orphans.slotIndices.includes(j) && orphans.slotIndices.length > 1) {
    const removed = deleteSlot(next, j);
    if (removed) next = { ...next, ...removed };
  }
  return next;
}

function slotOntoSlot(state: PlannerState, payload: DragPayload, t: number): BoardChange {
  const j = draggedSlot(state, payload);
  if (j === null || j === t) return null;
  const { board } = state;
  const targetFilled = board.slots[t] !== null;
  if (payload.source === "slot" && targetFilled) return stackSlotOnto(state, j, t);
  if (!targetFilled && titleAt(board, j) === null) return exchangeSlots(state, j, t);
  if (!targetFilled && payload.source === "slot" && isOrphanScenesTrack({ title: titleAt(board, j) })) {
    // The last scenes leave the "Orphan Scenes" track, which folds away.
    const exchanged = exchangeSlots(state, j, t);
    return { ...exchanged, collapsedTracks: [...new Set([...exchanged.collapsedTracks, j])] };
  }
  return moveSlot(state, j, t);
}

// ---------------------------------------------------------------------------
// Stacked card onto slot

/** The slot values a stacked card takes along when it becomes a slot's primary card. */
function unstackedValues(board: BoardState, place: Place, t: number): SlotValues {
  const v = cardValues(board, place);
  // Characters, colour, photo and place are the stacked card's when it has them, else the slot keeps its own.
  const present = (value: unknown, field: keyof BoardState) =>
    value !== null && value !== undefined ? value : ((board[field] as readonly unknown[])[t] ?? null);
  return {
    slots: v.stackSlots,
    slotTitles: v.stackTitles ?? null,
    slotNotes: v.stackNotes ?? null,
    statuses: v.stackStatuses ?? null,
    slotChars: present(v.stackChars, "slotChars"),
    sceneColors: present(v.stackColors, "sceneColors"),
    slotPovChars: present(v.stackPovChars, "slotPovChars"),
    slotPhotos: present(v.stackPhotos, "slotPhotos"),
    slotLocations: present(v.stackLocations, "slotLocations"),
    slotWordCounts: v.stackWordCounts ?? null,
    slotModes: v.stackModes ?? "writing",
    slotSwt: v.stackSwt ?? null,
  };
}

/** Stack positions 0..n-1 with position m taken out. */
const without = (n: number, m: number) => Array.from({ length: n }, (_, p) => (p < m ? p : p === m ? null : p - 1));

/** The stacked card at (e, m) made the primary card of the empty slot t; its note stays its note. */
function unstackOnto(state: PlannerState, from: Place, t: number): BoardChange {
  const { board } = state;
  const e = from.slot;
  const m = from.stack!;
  const starters = startingAt(state, from);
  const anchors = placeMap(slotCount(state), (p) => {
    if (p.slot !== e || p.stack === null) return p;
    if (p.stack === m) return { slot: t, stack: null };
    return p.stack > m ? { slot: e, stack: p.stack - 1 } : p;
  });
  let next = moveStackArrays(board, e, without(stackLength(board, e), m), stackLength(board, e) - 1);
  next = withSlotValues(next, t, unstackedValues(board, from, t));
  const remapped = remapIndexValues({ ...state, board: next }, anchors);
  return {
    ...remapped,
    board: withoutPrimaryBeats(remapped.board, t),
    records: moveArcNotes(remapped.records, state.activeId, e, t, starters),
  };
}

/** The stacked card at (e, m) put into slot t's stack at n with all its values. */
function restack(state: PlannerState, from: Place, t: number, n: number): BoardChange {
  const { board } = state;
  const e = from.slot;
  const m = from.stack!;
  const lengthE = stackLength(board, e);
  if (e === t) {
    if (n === m) return null;
    const to = Array.from({ length: lengthE }, (_, p) => {
      if (p === m) return n;
      if (m < n && p > m && p <= n) return p - 1;
      if (n < m && p >= n && p < m) return p + 1;
      return p;
    });
    return applyStackMap(state, e, to, lengthE);
  }
  const lengthT = stackLength(board, t);
  const anchors = placeMap(slotCount(state), (p) => {
    if (p.stack === null) return p;
    if (p.slot === e) return p.stack === m ? { slot: t, stack: n } : p.stack > m ? { slot: e, stack: p.stack - 1 } : p;
    if (p.slot === t && p.stack >= n) return { slot: t, stack: p.stack + 1 };
    return p;
  });
  const values = cardValues(board, from);
  const starters = startingAt(state, from);
  let next = moveStackArrays(board, e, without(lengthE, m), lengthE - 1);
  next = moveStackArrays(next, t, Array.from({ length: lengthT }, (_, p) => (p < n ? p : p + 1)), lengthT + 1, new Map([[n, values]]));
  const remapped = remapIndexValues({ ...state, board: next }, anchors);
  return { ...remapped, records: moveArcNotes(remapped.records, state.activeId, e, t, starters) };
}

/** Where a stacked card lands in slot t's stack: the hovered position when it was set on t, else the end. */
function stackInsertion(state: PlannerState, from: Place, t: number, hover: StackHover | null): number {
  const length = stackLength(state.board, t);
  const x = hover && hover.slot === t && Number.isInteger(hover.position) && hover.position >= 0 && hover.position <= length ? hover.position : null;
  if (from.slot !== t) return x ?? length;
  const m = from.stack!;
  if (x === null || x === m || x === m + 1) return Math.min(m, length);
  return x > m + 1 ? x - 1 : x;
}

function stackCardOntoSlot(state: PlannerState, payload: DragPayload, t: number, hover: StackHover | null): BoardChange {
  const from = draggedStackCard(state, payload);
  if (from === null) return null;
  if (state.board.slots[t] === null) return unstackOnto(state, from, t);
  return restack(state, from, t, stackInsertion(state, from, t, hover));
}

// ---------------------------------------------------------------------------
// Palette, favourite and note cards onto slot

function cardOntoSlot(state: PlannerState, payload: DragPayload, t: number): BoardChange {
  const brought = broughtCard(payload);
  if (!brought) return null;
  const { board } = state;
  if (board.slots[t] !== null) return insertStackCard(state, brought.card, t, stackLength(board, t), null);
  const { card, title } = brought;
  const values: SlotValues = { slots: placeCard(card) };
  if (title) values.slotTitles = title;
  if (board.beatDescs[t] && !board.slotNotes[t]) {
    values.slotNotes = board.beatDescs[t];
    values.beatDescs = null;
  }
  if (card.pacingDelta != null || card.cognitiveLoad != null || card.powerSuspense != null) values.slotSwt = swtOf(card);
  return { board: withSlotValues(board, t, values) };
}

/**
 * A payload dropped on the card of slot t; `hover` is the stack position a
 * hovered stacked card offered.
 */
export function slotDropChange(state: PlannerState, payload: DragPayload, t: number, hover: StackHover | null = null): BoardChange {
  if (!isIndexBelow(t, slotCount(state))) return null;
  switch (payload.source) {
    case "slot":
    case "empty-slot":
      return slotOntoSlot(state, payload, t);
    case "stack":
      return stackCardOntoSlot(state, payload, t, hover);
    case "fav":
    case "search":
    case "note":
      return cardOntoSlot(state, payload, t);
    default:
      return null;
  }
}

// ---------------------------------------------------------------------------
// Into a gap

/** The stacked card at (s, m) made a slot of its own at gap e. */
function promoteStackCard(state: PlannerState, from: Place, e: number): BoardChange {
  const { board } = state;
  const s = from.slot;
  const m = from.stack!;
  const starters = startingAt(state, from);
  const v = cardValues(board, from);
  const values: SlotValues = {
    slots: v.stackSlots,
    slotTitles: v.stackTitles ?? null,
    slotNotes: v.stackNotes ?? null,
    statuses: v.stackStatuses ?? null,
    slotChars: v.stackChars ?? null,
    slotPovChars: v.stackPovChars ?? null,
    slotLocations: v.stackLocations ?? null,
    slotPhotos: v.stackPhotos ?? null,
    slotSwt: v.stackSwt ?? null,
    slotModes: "writing",
  };
  const insertion = insertionMap(slotCount(state), e);
  const map: IndexMap = {
    ...insertion,
    place: (p) => {
      if (p.slot !== s || p.stack === null) return insertion.place(p);
      if (p.stack === m) return { slot: e, stack: null };
      return { slot: insertion.slot(s)!, stack: p.stack > m ? p.stack - 1 : p.stack };
    },
  };
  const lengthS = stackLength(board, s);
  const unstacked = { ...state, board: moveStackArrays(board, s, without(lengthS, m), lengthS - 1) };
  const inserted = insertAtGap(unstacked, e, values, map);
  return {
    ...inserted,
    board: withoutPrimaryBeats(inserted.board, e),
    records: moveArcNotes(inserted.records, state.activeId, insertion.slot(s)!, e, starters),
  };
}

/** A slot dragged to gap e: exchanged with the empty slot beside the gap, else moved there. */
function slotIntoGap(state: PlannerState, payload: DragPayload, e: number): BoardChange {
  const a = draggedSlot(state, payload);
  if (a === null || e === a || e === a + 1) return null;
  const m = a < e ? e - 1 : e;
  if (state.board.slots[m] === null && titleAt(state.board, a) === null) return exchangeSlots(state, a, m);
  return moveSlot(state, a, m);
}

/** A payload dropped into the gap before slot e (the slot count for the end). */
export function gapDropChange(state: PlannerState, payload: DragPayload, e: number): BoardChange {
  if (!Number.isInteger(e) || e < 0 || e > slotCount(state)) return null;
  switch (payload.source) {
    case "fav":
    case "search":
    case "note": {
      const brought = broughtCard(payload);
      if (!brought) return null;
      const values: SlotValues = { slots: placeCard(brought.card) };
      if (brought.title) values.slotTitles = brought.title;
      return insertAtGap(state, e, values);
    }
    case "stack": {
      const from = draggedStackCard(state, payload);
      return from === null ? null : promoteStackCard(state, from, e);
    }
    case "slot":
    case "empty-slot":
      return slotIntoGap(state, payload, e);
    default:
      return null;
  }
}
