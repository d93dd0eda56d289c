// The board as the writer's story. The board keeps editing room the story does
// not hold: the empty slot the spare-slot rule adds at the end of a full track
// so there is always a place to drop a card, and on a board without track
// titles the empty places after its last scene. Saving, exports, the Story
// Bible, compile and the counts on screen all read the story through this one
// rule, so a project opened and saved unchanged writes the slots it was
// opened with, and a count never includes a slot the writer did not make.

import { belongsToBoard, type ArcItem, type ArcKind } from "../records/arcRecords";
import { linkedSlots } from "./entrySceneRefs";
import type { Board } from "../records/boardRecord";
import {
  boardRecordFromState,
  boardStateFromRecord,
  slotFields,
  slotFill,
  stackFields,
  type BoardState,
} from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import { projectRecordNames, projectRecordSchema, type ProjectRecords } from "../records/projectRecords";
import { arcListOf } from "./arcAnchoring";
import { readAnchors } from "../records/arcAnchors";
import { applySlotMap, moveSlotArrays, remapArcItem, remapBoardValues, remapSceneRefRecords, slotMap } from "./indexMap";
import type { IndexMap } from "../records/boardIndexes";
import { trackSpans } from "./tracks";

type Json = { readonly [key: string]: unknown };

/** Slot i holds nothing: every per-slot field has its fill and there is no stack. */
export function isBlankSlot(board: BoardState, i: number): boolean {
  for (const field of slotFields) {
    const value = (board[field] as readonly unknown[])[i];
    if (value !== undefined && value !== slotFill(field)) return false;
  }
  return stackFields.every((field) => {
    const cell = (board[field] as readonly unknown[])[i];
    return cell === undefined || cell === null;
  });
}

const kindOfList = new Map(Object.entries(arcListOf).map(([kind, list]) => [list as string, kind as ArcKind]));

/**
 * The slots something names by index: act markers, chapter orders, sticky
 * notes, the arc records and the entry links of the board. A slot that is
 * named is part of the story even when it is empty, so nothing that points at
 * it is lost.
 */
function namedSlots(board: BoardState, records: ProjectRecords, boardId: string | null, active: boolean): Set<number> {
  const named = new Set<number>(board.actMarkers);
  for (const list of Object.values(board.chapterSlotOrder)) for (const i of list) named.add(i);
  for (const list of Object.values(board.chapterBeatOrder)) for (const ref of list) named.add(ref.slotIdx);
  for (const note of board.stickyNotes) if (Number.isInteger(note.slotIndex)) named.add(note.slotIndex as number);
  for (const name of projectRecordNames) {
    const kind = kindOfList.get(name);
    if (kind === undefined) continue;
    for (const item of records[name] as readonly Json[]) {
      if (!belongsToBoard(item, boardId)) continue;
      const anchors = readAnchors(kind, item as unknown as ArcItem);
      for (const i of [anchors.start, anchors.end, ...anchors.steps]) if (i !== null) named.add(i);
      if (item.arcNotes && typeof item.arcNotes === "object") for (const key of Object.keys(item.arcNotes)) named.add(Number(key));
    }
  }
  for (const i of linkedSlots(records, { boardId, unnamed: active })) named.add(i);
  return named;
}

/**
 * The slots of the board that are editing room, ascending: on a board with
 * track titles the last slot of each track whose other slots all hold a card,
 * when it is blank; on a board without titles every blank slot after the last
 * one that holds anything. A slot something names is never editing room.
 */
export function editingRoom(board: BoardState, named: ReadonlySet<number> = new Set()): number[] {
  const length = board.slots.length;
  const free = (i: number) => isBlankSlot(board, i) && !named.has(i);
  if (!board.chapterTitles.some((title) => title !== null && title !== undefined)) {
    let end = length;
    while (end > 0 && free(end - 1)) end--;
    return Array.from({ length: length - end }, (_, n) => end + n);
  }
  const room: number[] = [];
  for (const { slotIndices } of trackSpans(board.chapterTitles, length)) {
    const last = slotIndices[slotIndices.length - 1];
    const othersHoldCards = slotIndices.slice(0, -1).every((i) => board.slots[i] !== null);
    if (othersHoldCards && free(last)) room.push(last);
  }
  return room;
}

/** The map that takes the given slots out of a board of `length` slots. */
function withoutSlotsMap(length: number, removed: readonly number[]): IndexMap {
  const gone = new Set(removed);
  let before = 0;
  const to = Array.from({ length }, (_, i) => (gone.has(i) ? (before++, null) : i - before));
  return slotMap(to, length - gone.size);
}

const rooms = new WeakMap<BoardState, WeakMap<ProjectRecords, number[]>>();

/** The editing room of the open project's active board. */
function activeEditingRoom(state: Pick<PlannerState, "board" | "records" | "activeId">): number[] {
  let byRecords = rooms.get(state.board);
  if (!byRecords) rooms.set(state.board, (byRecords = new WeakMap()));
  let room = byRecords.get(state.records);
  if (!room) {
    room = editingRoom(state.board, namedSlots(state.board, state.records, state.activeId, true));
    byRecords.set(state.records, room);
  }
  return room;
}

/** The number of story slots among the given slots of the active board. */
export function storySlotCount(state: Pick<PlannerState, "board" | "records" | "activeId">, slots: readonly number[]): number {
  const room = new Set(activeEditingRoom(state));
  return slots.filter((i) => !room.has(i)).length;
}

/** Arc records another board names by its id: only those are carried with its slots. */
function remapArcsOfBoard(records: ProjectRecords, boardId: string, map: IndexMap): ProjectRecords {
  let next = records;
  for (const name of projectRecordNames) {
    const kind = kindOfList.get(name);
    if (kind === undefined || projectRecordSchema[name].indexes !== "arcAnchors") continue;
    const list = next[name] as readonly Json[];
    const named = (item: Json) => Array.isArray(item.plannerIds) && item.plannerIds.includes(boardId);
    const mapped = list.map((item) => (named(item) ? remapArcItem(kind, item, map) : item));
    if (mapped.some((item, i) => item !== list[i])) next = { ...next, [name]: mapped };
  }
  return next;
}

/** A stored board without its editing room, as a record and as board state, with the records that name its slots. */
function storyRecord(record: Board, records: ProjectRecords): { record: Board; board: BoardState; records: ProjectRecords } {
  const board = boardStateFromRecord(record);
  const room = editingRoom(board, namedSlots(board, records, record.id, false));
  if (room.length === 0) return { record, board, records };
  const map = withoutSlotsMap(board.slots.length, room);
  const story = moveSlotArrays(remapBoardValues(board, map), map);
  const rebuilt = boardRecordFromState(record, story) as unknown as Record<string, unknown>;
  const given = record as unknown as Record<string, unknown>;
  // The fields the record had, so the stored board keeps its own shape.
  const kept = Object.fromEntries(Object.entries(rebuilt).filter(([field]) => field === "slotIds" || given[field] !== undefined));
  // Links stored without a board follow the board being edited, not this one.
  const carried = remapSceneRefRecords(remapArcsOfBoard(records, record.id, map), map, { boardId: record.id, unnamed: false });
  return { record: kept as unknown as Board, board: story, records: carried };
}

/**
 * The open project as the writer's story: every board without its editing
 * room, with every value that names their slots carried along.
 */
export function storyOf(state: PlannerState): PlannerState {
  let next = state;
  const room = activeEditingRoom(state);
  if (room.length > 0) next = { ...next, ...applySlotMap(next, withoutSlotsMap(state.board.slots.length, room)) };
  let records = next.records;
  const planners = state.planners.map((record) => {
    if (record.id === state.activeId) return record;
    const story = storyRecord(record, records);
    records = story.records;
    return story.record;
  });
  if (next === state && planners.every((record, i) => record === state.planners[i])) return state;
  return { ...next, planners, records };
}

/** The story of one stored board, for exports of boards that are not shown. */
export function storyBoardState(record: Board, records: ProjectRecords): BoardState {
  return storyRecord(record, records).board;
}
