// Reading a chosen or dropped picture: decoded and re-encoded in the web view
// at no more than 700 × 700 pixels, because every photo travels with the
// board's working files and the project file. A vector drawing is refused
// before it is read: the web view would read it as an XML document.

import { isDrawingFileType } from "../../records/photoData";

const maxSide = 700;
const jpegQuality = 0.52;

export const undecodableImageMessage = "This picture could not be read. Try a JPEG, PNG or WebP file.";

export function isImageFile(file: { type: string }): boolean {
  return file.type.startsWith("image/");
}

/** The stored size: fits within 700 × 700 and is never enlarged. */
export function scaledSize(width: number, height: number): { width: number; height: number } {
  const factor = Math.min(maxSide / width, maxSide / height, 1);
  return { width: Math.round(width * factor), height: Math.round(height * factor) };
}

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === "string" ? resolve(reader.result) : reject(new Error("unreadable")));
    reader.onerror = () => reject(reader.error ?? new Error("unreadable"));
    reader.readAsDataURL(file);
  });
}

/** A file decoded as an image with a size, or a rejection. */
export async function decodeImageFile(file: Blob): Promise<HTMLImageElement> {
  return decode(await readAsDataUrl(file));
}

function decode(source: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => (image.naturalWidth > 0 && image.naturalHeight > 0 ? resolve(image) : reject(new Error("empty")));
    image.onerror = () => reject(new Error("undecodable"));
    image.src = source;
  });
}

export type PhotoImport = { dataUrl: string } | { error: string };

/**
 * The picture as a JPEG data URL, or an error to show. A drawing, or a
 * picture the web view cannot decode or draw, is refused rather than stored
 * as read, so no unreadable or oversized data reaches the board.
 */
export async function importPhoto(file: Blob): Promise<PhotoImport> {
  if (isDrawingFileType(file.type)) return { error: undecodableImageMessage };
  try {
    const image = await decodeImageFile(file);
    const { width, height } = scaledSize(image.naturalWidth, image.naturalHeight);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    if (!context) return { error: undecodableImageMessage };
    context.drawImage(image, 0, 0, width, height);
    const dataUrl = canvas.toDataURL("image/jpeg", jpegQuality);
    return dataUrl.startsWith("data:image/jpeg") ? { dataUrl } : { error: undecodableImageMessage };
  } catch {
    return { error: undecodableImageMessage };
  }
}
