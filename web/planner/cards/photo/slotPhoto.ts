// The picture of a Photo Card (`slotPhotos`, `stackPhotos`) and its framing.

import { isPhotoDataUrl } from "../../records/photoData";

export interface SlotPhoto {
  dataUrl: string;
  /** Horizontal framing, -50 to 50 percent of the frame width; focal point at 50 − cropX percent. */
  cropX: number;
  /** Vertical framing, -50 to 50 percent of the frame height. */
  cropY: number;
  /** Zoom, 0.2 to 3; 1 just covers the frame. */
  scale: number;
  subtitle: string | null;
}

export const cropLimit = 50;
export const minScale = 0.2;
export const maxScale = 3;

export function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

const number = (value: unknown, fallback: number) =>
  typeof value === "number" && Number.isFinite(value) ? value : fallback;

/**
 * A stored photo as the card shows it, or `null` when there is none or its
 * picture is not one the page draws. Photos come from project files, so
 * every field is checked and the framing is kept within its limits.
 */
export function readSlotPhoto(stored: unknown): SlotPhoto | null {
  if (typeof stored !== "object" || stored === null) return null;
  const record = stored as Record<string, unknown>;
  if (!isPhotoDataUrl(record.dataUrl)) return null;
  return {
    dataUrl: record.dataUrl,
    cropX: clamp(number(record.cropX, 0), -cropLimit, cropLimit),
    cropY: clamp(number(record.cropY, 0), -cropLimit, cropLimit),
    scale: clamp(number(record.scale, 1), minScale, maxScale),
    subtitle: typeof record.subtitle === "string" && record.subtitle !== "" ? record.subtitle : null,
  };
}

/** Two photos draw the same; compares fields, so the picture text is never serialised. */
export function samePhoto(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  const x = a as Record<string, unknown>;
  const y = b as Record<string, unknown>;
  return (
    x.dataUrl === y.dataUrl && x.cropX === y.cropX && x.cropY === y.cropY && x.scale === y.scale && x.subtitle === y.subtitle
  );
}
