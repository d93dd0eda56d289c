// Undo of board edits: the last ten states of the active board, restored
// newest first (the page binds Cmd/Ctrl+Z to it). A snapshot holds the whole
// board state, the collapsed tracks, the template start slot and the project
// records that name slots by index, so undoing an insert, delete or move
// puts every photo, synopsis, date, marker and arc anchor back on its own
// scene. The board state is immutable, so a snapshot is a set of references.
//
// A project-wide edit (start fresh, a scene sent to another board) also keeps
// every board, the active id, the track order and every record, and its step
// survives the change of the active board that the edit or its undo makes.

import type { Board } from "../records/boardRecord";
import type { BoardState, BoardStateField } from "../records/boardSchema";
import { boardsForSave } from "./persistence";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import { projectRecordNames, projectRecordSchema, type ProjectRecordName, type ProjectRecords } from "../records/projectRecords";

const undoLimit = 10;

/** Board values that no board edit changes and undo leaves as they are now (text typed since, counts, settings). */
const keptOnUndo: readonly BoardStateField[] = [
  "plannerNotes",
  "wordHistory",
  "targetWordCount",
  "targetDeadline",
  "compileMeta",
  "writingStyle",
];

// The act map goes back with the board, since board edits (a chapter moved to another act) write it.
const undoneRecordNames: readonly ProjectRecordName[] = [
  ...projectRecordNames.filter((name) => projectRecordSchema[name].indexes !== undefined),
  "chapterActMap",
];

/** What a project-wide edit may change beyond the active board. */
interface ProjectSnapshot {
  /** Every board, the active one as its page state stood. */
  planners: readonly Board[];
  activeId: string | null;
  activeTrackIdx: number | null;
  trackOrder: readonly string[];
  records: ProjectRecords;
}

interface UndoSnapshot {
  board: BoardState;
  collapsedTracks: readonly number[];
  templateStartSlot: number | null;
  records: Partial<ProjectRecords>;
  project?: ProjectSnapshot;
}

function undoSnapshotOf(state: PlannerState): UndoSnapshot {
  return {
    board: state.board,
    collapsedTracks: state.collapsedTracks,
    templateStartSlot: state.templateStartSlot,
    records: Object.fromEntries(undoneRecordNames.map((name) => [name, state.records[name]])),
  };
}

function projectUndoSnapshotOf(state: PlannerState): UndoSnapshot {
  return {
    ...undoSnapshotOf(state),
    project: {
      planners: boardsForSave(state),
      activeId: state.activeId,
      activeTrackIdx: state.activeTrackIdx,
      trackOrder: state.trackOrder,
      records: state.records,
    },
  };
}

/** The page-state change that puts a snapshot back. */
function restoreUndoSnapshot(state: PlannerState, snapshot: UndoSnapshot): Partial<PlannerState> {
  if (snapshot.project) {
    // The whole project as it was: nothing typed since on this board is kept, as the board itself may be gone.
    return {
      ...snapshot.project,
      board: snapshot.board,
      collapsedTracks: snapshot.collapsedTracks,
      templateStartSlot: snapshot.templateStartSlot,
    };
  }
  const board: Record<string, unknown> = { ...snapshot.board };
  for (const field of keptOnUndo) board[field] = state.board[field];
  return {
    board: board as unknown as BoardState,
    collapsedTracks: snapshot.collapsedTracks,
    templateStartSlot: snapshot.templateStartSlot,
    records: { ...state.records, ...snapshot.records },
  };
}

const stacks = new WeakMap<PlannerStoreHandle, UndoSnapshot[]>();
/** Boards whose becoming active keeps the stack: the one a project-wide edit or its undo shows next. */
const keptAcross = new WeakMap<PlannerStoreHandle, Set<string>>();

function keepAcross(store: PlannerStoreHandle, boardId: string | null): void {
  if (boardId === null) return;
  const ids = keptAcross.get(store) ?? new Set<string>();
  ids.add(boardId);
  keptAcross.set(store, ids);
}

function stackOf(store: PlannerStoreHandle): UndoSnapshot[] {
  let stack = stacks.get(store);
  if (!stack) {
    stack = [];
    stacks.set(store, stack);
  }
  return stack;
}

/** Pushes the current state; every board edit calls it before it changes anything. */
export function pushUndo(store: PlannerStoreHandle): void {
  push(store, undoSnapshotOf(store.get()));
}

function push(store: PlannerStoreHandle, snapshot: UndoSnapshot): void {
  const stack = stackOf(store);
  stack.push(snapshot);
  if (stack.length > undoLimit) stack.splice(0, stack.length - undoLimit);
}

/**
 * Pushes the whole project before a project-wide edit; `nextActiveId` is the
 * board the edit shows, whose becoming active keeps the stack.
 */
export function pushProjectUndo(store: PlannerStoreHandle, nextActiveId: string | null = null): void {
  push(store, projectUndoSnapshotOf(store.get()));
  keepAcross(store, nextActiveId);
}

export function undoDepth(store: PlannerStoreHandle): number {
  return stackOf(store).length;
}

/** @public The drop benchmark clears the undo stack between runs. */
export function clearUndo(store: PlannerStoreHandle): void {
  stackOf(store).length = 0;
  keptAcross.delete(store);
}

/** Restores the newest snapshot; false when there is none. */
export function undo(store: PlannerStoreHandle): boolean {
  const snapshot = stackOf(store).pop();
  if (!snapshot) return false;
  if (snapshot.project && snapshot.project.activeId !== store.get().activeId) keepAcross(store, snapshot.project.activeId);
  store.set((state) => restoreUndoSnapshot(state, snapshot));
  return true;
}

export function isUndoKey(event: KeyboardEvent): boolean {
  return (event.metaKey || event.ctrlKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === "z";
}

const holds = new WeakMap<PlannerStoreHandle, number>();

/** While an overlay with its own undo is open, the board's undo key does nothing; gives the release. */
export function holdBoardUndo(store: PlannerStoreHandle): () => void {
  holds.set(store, (holds.get(store) ?? 0) + 1);
  let released = false;
  return () => {
    if (released) return;
    released = true;
    holds.set(store, (holds.get(store) ?? 1) - 1);
  };
}

/** Whether an overlay with its own undo holds the board's undo key now. */
export function boardUndoHeld(store: PlannerStoreHandle): boolean {
  return (holds.get(store) ?? 0) > 0;
}

/**
 * Keeps the undo stack to the board shown: clears it whenever another board
 * becomes active or a project is loaded, created or closed. The returned
 * function stops it.
 */
export function startUndoStack(store: PlannerStoreHandle): () => void {
  return store.subscribe((next, previous) => {
    let switched = next.activeId !== previous.activeId;
    const kept = keptAcross.get(store);
    if (switched && next.activeId !== null && kept?.delete(next.activeId)) switched = false;
    if (
      switched ||
      next.projectKey !== previous.projectKey ||
      next.loaded !== previous.loaded ||
      next.startScreen !== previous.startScreen
    ) {
      clearUndo(store);
    }
  });
}
