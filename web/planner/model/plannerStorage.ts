// The stored copy of all boards of the open project (the slim copy without
// notes and photos) in local storage and its working file, and the window
// event raised after each save.

import type { Board, PlannerStore } from "./boardRecord";
import { readText, removeKey, writeText } from "./localStore";
import { plannersFile, plannersKey } from "./storageKeys";
import { raiseStorageFull } from "./storageFull";
import { writeWorkingFile } from "./workingFiles";

export const arcUpdatedEvent = "arc-updated";

const nulls = (count: number): null[] => Array.from({ length: count }, () => null);

/** The board as stored in the slim copy: notes and photos live in the per-board working files. */
export function slimBoard(board: Board): Board {
  const count = board.slotIds.length;
  const slim: Board = { ...board, slotPhotos: null, stackPhotos: null, notes: nulls(count), stackNotes: nulls(count) };
  // Example boards get their stack notes and guidance texts back from the example catalogue.
  if (board.id.startsWith("demo-")) slim.beatDescs = nulls(count);
  return slim;
}

// Boards are immutable, so a board's slim form and its text are computed once
// and only the edited board is serialised again on a keystroke.
const slimForms = new WeakMap<Board, { board: Board; text: string }>();

function slimForm(board: Board): { board: Board; text: string } {
  let form = slimForms.get(board);
  if (form === undefined) {
    const slim = slimBoard(board);
    form = { board: slim, text: JSON.stringify(slim) };
    slimForms.set(board, form);
  }
  return form;
}

export function plannerStoreText(boards: readonly Board[], activeId: string): string {
  return `{"planners":[${boards.map((b) => slimForm(b).text).join(",")}],"activeId":${JSON.stringify(activeId)}}`;
}

/** The text the key is known to hold after our last write; null when unknown. */
let storedText: string | null = null;

/** Called whenever the key may have been written by someone else (a reload, a snapshot restore). */
export function forgetStoredPlanners(): void {
  storedText = null;
}

/**
 * Stores the slim copy in `pv-planners-v1` and its working file, then raises
 * `arc-updated`. Nothing is written and nothing raised when the copy is what
 * was stored last. A full local storage raises `pv-quota-exceeded` and removes
 * the now stale key, so the next reload reads the working file, which is
 * written in any case.
 */
export function savePlanners(boards: readonly Board[], activeId: string): void {
  const text = plannerStoreText(boards, activeId);
  if (text === storedText && readText(plannersKey) !== null) return;
  const outcome = writeText(plannersKey, text);
  storedText = outcome === "written" ? text : null;
  if (outcome === "quota") {
    removeKey(plannersKey);
    raiseStorageFull();
  }
  const store: PlannerStore = { planners: boards.map((b) => slimForm(b).board), activeId };
  writeWorkingFile(plannersFile, store, text);
  queueMicrotask(() => window.dispatchEvent(new Event(arcUpdatedEvent)));
}
