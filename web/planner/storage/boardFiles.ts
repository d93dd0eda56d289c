// The per-board working files that hold what the slim copy leaves out: slot
// notes, stack notes, slot photos and stack photos, one array each.

import type { Board } from "../records/boardRecord";
import { boardFiles } from "./storageKeys";

export type BoardFileField = "notes" | "stackNotes" | "slotPhotos" | "stackPhotos";

export const boardFileFields: readonly (readonly [(boardId: string) => string | null, BoardFileField])[] = [
  [boardFiles.slotNotes, "notes"],
  [boardFiles.stackNotes, "stackNotes"],
  [boardFiles.slotPhotos, "slotPhotos"],
  [boardFiles.stackPhotos, "stackPhotos"],
];

const fileOf = new Map<string, (boardId: string) => string | null>(boardFileFields.map(([name, field]) => [field, name]));

/** The working file that holds a board field, or null when the field lives in the slim copy (or the id is unsafe). */
export function boardFileOf(boardId: string, field: string): string | null {
  return fileOf.get(field)?.(boardId) ?? null;
}

export function isBoardFileField(field: string): field is BoardFileField {
  return fileOf.has(field);
}

/** The names of a board's working files with the field each holds. */
export function boardFilesOf(board: Pick<Board, "id">): { name: string; field: BoardFileField }[] {
  return boardFileFields
    .map(([name, field]) => ({ name: name(board.id), field }))
    .filter((f): f is { name: string; field: BoardFileField } => f.name !== null);
}
