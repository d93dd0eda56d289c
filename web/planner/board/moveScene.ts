// Moving a scene to another board of the project: the scene and its stack are
// inserted into the target board's "Orphan Scenes" track (stored record, with
// everything on it that names slots shifted), the active board's arc items
// anchored at the scene gain copies for the target, its sticky notes are
// copied along, and its slot on the active board is cleared.

import { belongsToBoard, type ArcItem, type ArcKind } from "../records/arcRecords";
import type { Board } from "../records/boardRecord";
import { boardRecordFromState, boardStateFromRecord, slotFields, stackFields, type BoardState, type BoardStateField } from "../records/boardSchema";
import { blankSceneCardId, newCardUid, type PlacedCard } from "../records/cardIdentity";
import type { PlannerState } from "../store/plannerStore";
import { orphanScenesTitle } from "../records/boardIndexes";
import { emptyProjectRecords, type ProjectRecords } from "../records/projectRecords";
import type { StickyNote } from "../records/stickyNotes";
import { readAnchors, writeAnchors } from "../records/arcAnchors";
import { slotValue, stackCell } from "./boardValues";
import { applySlotMap, insertionMap, remapArcItem, type SlotValues } from "./indexMap";
import type { IndexMap } from "../records/boardIndexes";
import { clearSlot, type BoardChange } from "./slotOperations";
import { isOrphanScenesTrack, trackSpans } from "./tracks";

/** Values that belong to the board the scene leaves: they start empty on the target. */
const leftBehind: ReadonlySet<BoardStateField> = new Set<BoardStateField>([
  "beatDescs",
  "slotCharMotivations",
  "slotChapterTags",
  "slotActTags",
  "slotDates",
  "slotSwt",
  "chapterTitles",
  "stackChapterTags",
  "stackActTags",
  "stackChapterExclude",
]);

const randomPart = () => Math.random().toString(36).slice(2, 10).padEnd(4, "0");
const newId = (prefix: string, now: number) => `${prefix}-${now}-${randomPart()}`;

/** Where the scene goes on the target: after its "Orphan Scenes" track, or at the end as a new one. */
function insertionPlace(target: BoardState): { at: number; titled: boolean } {
  const length = target.slots.length;
  const orphan = trackSpans(target.chapterTitles, length).find(isOrphanScenesTrack);
  if (!orphan || orphan.slotIndices.length === 0) return { at: length, titled: true };
  return { at: orphan.slotIndices[orphan.slotIndices.length - 1] + 1, titled: false };
}

/** The scene's values as the target's new slot holds them. */
function movedValues(board: BoardState, k: number, titled: boolean): SlotValues {
  const values: SlotValues = {};
  for (const field of [...slotFields, ...stackFields]) {
    if (leftBehind.has(field)) continue;
    values[field] = stackFields.includes(field) ? stackCell(board, field, k) : slotValue(board, field, k);
  }
  const card = board.slots[k];
  values.slots = { id: card?.id ?? blankSceneCardId, uid: newCardUid() } satisfies PlacedCard;
  const stack = board.stackSlots[k] ?? null;
  values.stackSlots = stack ? stack.map((c) => (c ? { id: c.id, uid: newCardUid() } : null)) : null;
  for (const field of stackFields) {
    if (leftBehind.has(field) && field !== "stackSlots") values[field] = stack ? stack.map(() => null) : null;
  }
  values.chapterTitles = titled ? orphanScenesTitle : null;
  return values;
}

const kinds: readonly [keyof Pick<ProjectRecords, "storyQuestions" | "plantPayoffs" | "knowledgeItems">, ArcKind, string][] = [
  ["storyQuestions", "sq", "sq"],
  ["plantPayoffs", "pp", "pp"],
  ["knowledgeItems", "kn", "kn"],
];

function anchoredAt(kind: ArcKind, item: ArcItem, k: number): boolean {
  const anchors = readAnchors(kind, item);
  return anchors.start === k || anchors.end === k || anchors.steps.includes(k);
}

/** What moving slot k takes along and leaves behind, as the move's question lists it. */
export function sceneTransfer(state: Pick<PlannerState, "board" | "records" | "activeId">, k: number) {
  const { board, records, activeId } = state;
  const count = (list: readonly ArcItem[], kind: ArcKind) =>
    list.filter((item) => belongsToBoard(item, activeId) && anchoredAt(kind, item, k)).length;
  return {
    title: board.slotTitles[k] ?? null,
    stackedCards: board.stackSlots[k]?.filter((card) => card !== null).length ?? 0,
    photo: board.slotPhotos[k] != null,
    date: board.slotDateValues[k] ?? null,
    questions: count(records.storyQuestions as unknown as ArcItem[], "sq"),
    plants: count(records.plantPayoffs as unknown as ArcItem[], "pp"),
    stickyNotes: (board.stickyNotes as unknown as StickyNote[]).filter((note) => note.slotIndex === k).length,
    chapter: board.slotChapterTags[k] ?? null,
    act: board.slotActTags[k] ?? null,
  };
}

export type SceneTransfer = ReturnType<typeof sceneTransfer>;

/** The target's own items (named by id, not the active board's) follow the insertion there. */
function shiftTargetItems(records: ProjectRecords, activeId: string | null, targetId: string, map: IndexMap): ProjectRecords {
  let next = records;
  for (const [list, kind] of kinds) {
    const items = records[list] as unknown as readonly ArcItem[];
    const onTarget = (item: ArcItem) =>
      Array.isArray(item.plannerIds) && item.plannerIds.includes(targetId) && !belongsToBoard(item, activeId);
    const shifted = items.map((item) => (onTarget(item) ? (remapArcItem(kind, item as never, map) as unknown as ArcItem) : item));
    if (shifted.some((item, n) => item !== items[n])) next = { ...next, [list]: shifted };
  }
  return next;
}

/**
 * Every item of the active board anchored at k gains a copy for the target,
 * anchored only at the new slot (a stacked card's anchor keeps its stack
 * position); the original stays, and clearing the slot drops its anchor at k.
 */
function copiedArcRecords(records: ProjectRecords, activeId: string | null, targetId: string, k: number, at: number, now: number): ProjectRecords {
  let next = records;
  for (const [list, kind, prefix] of kinds) {
    const items = records[list] as unknown as readonly ArcItem[];
    const copies: ArcItem[] = [];
    for (const item of items) {
      if (!belongsToBoard(item, activeId) || !anchoredAt(kind, item, k)) continue;
      const anchors = readAnchors(kind, item);
      const steps = anchors.steps.flatMap((slot, n) => (slot === k ? [n] : []));
      const copy = writeAnchors(kind, { ...item, id: newId(prefix, now), plannerIds: [targetId] }, {
        start: anchors.start === k ? at : null,
        startStack: anchors.start === k ? anchors.startStack : null,
        startUid: null,
        steps: steps.map(() => at),
        stepStacks: steps.map((n) => anchors.stepStacks[n] ?? null),
        stepUids: [],
        end: anchors.end === k ? at : null,
        endStack: anchors.end === k ? anchors.endStack : null,
        endUid: null,
      });
      const note = item.arcNotes?.[String(k)];
      const { arcNotes: _notes, ...rest } = copy;
      copies.push((note ? { ...rest, arcNotes: { [String(at)]: note } } : rest) as ArcItem);
    }
    if (copies.length > 0) next = { ...next, [list]: [...items, ...copies] };
  }
  return next;
}

function movedStickyNotes(board: BoardState, k: number, at: number, now: number): StickyNote[] {
  return (board.stickyNotes as unknown as StickyNote[])
    .filter((note) => note.slotIndex === k)
    .map((note) => ({ ...note, id: newId("sn", now), slotIndex: at, cardUid: null }));
}

/**
 * `moveSceneToBoard`: the change that moves slot k of the active board to the
 * board `targetId`, or null when there is no such other board or no slot k,
 * or when `cardUid` is given and slot k no longer holds that card. The
 * planners list in the change holds the target's new record, whose notes and
 * photos the autosave writes to the target's working files.
 */
export function moveSceneToBoard(state: PlannerState, k: number, targetId: string, cardUid?: string | null, now = Date.now()): BoardChange {
  const target = state.planners.find((b) => b.id === targetId);
  if (!target || targetId === state.activeId || k < 0 || k >= state.board.slots.length) return null;
  if (cardUid !== undefined && (state.board.slots[k]?.uid ?? null) !== cardUid) return null;
  const targetState = boardStateFromRecord(target);
  const { at, titled } = insertionPlace(targetState);
  const map = insertionMap(targetState.slots.length, at);
  const inserted = applySlotMap(
    { activeId: targetId, board: targetState, records: emptyProjectRecords(), collapsedTracks: [], templateStartSlot: null },
    map,
    new Map([[at, movedValues(state.board, k, titled)]]),
  ).board;
  const withNotes: BoardState = {
    ...inserted,
    stickyNotes: [...inserted.stickyNotes, ...movedStickyNotes(state.board, k, at, now)] as BoardState["stickyNotes"],
  };
  const planners: Board[] = state.planners.map((b) => (b.id === targetId ? boardRecordFromState(target, withNotes) : b));
  const shifted = shiftTargetItems(state.records, state.activeId, targetId, map);
  const records = copiedArcRecords(shifted, state.activeId, targetId, k, at, now);
  const cleared = clearSlot({ ...state, records }, k);
  return { ...cleared, planners, records: cleared?.records ?? records };
}
