// Character and location photos: JPEG or PNG files of at most 6 MB, decoded
// and scaled down on a canvas and stored as WebP data URLs. An engine that
// cannot write WebP hands back PNG; JPEG at the same quality is kept instead,
// as a PNG photo would be many times larger.

import { decodeImageFile } from "../cards/photo/photoImport";

const maxBytes = 6_291_456;
const acceptedTypes = ["image/jpeg", "image/png"];

interface PhotoRules {
  fit: (width: number, height: number) => { width: number; height: number };
  quality: number;
  messages: { type: string; size: string; canvas: string; load: string };
}

const scale = (width: number, height: number, factor: number) => {
  const f = Math.min(factor, 1);
  return { width: Math.max(1, Math.round(width * f)), height: Math.max(1, Math.round(height * f)) };
};

/** Fits within 512 × 512, never enlarged. */
export const characterPhotoSize = (width: number, height: number) => scale(width, height, Math.min(512 / width, 512 / height));

/** The longer side at most 800, never enlarged. */
export const locationPhotoSize = (width: number, height: number) => scale(width, height, 800 / Math.max(width, height));

const characterRules: PhotoRules = {
  fit: characterPhotoSize,
  quality: 0.75,
  messages: { type: "Only JPG and PNG files are allowed.", size: "Image must be under 6 MB.", canvas: "canvas", load: "load" },
};

const locationRules: PhotoRules = {
  fit: locationPhotoSize,
  quality: 0.72,
  messages: { type: "Only JPEG and PNG files are accepted.", size: "Image must be under 6 MB.", canvas: "Canvas unavailable", load: "Failed to load image." },
};

/** The canvas as WebP, or as JPEG where the engine cannot write WebP. */
export function encodePhoto(canvas: HTMLCanvasElement, quality: number): string {
  const webp = canvas.toDataURL("image/webp", quality);
  return webp.startsWith("data:image/webp") ? webp : canvas.toDataURL("image/jpeg", quality);
}

async function loadPhoto(file: File, rules: PhotoRules): Promise<string> {
  if (!acceptedTypes.includes(file.type)) throw new Error(rules.messages.type);
  if (file.size > maxBytes) throw new Error(rules.messages.size);
  let image: HTMLImageElement;
  try {
    image = await decodeImageFile(file);
  } catch {
    throw new Error(rules.messages.load);
  }
  const { width, height } = rules.fit(image.naturalWidth, image.naturalHeight);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error(rules.messages.canvas);
  context.drawImage(image, 0, 0, width, height);
  const url = encodePhoto(canvas, rules.quality);
  if (!url.startsWith("data:image/")) throw new Error(rules.messages.canvas);
  return url;
}

export const loadCharacterPhoto = (file: File) => loadPhoto(file, characterRules);
export const loadLocationPhoto = (file: File) => loadPhoto(file, locationRules);
