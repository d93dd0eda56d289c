// The slim copy of all boards of the open project: every board without its
// notes and photos, as `pv-planners-v1` and its working file hold it, and the
// window event raised whenever the key is written.

import type { Board } from "../records/boardRecord";

export const arcUpdatedEvent = "arc-updated";

const nulls = (count: number): null[] => Array.from({ length: count }, () => null);

/** The board as stored in the slim copy: notes and photos live in the per-board working files. */
export function slimBoard(board: Board): Board {
  const count = board.slotIds.length;
  // Beat descriptions stay, also on example boards: a writer's edit to one
  // must survive a reload, and nothing else holds them.
  return { ...board, slotPhotos: null, stackPhotos: null, notes: nulls(count), stackNotes: nulls(count) };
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
