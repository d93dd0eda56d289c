// How the beat writer's page is set: fonts, sizes, line height, zoom, smart
// quotes and the sensory warning threshold. Stored whole under one key, and
// every field is checked and clamped to its range whenever it is read or set,
// so a hand-edited or older value can never put the editor out of range.

import { readJson, writeJson } from "../../storage/localStore";

export interface WritingSettings {
  bodyFont: string;
  bodySize: number;
  h1Font: string;
  h1Size: number;
  h2Font: string;
  h2Size: number;
  lineHeight: number;
  editorZoom: number;
  smartQuotes: boolean;
  sensoryThreshold: number;
}

export const writingSettingsKey = "bw_writing_settings";

/** The editor fonts: label and CSS value. */
export const editorFonts: readonly (readonly [string, string])[] = [
  ["Georgia", "Georgia, serif"],
  ["Palatino", "Palatino Linotype, Palatino, Book Antiqua, serif"],
  ["Times New Roman", "Times New Roman, Times, serif"],
  ["Baskerville", "Baskerville, Baskerville Old Face, serif"],
  ["Garamond", "Garamond, EB Garamond, serif"],
  ["Helvetica", "Helvetica Neue, Helvetica, Arial, sans-serif"],
  ["Inter", "Inter, system-ui, sans-serif"],
  ["Courier New", "Courier New, Courier, monospace"],
];

export const defaultWritingSettings: WritingSettings = {
  bodyFont: "Georgia, serif",
  bodySize: 15,
  h1Font: "Georgia, serif",
  h1Size: 22,
  h2Font: "Georgia, serif",
  h2Size: 17,
  lineHeight: 1.75,
  editorZoom: 100,
  smartQuotes: true,
  sensoryThreshold: 100,
};

type NumberField = "bodySize" | "h1Size" | "h2Size" | "lineHeight" | "editorZoom" | "sensoryThreshold";

/** Each number's range and step. */
export const settingRanges: Record<NumberField, { min: number; max: number; step: number }> = {
  bodySize: { min: 12, max: 20, step: 1 },
  h1Size: { min: 16, max: 36, step: 1 },
  h2Size: { min: 14, max: 28, step: 1 },
  lineHeight: { min: 1.3, max: 2.2, step: 0.05 },
  editorZoom: { min: 75, max: 150, step: 5 },
  sensoryThreshold: { min: 50, max: 500, step: 25 },
};

const fontValues = new Set(editorFonts.map(([, value]) => value));

/** A number in its field's range; anything else gives the default. */
export function clampSetting(field: NumberField, value: unknown): number {
  const { min, max } = settingRanges[field];
  if (typeof value !== "number" || !Number.isFinite(value)) return defaultWritingSettings[field];
  return Math.round(Math.min(max, Math.max(min, value)) * 100) / 100;
}

/** Any stored value as settings: each known field taken when valid, the default otherwise. */
export function checkWritingSettings(value: unknown): WritingSettings {
  const stored = value && typeof value === "object" ? (value as Partial<Record<keyof WritingSettings, unknown>>) : {};
  const font = (field: "bodyFont" | "h1Font" | "h2Font") => {
    const v = stored[field];
    return typeof v === "string" && fontValues.has(v) ? v : defaultWritingSettings[field];
  };
  return {
    bodyFont: font("bodyFont"),
    bodySize: clampSetting("bodySize", stored.bodySize),
    h1Font: font("h1Font"),
    h1Size: clampSetting("h1Size", stored.h1Size),
    h2Font: font("h2Font"),
    h2Size: clampSetting("h2Size", stored.h2Size),
    lineHeight: clampSetting("lineHeight", stored.lineHeight),
    editorZoom: clampSetting("editorZoom", stored.editorZoom),
    smartQuotes: typeof stored.smartQuotes === "boolean" ? stored.smartQuotes : defaultWritingSettings.smartQuotes,
    sensoryThreshold: clampSetting("sensoryThreshold", stored.sensoryThreshold),
  };
}

export function readWritingSettings(): WritingSettings {
  return checkWritingSettings(readJson(writingSettingsKey));
}

/** Stores the settings, checked; a storage error leaves the settings in force for this session. */
export function writeWritingSettings(settings: WritingSettings): WritingSettings {
  const checked = checkWritingSettings(settings);
  writeJson(writingSettingsKey, checked);
  return checked;
}
