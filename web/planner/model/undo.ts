// Undo of board edits: the last ten states of the active board, restored
// newest first with Cmd/Ctrl+Z. A snapshot holds the whole board state, the
// collapsed tracks, the template start slot and the project records that
// name slots by index, so undoing an insert, delete or move puts every
// photo, synopsis, date, marker and arc anchor back on its own scene. The
// board state is immutable, so a snapshot is a set of references.

import type { BoardState, BoardStateField } from "./boardSchema";
import type { PlannerState, PlannerStoreHandle } from "./plannerStore";
import { projectRecordNames, projectRecordSchema, type ProjectRecordName, type ProjectRecords } from "./projectRecords";

export const undoLimit = 10;

/** Board values that no board edit changes and undo leaves as they are now (text typed since, counts, settings). */
const keptOnUndo: readonly BoardStateField[] = [
  "plannerNotes",
  "wordHistory",
  "targetWordCount",
  "targetDeadline",
  "compileMeta",
  "writingStyle",
];

const indexedRecordNames: readonly ProjectRecordName[] = projectRecordNames.filter(
  (name) => projectRecordSchema[name].indexes !== undefined,
);

export interface UndoSnapshot {
  board: BoardState;
  collapsedTracks: readonly number[];
  templateStartSlot: number | null;
  records: Partial<ProjectRecords>;
}

export function undoSnapshotOf(state: PlannerState): UndoSnapshot {
  return {
    board: state.board,
    collapsedTracks: state.collapsedTracks,
    templateStartSlot: state.templateStartSlot,
    records: Object.fromEntries(indexedRecordNames.map((name) => [name, state.records[name]])),
  };
}

/** The page-state change that puts a snapshot back. */
export function restoreUndoSnapshot(state: PlannerState, snapshot: UndoSnapshot): Partial<PlannerState> {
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
  const stack = stackOf(store);
  stack.push(undoSnapshotOf(store.get()));
  if (stack.length > undoLimit) stack.splice(0, stack.length - undoLimit);
}

export function undoDepth(store: PlannerStoreHandle): number {
  return stackOf(store).length;
}

export function clearUndo(store: PlannerStoreHandle): void {
  stackOf(store).length = 0;
}

/** Restores the newest snapshot; false when there is none. */
export function undo(store: PlannerStoreHandle): boolean {
  const snapshot = stackOf(store).pop();
  if (!snapshot) return false;
  store.set((state) => restoreUndoSnapshot(state, snapshot));
  return true;
}

/** Typing in a field keeps its own undo. */
function isEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.tagName === "INPUT" || target.tagName === "TEXTAREA") return true;
  return target.isContentEditable || target.closest('[contenteditable]:not([contenteditable="false"])') !== null;
}

export function isUndoKey(event: KeyboardEvent): boolean {
  return (event.metaKey || event.ctrlKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === "z";
}

/**
 * Starts undo for a mounted planner page: the key handler, and clearing the
 * stack whenever another board becomes active or a project is loaded,
 * created or closed. The returned function stops both.
 */
export function startUndo(store: PlannerStoreHandle, target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (!isUndoKey(event) || isEditable(document.activeElement) || undoDepth(store) === 0) return;
    event.preventDefault();
    undo(store);
  };
  const unsubscribe = store.subscribe((next, previous) => {
    if (
      next.activeId !== previous.activeId ||
      next.projectKey !== previous.projectKey ||
      next.loaded !== previous.loaded ||
      next.startScreen !== previous.startScreen
    ) {
      clearUndo(store);
    }
  });
  target.addEventListener("keydown", onKey);
  return () => {
    unsubscribe();
    target.removeEventListener("keydown", onKey);
  };
}
