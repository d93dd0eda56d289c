// Photos kept for as long as the web view runs, across remounts of the page:
// they are updated with every write of their working file and read before
// the file on reload.

import type { BoardState } from "../records/boardSchema";

export const slotPhotosByBoard = new Map<string, BoardState["slotPhotos"]>();
export const stackPhotosByBoard = new Map<string, BoardState["stackPhotos"]>();
export const charPhotosByProject = new Map<string, { readonly [name: string]: string }>();
