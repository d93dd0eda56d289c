// The per-board working files that hold what the slim copy leaves out: slot
// notes, stack notes, slot photos and stack photos. A file is written when
// its array is not the one the file is known to hold, so a keystroke in one
// note rewrites only that board's notes file.

import type { Board } from "./boardRecord";
import type { BoardState } from "./boardSchema";
import { slotPhotosByBoard, stackPhotosByBoard } from "./runCaches";
import { boardFiles } from "./storageKeys";
import { noteWorkingFileContent, writeWorkingFile } from "./workingFiles";

const fileFields = [
  [boardFiles.slotNotes, "notes"],
  [boardFiles.stackNotes, "stackNotes"],
  [boardFiles.slotPhotos, "slotPhotos"],
  [boardFiles.stackPhotos, "stackPhotos"],
] as const;

/** Writes each board's files whose arrays changed since they were last written or read. */
export function syncBoardFiles(boards: readonly Board[]): void {
  for (const board of boards) {
    for (const [name, field] of fileFields) {
      const value = board[field];
      const file = name(board.id);
      if (!Array.isArray(value) || file === null) continue;
      writeWorkingFile(file, value);
    }
    if (Array.isArray(board.slotPhotos)) slotPhotosByBoard.set(board.id, board.slotPhotos as BoardState["slotPhotos"]);
    if (Array.isArray(board.stackPhotos)) stackPhotosByBoard.set(board.id, board.stackPhotos as BoardState["stackPhotos"]);
  }
}

/** Records that a board's files hold these arrays, so a board just shown or loaded is not written back. */
export function noteBoardFiles(board: Board): void {
  for (const [name, field] of fileFields) {
    const value = board[field];
    const file = name(board.id);
    if (Array.isArray(value) && file !== null) noteWorkingFileContent(file, value);
  }
}
