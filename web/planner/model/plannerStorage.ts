// The slim copy of all boards of the open project: every board without its
// notes and photos, as `pv-planners-v1` and its working file hold it, and the
// window event raised whenever the key is written.

import type { Board } from "./boardRecord";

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

// Boards are immutable, so a board's slim text is made once and only the
// boards edited since are serialised again when the copy is written.
const slimTexts = new WeakMap<Board, string>();

function slimText(board: Board): string {
  let text = slimTexts.get(board);
  if (text === undefined) {
    text = JSON.stringify(slimBoard(board));
    slimTexts.set(board, text);
  }
  return text;
}

export function plannerStoreText(boards: readonly Board[], activeId: string): string {
  return `{"planners":[${boards.map(slimText).join(",")}],"activeId":${JSON.stringify(activeId)}}`;
}
