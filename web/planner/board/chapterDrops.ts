// What a drop in the Chapters view does to the board: pure functions from the
// page state, the dragged thing and the place it was dropped on to the
// change. Every change is settled so that chapters the writer did not move
// keep their act zones.

import { assignChapter } from "./assignChapter";
import { stackLength, withSlotValues } from "./boardValues";
import { setChapterTag } from "./chapterTags";
import { allChapterNames, usedChapterTagNames } from "./derivedLists";
import { addCardToChapter, type BoardChange } from "./slotOperations";
import { insertStackCard, moveCard } from "./stackOperations";
import type { ChapterBeatRef } from "../records/boardRecord";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerState } from "../store/plannerStore";
import {
  chapterBeats,
  chapterItems,
  newChapterName,
  ownEntry,
  sceneChapter,
  stackedCardChapter,
  type ChapterItem,
  type StackRef,
} from "./chapterItems";
import { followBoundaries, itemZones, paddedBoundaries, zoneContext } from "./chapterZones";

export const stackRefusal = "Stacks are their own chapter — drop it in the track instead";

/** What is being dragged over the view. */
export type ChapterDragged =
  | { kind: "chapter"; name: string }
  /** A scene of the unallocated pool. */
  | { kind: "poolScene"; slot: number }
  /** A scene of an expanded chapter. */
  | { kind: "chapterScene"; slot: number }
  /** A stacked card of an expanded chapter. */
  | { kind: "chapterBeat"; slot: number; stack: number }
  /** A stacked card dragged from a stack on the board. */
  | { kind: "stackedCard"; slot: number; stack: number }
  /** A library, search or note card; a note's text becomes the scene's title. */
  | { kind: "card"; card: TechniqueCard; title?: string | null };

export type ChapterDropTarget =
  | { kind: "scene"; chapter: string; slot: number; after: boolean }
  | { kind: "beat"; chapter: string; slot: number; stack: number; after: boolean }
  /** A chapter's column outside its cards; `after` past its left 30 %. */
  | { kind: "column"; chapter: string; after: boolean }
  /** The gap before the chapter at `position` of the chapter list, in `zone`. */
  | { kind: "gap"; zone: string; position: number }
  | { kind: "zoneEnd"; zone: string };

type State = PlannerState;

const items = (state: Pick<State, "board">) => chapterItems(state.board, { expandedChapters: new Set(), filterActive: false });
const itemOf = (state: State, name: string) => items(state).find((item) => item.name === name);
/** The zone of every chapter, by name. */
export const zonesOf = (state: Pick<State, "board" | "records">) => itemZones(zoneContext(state), items(state));
const inBoard = (state: State, k: number) => Number.isInteger(k) && k >= 0 && k < state.board.slots.length;
const hasStack = (state: State, k: number) => (state.board.stackSlots[k] ?? []).some((card) => card !== null);
const merged = (state: State, change: BoardChange): State => (change ? { ...state, ...change } : state);

/** Whether the dragged thing still names what it named when the drag began. */
function stillThere(state: State, dragged: ChapterDragged): boolean {
  switch (dragged.kind) {
    case "chapter":
      return allChapterNames(state.board).includes(dragged.name);
    case "poolScene":
      return inBoard(state, dragged.slot) && !state.board.slotChapterTags[dragged.slot];
    case "chapterScene":
      return inBoard(state, dragged.slot) && sceneChapter(state.board, dragged.slot) !== null;
    case "chapterBeat":
      return inBoard(state, dragged.slot) && stackedCardChapter(state.board, dragged.slot, dragged.stack) !== null;
    case "stackedCard":
      return inBoard(state, dragged.slot) && Number.isInteger(dragged.stack) && !!state.board.stackSlots[dragged.slot]?.[dragged.stack];
    case "card":
      return true;
  }
}

/** A pool scene with stacked cards is refused by every chapter; it can only become its own chapter. */
export function dropRefused(state: State, dragged: ChapterDragged, target: ChapterDropTarget): boolean {
  return dragged.kind === "poolScene" && target.kind !== "zoneEnd" && target.kind !== "gap" && hasStack(state, dragged.slot);
}

/** The change a drop makes, or null when it changes nothing (refused, stale or beside itself). */
export function chapterDrop(state: State, dragged: ChapterDragged, target: ChapterDropTarget): BoardChange {
  if (!stillThere(state, dragged) || dropRefused(state, dragged, target)) return null;
  const change = dropChange(state, dragged, target);
  return change === null ? null : settled(state, change);
}

function dropChange(state: State, dragged: ChapterDragged, target: ChapterDropTarget): BoardChange {
  switch (target.kind) {
    case "scene":
    case "beat":
    case "column": {
      const item = itemOf(state, target.chapter);
      return item ? dropOnChapter(state, dragged, target, item) : null;
    }
    case "gap":
      return dropInGap(state, dragged, target.zone, target.position);
    case "zoneEnd":
      return dropAtZoneEnd(state, dragged, target.zone);
  }
}

function dropOnChapter(state: State, dragged: ChapterDragged, target: ChapterDropTarget & { chapter: string }, item: ChapterItem): BoardChange {
  const chapter = item.name;
  const zone = zonesOf(state).get(chapter) ?? null;
  switch (dragged.kind) {
    case "chapter":
      if (target.kind !== "column" || dragged.name === chapter) return null;
      return moveChapterBeside(state, dragged.name, chapter, target.after);
    case "poolScene":
      return assignChapter(state, dragged.slot, chapter, zone);
    case "chapterScene": {
      if (sceneChapter(state.board, dragged.slot) !== chapter) return retagScene(state, dragged.slot, chapter);
      if (target.kind === "scene") return reorderScene(state, item, dragged.slot, target.slot, target.after);
      if (target.kind === "beat") return reorderScene(state, item, dragged.slot, target.slot, true);
      return null;
    }
    case "chapterBeat": {
      const ref = { slot: dragged.slot, stack: dragged.stack };
      if (stackedCardChapter(state.board, ref.slot, ref.stack) !== chapter) return retagBeat(state, ref, chapter);
      return target.kind === "beat" ? reorderBeat(state, item, ref, target, target.after) : null;
    }
    case "stackedCard":
      if (target.kind === "scene") return moveStackedOnto(state, dragged, target.slot, chapter);
      return { board: withStackTag(state, dragged, chapter) };
    case "card":
      return dropCard(state, dragged, target, item);
  }
}

function dropCard(state: State, dragged: Extract<ChapterDragged, { kind: "card" }>, target: ChapterDropTarget, item: ChapterItem): BoardChange {
  if (target.kind === "scene") {
    const at = item.indices.indexOf(target.slot);
    return titled(state, addCardToChapter(state, dragged.card, item.name, at + (target.after ? 1 : 0)), dragged.title);
  }
  if (target.kind === "beat") {
    return insertStackCard(state, dragged.card, target.slot, target.stack + (target.after ? 1 : 0), item.name);
  }
  const first = item.indices[0];
  if (first === undefined) return titled(state, addCardToChapter(state, dragged.card, item.name), dragged.title);
  return insertStackCard(state, dragged.card, first, stackLength(state.board, first), null);
}

/** A new chapter's scene titled with a note's text; the new slot is the last one. */
function titled(state: State, change: BoardChange, title: string | null | undefined): BoardChange {
  if (!change || !title) return change;
  const board = change.board ?? state.board;
  return { ...change, board: withSlotValues(board, board.slots.length - 1, { slotTitles: title }) };
}

function dropInGap(state: State, dragged: ChapterDragged, zone: string, position: number): BoardChange {
  if (dragged.kind === "chapter") {
    const list = allChapterNames(state.board);
    const from = list.indexOf(dragged.name);
    const at = from < position ? position - 1 : position;
    return mapToZone(merged(state, { board: withChapterAt(state, dragged.name, at) }), dragged.name, zone);
  }
  if (dragged.kind === "card") return newChapterWithCard(state, dragged, zone, position);
  return null;
}

function dropAtZoneEnd(state: State, dragged: ChapterDragged, zone: string): BoardChange {
  switch (dragged.kind) {
    case "chapter": {
      const without = { ...state, board: { ...state.board, chapterOrder: allChapterNames(state.board).filter((n) => n !== dragged.name) } };
      const at = zoneEndPosition(without, zone, dragged.name);
      return mapToZone(merged(state, { board: withChapterAt(state, dragged.name, at) }), dragged.name, zone);
    }
    case "poolScene": {
      const name = freshChapterName(state);
      const at = zoneEndPosition(state, zone);
      const assigned = merged(state, assignChapter(state, dragged.slot, name, zone));
      return { ...assigned, board: withChapterAt(assigned, name, at) };
    }
    case "card":
      return newChapterWithCard(state, dragged, zone, zoneEndPosition(state, zone));
    default:
      return null;
  }
}

/** "Add Empty Cell": a new chapter name without scenes at the end of the zone. */
export function addEmptyChapter(state: State, zone: string): BoardChange {
  const name = freshChapterName(state);
  const at = zoneEndPosition(state, zone);
  return settled(state, mapToZone(merged(state, { board: withChapterAt(state, name, at) }), name, zone));
}

function newChapterWithCard(state: State, dragged: Extract<ChapterDragged, { kind: "card" }>, zone: string, position: number): BoardChange {
  const name = freshChapterName(state);
  const added = merged(state, titled(state, addCardToChapter(state, dragged.card, name), dragged.title));
  return mapToZone(merged(added, { board: withChapterAt(added, name, position) }), name, zone);
}

function freshChapterName(state: State): string {
  const names = allChapterNames(state.board);
  return newChapterName([...names, ...usedChapterTagNames(state.board)], names.length);
}

/** Where a chapter added at the end of a zone stands in the chapter list. */
function zoneEndPosition(state: State, zone: string, skip?: string): number {
  const list = allChapterNames(state.board).filter((n) => n !== skip);
  const zones = zonesOf(state);
  let last = -1;
  list.forEach((name, i) => {
    if (zones.get(name) === zone) last = i;
  });
  if (last >= 0) return last + 1;
  const context = zoneContext(state);
  const zoneIndex = context.zones.indexOf(zone);
  if (zoneIndex <= 0) return 0;
  const padded = paddedBoundaries(context.zones.length, context.boundaries, list.length);
  return Math.min(padded[zoneIndex - 1], list.length);
}

/** The chapter list with `name` at position `at` (taken out first when it is there). */
function withChapterAt(state: State, name: string, at: number) {
  const list = allChapterNames(state.board).filter((n) => n !== name);
  list.splice(Math.max(0, Math.min(at, list.length)), 0, name);
  return { ...state.board, chapterOrder: list };
}

function moveChapterBeside(state: State, dragged: string, target: string, after: boolean): BoardChange {
  const list = allChapterNames(state.board).filter((n) => n !== dragged);
  const at = list.indexOf(target) + (after ? 1 : 0);
  const zone = zonesOf(state).get(target);
  const moved = merged(state, { board: withChapterAt(state, dragged, at) });
  return zone && zone !== zonesOf(state).get(dragged) ? mapToZone(moved, dragged, zone) : moved;
}

/** The chapter is put in the zone: its act-map entry and its scenes' act tags. */
function mapToZone(state: State, chapter: string, zone: string): BoardChange {
  const slotActTags = state.board.slotActTags.map((tag, k) => (sceneChapter(state.board, k) === chapter ? zone : tag));
  return {
    board: { ...state.board, slotActTags },
    records: { ...state.records, chapterActMap: { ...state.records.chapterActMap, [chapter]: zone } },
    collapsedTracks: state.collapsedTracks,
    templateStartSlot: state.templateStartSlot,
  };
}

/** "Click to change act": the chapter goes to the next zone in zone order, the last one to the first. */
export function moveToNextZone(state: State, chapter: string): BoardChange {
  const context = zoneContext(state);
  const current = zonesOf(state).get(chapter);
  if (current === undefined || context.zones.length === 0) return null;
  const next = context.zones[(context.zones.indexOf(current) + 1) % context.zones.length];
  return settled(state, mapToZone(state, chapter, next));
}

/**
 * A slot's chapter tag set from a card on the board: a chapter that leaves
 * the list with its last scene takes no other chapter out of its zone.
 */
export function setChapterTagKeepingZones(state: State, slot: number, chapter: string | null): BoardChange {
  if (!inBoard(state, slot)) return null;
  const change = setChapterTag(state, slot, chapter);
  // A chapter only added at the end of the list takes its zone by the
  // boundaries as they stand; only a chapter leaving the list moves them.
  const after = change === null ? [] : allChapterNames(merged(state, change).board);
  const left = allChapterNames(state.board).some((name) => !after.includes(name));
  return left ? settled(state, change) : change;
}

/** "− Remove from Chapters": the scene leaves its chapter and keeps its place on the board. */
export function removeSceneFromChapters(state: State, slot: number): BoardChange {
  return setChapterTagKeepingZones(state, slot, null);
}

/** "− Exclude from Chapters": the stacked card is kept out of chapters; its mode stays. */
export function excludeFromChapters(state: State, slot: number, stack: number): BoardChange {
  if (!inBoard(state, slot) || !state.board.stackSlots[slot]?.[stack]) return null;
  const cell = [...(state.board.stackChapterExclude[slot] ?? [])];
  cell[stack] = true;
  return settled(state, { board: withSlotValues(state.board, slot, { stackChapterExclude: cell }) });
}

/** "＋ Make its own chapter": a pool slot with a stack tagged with a new chapter name. */
export function makeOwnChapter(state: State, slot: number): BoardChange {
  if (!inBoard(state, slot) || state.board.slotChapterTags[slot]) return null;
  return settled(state, setChapterTag(state, slot, freshChapterName(state)));
}

function reorderScene(state: State, item: ChapterItem, slot: number, target: number, after: boolean): BoardChange {
  if (slot === target) return null;
  const order = item.indices.filter((k) => k !== slot);
  const at = order.indexOf(target);
  if (at < 0) return null;
  order.splice(at + (after ? 1 : 0), 0, slot);
  if (order.every((k, i) => k === item.indices[i])) return null;
  return { board: { ...state.board, chapterSlotOrder: { ...state.board.chapterSlotOrder, [item.name]: order } } };
}

/** A scene of one chapter tagged with another: its untagged and old-tagged stacked cards go with it. */
function retagScene(state: State, slot: number, chapter: string): BoardChange {
  const { board } = state;
  const old = sceneChapter(board, slot);
  const stackTags = board.stackChapterTags[slot];
  let slotOrder = board.chapterSlotOrder;
  if (old !== null && Object.hasOwn(slotOrder, old)) slotOrder = withEntry(slotOrder, old, slotOrder[old].filter((k) => k !== slot));
  slotOrder = withEntry(slotOrder, chapter, [...itemOf(state, chapter)!.indices, slot]);
  const next = withSlotValues(board, slot, {
    slotChapterTags: chapter,
    ...(stackTags ? { stackChapterTags: stackTags.map((tag) => (tag === old ? null : tag)) } : {}),
  });
  return { board: { ...next, chapterSlotOrder: slotOrder } };
}

/** The map with one entry set; a computed key makes an own entry even for "__proto__". */
const withEntry = <T>(map: { readonly [name: string]: T }, name: string, value: T) => ({ ...map, [name]: value });

const sameRef = (r: ChapterBeatRef, ref: StackRef) => r.slotIdx === ref.slot && r.stackIdx === ref.stack;
const beatRef = (ref: StackRef): ChapterBeatRef => ({ slotIdx: ref.slot, stackIdx: ref.stack });

function retagBeat(state: State, ref: StackRef, chapter: string): BoardChange {
  const { board } = state;
  const old = stackedCardChapter(board, ref.slot, ref.stack);
  let beatOrder = board.chapterBeatOrder;
  if (old !== null && Object.hasOwn(beatOrder, old)) beatOrder = withEntry(beatOrder, old, beatOrder[old].filter((r) => !sameRef(r, ref)));
  const target = chapterBeats(board, itemOf(state, chapter)!);
  beatOrder = withEntry(beatOrder, chapter, [...target.map(beatRef), beatRef(ref)]);
  return { board: { ...withStackTag(state, ref, chapter), chapterBeatOrder: beatOrder } };
}

function reorderBeat(state: State, item: ChapterItem, ref: StackRef, target: StackRef, after: boolean): BoardChange {
  if (ref.slot === target.slot && ref.stack === target.stack) return null;
  const beats = chapterBeats(state.board, item);
  const order = beats.filter((b) => !(b.slot === ref.slot && b.stack === ref.stack));
  const at = order.findIndex((b) => b.slot === target.slot && b.stack === target.stack);
  if (at < 0) return null;
  order.splice(at + (after ? 1 : 0), 0, ref);
  if (order.every((b, i) => b.slot === beats[i].slot && b.stack === beats[i].stack)) return null;
  return { board: { ...state.board, chapterBeatOrder: { ...state.board.chapterBeatOrder, [item.name]: order.map(beatRef) } } };
}

function withStackTag(state: State, ref: StackRef, chapter: string) {
  const cell = [...(state.board.stackChapterTags[ref.slot] ?? [])];
  cell[ref.stack] = chapter;
  return withSlotValues(state.board, ref.slot, { stackChapterTags: cell });
}

/** A stacked card from a stack on the board dropped onto a scene: it joins the scene's stack, without its old tag. */
function moveStackedOnto(state: State, ref: StackRef, slot: number, chapter: string): BoardChange {
  const moved = moveCard(state, ref.slot, ref.stack, slot);
  if (moved === null) return null;
  const next = merged(state, moved);
  return next.board.slotChapterTags[slot] ? moved : { ...moved, ...setChapterTag(next, slot, chapter) };
}

/**
 * The change with every chapter the writer did not move kept in its zone:
 * boundaries follow the chapters they stood before, and a chapter whose zone
 * still changed (its first scene left, say) is mapped to its old zone.
 */
function settled(before: State, change: BoardChange): BoardChange {
  if (change === null) return null;
  const after = merged(before, change);
  const beforeNames = allChapterNames(before.board);
  const afterNames = allChapterNames(after.board);
  const placed = new Set(
    afterNames.filter((name) => ownEntry(after.records.chapterActMap, name) !== ownEntry(before.records.chapterActMap, name)),
  );
  const boundaries = followBoundaries(before.board.actZoneBoundaries, beforeNames, afterNames, placed);
  const withBoundaries = { ...after, board: { ...after.board, actZoneBoundaries: boundaries } };
  const oldZones = zonesOf(before);
  const newZones = zonesOf(withBoundaries);
  let chapterActMap = after.records.chapterActMap;
  for (const [name, zone] of newZones) {
    const old = oldZones.get(name);
    if (old !== undefined && old !== zone && !placed.has(name)) chapterActMap = { ...chapterActMap, [name]: old };
  }
  return { ...change, board: withBoundaries.board, records: { ...after.records, chapterActMap } };
}
