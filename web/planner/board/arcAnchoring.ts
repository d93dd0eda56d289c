// Keeping arc records and sticky notes on their cards. Stored records know
// their cards by position (slot and stack position); while the page runs they
// also carry the uid of each card. The bind rule fills in uids from
// positions, the follow rule moves positions to wherever the uid's card now
// is, so anchors survive any reordering in a run and any reload.

import {
  belongsToBoard,
  type ArcItem,
  type ArcKind,
  type ArcLists,
  type KnowledgeItem,
  type PlantPayoff,
  type StoryQuestion,
} from "../records/arcRecords";
import type { BoardState } from "../records/boardSchema";
import type { StickyNote } from "../records/stickyNotes";
import { readAnchors, slotOrNull, uidOrNull, writeAnchors, type Anchors } from "../records/arcAnchors";
import { cardUidToPos, uidAtPos, type CardPos, type CardUidMap } from "../store/cardUids";

// The field names and lists are also what the index map rewrites.
export { anchorFields } from "../records/arcAnchors";
export { arcListOf } from "../records/arcRecords";

const sameList = <T>(a: readonly T[], b: readonly T[]) => a.length === b.length && a.every((x, i) => x === b[i]);

/** Stack lists compared with missing entries read as null. */
function sameStacks(a: readonly (number | null)[], b: readonly (number | null)[], length: number): boolean {
  for (let n = 0; n < length; n++) if ((a[n] ?? null) !== (b[n] ?? null)) return false;
  return true;
}

function sameAnchors(a: Anchors, b: Anchors): boolean {
  return (
    a.start === b.start &&
    a.startStack === b.startStack &&
    a.startUid === b.startUid &&
    sameList(a.steps, b.steps) &&
    sameStacks(a.stepStacks, b.stepStacks, a.steps.length) &&
    sameList(a.stepUids, b.stepUids) &&
    a.end === b.end &&
    a.endStack === b.endStack &&
    a.endUid === b.endUid
  );
}

/** What the rules see of the board: where each uid is, the uid at a place, and whether the cards were just loaded. */
export interface AnchorContext {
  map: CardUidMap;
  uidAt: (slot: number | null, stack: number | null) => string | undefined;
  /**
   * The board's cards were just given fresh uids (a load or a board switch),
   * so every stored uid is stale and is replaced by the card now at the
   * stored place. At other times a uid whose card is gone is kept: the card
   * was removed or moved away, and its neighbour must not take its anchors.
   */
  afterLoad: boolean;
}

function resolve(context: AnchorContext, uid: string | null, slot: number | null, stack: number | null): string | null {
  if (uid !== null && context.map.has(uid)) return uid;
  if (uid === null || context.afterLoad) return context.uidAt(slot, stack) ?? uid;
  return uid;
}

/** The bind rule for one item. */
function bindAnchors(anchors: Anchors, context: AnchorContext): Anchors {
  const { steps, stepStacks } = anchors;
  const boundSteps = steps.map((slot, n) => resolve(context, anchors.stepUids[n] ?? null, slot, stepStacks[n] ?? null));
  // After a load every stored uid is stale and the stored steps are the truth.
  const departed = context.afterLoad ? [] : anchors.stepUids.slice(steps.length);
  return {
    ...anchors,
    startUid: resolve(context, anchors.startUid, anchors.start, anchors.startStack),
    stepUids: [...boundSteps, ...departed],
    endUid: resolve(context, anchors.endUid, anchors.end, anchors.endStack),
  };
}

/**
 * The follow rule for one item: each anchor whose uid names a card on the
 * board takes that card's place, stack position included. A middle step
 * takes its card's place, keeps its own when it has no uid, and is left out
 * when its card is gone; the departed uid moves behind the steps.
 */
export function followAnchors(anchors: Anchors, map: CardUidMap): Anchors {
  const next = { ...anchors };
  const start = anchors.startUid !== null ? map.get(anchors.startUid) : undefined;
  if (start) {
    next.start = start.slotIdx;
    next.startStack = start.stackIdx;
  }
  const end = anchors.endUid !== null ? map.get(anchors.endUid) : undefined;
  if (end) {
    next.end = end.slotIdx;
    next.endStack = end.stackIdx;
  }
  if (anchors.stepUids.length > 0) {
    const places: CardPos[] = [];
    const standing: (string | null)[] = [];
    const departed: string[] = [];
    const count = Math.max(anchors.steps.length, anchors.stepUids.length);
    for (let n = 0; n < count; n++) {
      const uid = anchors.stepUids[n] ?? null;
      const pos = uid !== null ? map.get(uid) : undefined;
      if (pos) {
        places.push(pos);
        standing.push(uid);
      } else if (uid !== null) {
        departed.push(uid);
      } else if (n < anchors.steps.length) {
        places.push({ slotIdx: anchors.steps[n], stackIdx: anchors.stepStacks[n] ?? null });
        standing.push(null);
      }
    }
    next.steps = places.map((p) => p.slotIdx);
    next.stepStacks = places.map((p) => p.stackIdx);
    next.stepUids = [...standing, ...departed];
  }
  return next;
}

function passItem<T extends ArcItem>(kind: ArcKind, item: T, context: AnchorContext): T {
  const before = readAnchors(kind, item);
  const after = followAnchors(bindAnchors(before, context), context.map);
  return sameAnchors(before, after) ? item : writeAnchors(kind, item, after);
}

function passNote(note: StickyNote, context: AnchorContext): StickyNote {
  const slot = slotOrNull(note.slotIndex);
  if (slot === null) return note;
  const stack = slotOrNull(note.stackPos);
  const uid = resolve(context, uidOrNull(note.cardUid), slot, stack);
  const pos = uid !== null ? context.map.get(uid) : undefined;
  const next = { slotIndex: pos?.slotIdx ?? slot, stackPos: pos ? pos.stackIdx : stack, cardUid: uid };
  const unchanged = next.slotIndex === slot && next.stackPos === stack && next.cardUid === uidOrNull(note.cardUid);
  return unchanged ? note : { ...note, ...next };
}

/** A list with each element passed; the same list when no element changed. */
function mapKeeping<T>(list: readonly T[], pass: (element: T) => T): readonly T[] {
  let changed = false;
  const next = list.map((element) => {
    const passed = pass(element);
    if (passed !== element) changed = true;
    return passed;
  });
  return changed ? next : list;
}

export interface AnchoredRecords extends ArcLists {
  stickyNotes: readonly StickyNote[];
}

/**
 * Bind, then follow, over the records of the active board. Items of other
 * boards are left alone: their positions name another board's slots. The
 * board's sticky notes all belong to it. Unchanged lists keep their identity.
 */
export function anchorRecords<R extends AnchoredRecords>(records: R, activeBoardId: string | null, context: AnchorContext): R {
  const pass = <T extends ArcItem>(kind: ArcKind) => (item: T) =>
    belongsToBoard(item, activeBoardId) ? passItem(kind, item, context) : item;
  const next = {
    storyQuestions: mapKeeping(records.storyQuestions, pass<StoryQuestion>("sq")),
    plantPayoffs: mapKeeping(records.plantPayoffs, pass<PlantPayoff>("pp")),
    knowledgeItems: mapKeeping(records.knowledgeItems, pass<KnowledgeItem>("kn")),
    stickyNotes: mapKeeping(records.stickyNotes, (note) => passNote(note, context)),
  };
  const changed = (Object.keys(next) as (keyof AnchoredRecords)[]).some((key) => next[key] !== records[key]);
  return changed ? { ...records, ...next } : records;
}

export function anchorContext(state: Pick<BoardState, "slots" | "stackSlots">, afterLoad: boolean): AnchorContext {
  // Made at the first item that asks: a long board without arc items or sticky notes never needs it.
  let map: CardUidMap | null = null;
  return {
    get map() {
      return (map ??= cardUidToPos(state));
    },
    uidAt: (slot, stack) => uidAtPos(state, slot, stack),
    afterLoad,
  };
}
