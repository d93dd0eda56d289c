// The photos a project file brings are held to the page's photo rule before
// anything is installed: a photo the page would not draw (a vector drawing
// above all, which the web view would read as an XML document) is left out
// of the opened project and counted, so that the writer is told. The rest of
// the file opens as it was.

import type { Board } from "../records/boardRecord";
import { isLocationPhoto } from "../records/locationRecords";
import { isPhotoDataUrl } from "../records/photoData";

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

/** The map with one own key set; "__proto__" is a key like any other. */
function setOwn(map: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(map, key, { value, enumerable: true, writable: true, configurable: true });
}

export interface KeptPhotos {
  boards: Board[];
  charPhotos: unknown;
  locProfiles: unknown;
  /** How many photos were left out. */
  dropped: number;
}

/** What the writer is told when photos were left out of an opened file. */
export function droppedPhotosNotice(count: number): string {
  const photos = count === 1 ? "1 photo in this file was" : `${count.toLocaleString("en-US")} photos in this file were`;
  return `${photos} left out: Quillarc shows only JPEG, PNG, WebP and GIF pictures. Everything else opened as it was saved.`;
}

/** The file's photos with every one the page would not draw left out. */
export function keepDrawablePhotos(boards: readonly Board[], charPhotos: unknown, locProfiles: unknown): KeptPhotos {
  let dropped = 0;
  const slotPhoto = <T,>(photo: T): T | null => {
    if (photo === null || photo === undefined) return null;
    if (isMap(photo) && isPhotoDataUrl(photo.dataUrl)) return photo;
    dropped++;
    return null;
  };
  const keptBoards = boards.map((board) => {
    const slotPhotos = Array.isArray(board.slotPhotos) ? board.slotPhotos.map(slotPhoto) : board.slotPhotos;
    const stackPhotos = Array.isArray(board.stackPhotos)
      ? board.stackPhotos.map((cell) => (Array.isArray(cell) ? cell.map(slotPhoto) : cell))
      : board.stackPhotos;
    return { ...board, slotPhotos, stackPhotos };
  });

  let keptCharPhotos = charPhotos;
  if (isMap(charPhotos)) {
    const kept: Record<string, unknown> = {};
    for (const [name, photo] of Object.entries(charPhotos)) {
      if (isPhotoDataUrl(photo)) setOwn(kept, name, photo);
      else if (photo !== null && photo !== "") dropped++;
    }
    keptCharPhotos = kept;
  }

  let keptLocProfiles = locProfiles;
  if (isMap(locProfiles)) {
    const kept: Record<string, unknown> = {};
    for (const [name, profile] of Object.entries(locProfiles)) {
      const photo = isMap(profile) ? profile.photo : undefined;
      const refused = typeof photo === "string" && photo !== "" && !isLocationPhoto(photo);
      if (refused) dropped++;
      setOwn(kept, name, refused ? { ...(profile as Record<string, unknown>), photo: null } : profile);
    }
    keptLocProfiles = kept;
  }
  return { boards: keptBoards, charPhotos: keptCharPhotos, locProfiles: keptLocProfiles, dropped };
}
