// The e-book cover of a board: a JPEG data URL kept in a working file of its
// own, made from a chosen JPEG or PNG scaled to fit 1600 × 2560.

import { vantryReadJson, vantryWriteJson } from "../../platform/desktopBridge";
import { decodeImageFile } from "../cards/photo/photoImport";
import { compileCoverKeyPrefix } from "../storage/storageKeys";

export const maxCoverBytes = 12 * 1024 * 1024;
const coverQuality = 0.85;

function coverFileName(boardId: string): string {
  return `${compileCoverKeyPrefix}${boardId}.json`;
}

/** The board's stored cover, or null when there is none. */
export async function readCover(boardId: string): Promise<string | null> {
  const stored = await vantryReadJson(coverFileName(boardId));
  return typeof stored === "string" && stored.startsWith("data:") ? stored : null;
}

/** Stores the cover; "" removes it. */
export function writeCover(boardId: string, dataUrl: string): Promise<void> {
  return vantryWriteJson(coverFileName(boardId), dataUrl);
}

/** The stored size: never enlarged, at most 1600 wide and 2560 high. */
export function coverSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, 1600 / width, 2560 / height);
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

export type CoverImport = { dataUrl: string } | { error: string };

/** Refusal of a chosen file before it is read, or null when it may be read. */
export function coverFileRefusal(file: { type: string; size: number }): string | null {
  if (file.type !== "image/jpeg" && file.type !== "image/png") return "Only JPEG and PNG files are accepted.";
  if (file.size > maxCoverBytes) return "Image must be under 12 MB.";
  return null;
}

export async function importCover(file: File): Promise<CoverImport> {
  const refusal = coverFileRefusal(file);
  if (refusal) return { error: refusal };
  let image: HTMLImageElement;
  try {
    image = await decodeImageFile(file);
  } catch {
    return { error: "Failed to load image." };
  }
  try {
    const { width, height } = coverSize(image.naturalWidth, image.naturalHeight);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    if (!context) return { error: "Canvas unavailable" };
    context.drawImage(image, 0, 0, width, height);
    return { dataUrl: canvas.toDataURL("image/jpeg", coverQuality) };
  } catch {
    return { error: "Could not read that image." };
  }
}
