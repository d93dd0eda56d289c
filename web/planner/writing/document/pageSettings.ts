// The manuscript's type size and line spacing, kept in local storage. Line
// spacing is held in tenths so that its 0.2 steps land exactly on 3.0 and no
// 1.5999… is ever stored.

import { readText, writeText } from "../../storage/localStore";

export const fontSizeKey = "doc-view-fontSize";
export const lineSpacingKey = "doc-view-lineSpacing";

const fontSizeRange = { min: 12, max: 24, fallback: 16 };
const spacingTenths = { min: 12, max: 30, step: 2, fallback: 18 };

function readNumber(key: string): number | null {
  const text = readText(key);
  if (text === null || text.trim() === "") return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

export function readFontSize(): number {
  const value = readNumber(fontSizeKey);
  return value === null ? fontSizeRange.fallback : clamp(Math.round(value), fontSizeRange.min, fontSizeRange.max);
}

export function readLineSpacing(): number {
  const value = readNumber(lineSpacingKey);
  const tenths = value === null ? spacingTenths.fallback : clamp(Math.round(value * 10), spacingTenths.min, spacingTenths.max);
  return tenths / 10;
}

/** The size one step up (+1) or down (-1), within its range. */
export function steppedFontSize(size: number, direction: 1 | -1): number {
  return clamp(size + direction, fontSizeRange.min, fontSizeRange.max);
}

/** The spacing one 0.2 step up or down, within 1.2 to 3.0. */
export function steppedLineSpacing(spacing: number, direction: 1 | -1): number {
  const tenths = Math.round(spacing * 10) + direction * spacingTenths.step;
  return clamp(tenths, spacingTenths.min, spacingTenths.max) / 10;
}

export function storeFontSize(size: number): void {
  writeText(fontSizeKey, String(size));
}

export function storeLineSpacing(spacing: number): void {
  writeText(lineSpacingKey, spacing.toFixed(1));
}
