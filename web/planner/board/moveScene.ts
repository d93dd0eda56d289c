// Moving a scene to another board of the project: the scene and its stack are
// inserted into the target board's "Orphan Scenes" track (stored record), the
// arc items and sticky notes that point at it go with it, and its slot on the
// active board is cleared.

import { belongsToBoard, type ArcItem, type ArcKind } from "../arcs/arcRecords";
import type { Board } from "../model/boardRecord";
import { boardRecordFromState, boardStateFromRecord, slotFields, stackFields, type BoardState, type BoardStateField } from "../model/boardSchema";
import { blankSceneCardId, newCardUid, type PlacedCard } from "../model/cardIdentity";
import type { PlannerState } from "../model/plannerStore";
import { emptyProjectRecords, type ProjectRecords } from "../model/projectRecords";
import type { StickyNote } from "../tools/stickyNotes";
import { readAnchors, writeAnchors } from "./arcAnchors";
import { slotValue, stackCell } from "./boardValues";
import { applySlotMap, insertionMap, type SlotValues } from "./indexMap";
import { clearSlot, type BoardChange } from "./slotOperations";
import { isOrphanScenesTrack, trackSpans } from "./tracks";

export const orphanScenesTitle = "Orphan Scenes";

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

/** Items of the active board anchored at k become copies for the target, anchored only at the new slot. */
function movedArcRecords(records: ProjectRecords, activeId: string | null, targetId: string, k: number, at: number, now: number): ProjectRecords {
  let next = records;
  for (const [list, kind, prefix] of kinds) {
    const items = records[list] as unknown as readonly ArcItem[];
    const moved = items.map((item) => {
      if (!belongsToBoard(item, activeId)) return item;
      if (!anchoredAt(kind, item, k)) return item;
      const anchors = readAnchors(kind, item);
      const copy = writeAnchors(kind, { ...item, id: newId(prefix, now), plannerIds: [targetId] }, {
        start: anchors.start === k ? at : null,
        startStack: null,
        startUid: null,
        steps: anchors.steps.includes(k) ? [at] : [],
        stepStacks: [],
        stepUids: [],
        end: anchors.end === k ? at : null,
        endStack: null,
        endUid: null,
      });
      const note = item.arcNotes?.[String(k)];
      const { arcNotes: _notes, ...rest } = copy;
      return (note ? { ...rest, arcNotes: { [String(at)]: note } } : rest) as ArcItem;
    });
    if (moved.some((item, n) => item !== items[n])) next = { ...next, [list]: moved };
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
 * board `targetId`, or null when there is no such other board or no slot k.
 * The planners list in the change holds the target's new record.
 */
export function moveSceneToBoard(state: PlannerState, k: number, targetId: string, now = Date.now()): BoardChange {
  const target = state.planners.find((b) => b.id === targetId);
  if (!target || targetId === state.activeId || k < 0 || k >= state.board.slots.length) return null;
  const targetState = boardStateFromRecord(target);
  const { at, titled } = insertionPlace(targetState);
  const inserted = applySlotMap(
    { activeId: targetId, board: targetState, records: emptyProjectRecords(), collapsedTracks: [], templateStartSlot: null },
    insertionMap(targetState.slots.length, at),
    new Map([[at, movedValues(state.board, k, titled)]]),
  ).board;
  const withNotes: BoardState = {
    ...inserted,
    stickyNotes: [...inserted.stickyNotes, ...movedStickyNotes(state.board, k, at, now)] as BoardState["stickyNotes"],
  };
  const planners: Board[] = state.planners.map((b) => (b.id === targetId ? boardRecordFromState(target, withNotes) : b));
  const records = movedArcRecords(state.records, state.activeId, targetId, k, at, now);
  const cleared = clearSlot({ ...state, records }, k);
  return { ...cleared, planners, records: cleared?.records ?? records };
}
