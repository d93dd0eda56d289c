// Colour labels, brightness tests and the colour of a character name.

import { characterPalette } from "./palettes";

export type ColorLabelMode = "fill" | "accent";

export interface ColorLabel {
  hex: string;
  mode: ColorLabelMode;
}

/** "fill:#rrggbb" colours the whole card, "accent:#rrggbb" or a bare colour its top strip. */
export function parseColorLabel(label: string | null | undefined): ColorLabel | null {
  if (!label) return null;
  if (label.startsWith("fill:")) return { hex: label.slice(5), mode: "fill" };
  if (label.startsWith("accent:")) return { hex: label.slice(7), mode: "accent" };
  return { hex: label, mode: "accent" };
}

const sixDigitColor = /^#?([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/;

/** Perceived brightness 0–255 of a six-digit colour, or null when the text is not one. */
function colorBrightness(color: string): number | null {
  const match = sixDigitColor.exec(color);
  if (!match) return null;
  const [r, g, b] = match.slice(1).map((pair) => parseInt(pair, 16));
  return (299 * r + 587 * g + 114 * b) / 1000;
}

export function isLightColor(color: string): boolean {
  const brightness = colorBrightness(color);
  return brightness !== null && brightness > 140;
}

/** A value that is not text counts as dark (text on it is drawn white); bad digits do not. */
export function isDarkColor(color: unknown): boolean {
  if (typeof color !== "string") return true;
  const brightness = colorBrightness(color);
  return brightness !== null && brightness < 155;
}

/** Black chapter colours and markers would vanish on the dark theme. */
export function adaptColorForDark(color: string, isDark: boolean): string {
  return isDark && color.toLowerCase() === "#000000" ? "#ffffff" : color;
}

function characterHash(name: string): number {
  let h = 0;
  for (let i = 0; i < name.length; i++) {
    // The shift works on the low 32 bits as a signed number; h itself is never reduced.
    h = name.charCodeAt(i) + ((h | 0) << 5) - h;
  }
  return h;
}

/** The project's chosen colour for the name, else a muted palette colour picked by a hash of the name. */
export function characterColor(name: string, charColors?: Readonly<Record<string, string>> | null): string {
  const chosen = charColors && Object.hasOwn(charColors, name) ? charColors[name] : undefined;
  if (typeof chosen === "string" && chosen !== "") return chosen;
  return characterPalette[Math.abs(characterHash(name)) % characterPalette.length];
}

/** The colour's hue as ink that reads on the page in either theme: mixed toward the theme's own text colour, or `ink`. */
export function inkOf(color: string, ink = "var(--color-foreground)"): string {
  return `color-mix(in srgb, ${color} 40%, ${ink})`;
}

function relativeLuminance(color: string): number | null {
  const match = sixDigitColor.exec(color);
  if (!match) return null;
  const [r, g, b] = match.slice(1).map((pair) => {
    const v = parseInt(pair, 16) / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** White or near-black, whichever stands out more from the colour (white when the text is not a colour). */
export function readableOn(color: string, dark = "#1b1e28"): string {
  const l = relativeLuminance(color);
  if (l === null) return "#ffffff";
  const onWhite = 1.05 / (l + 0.05);
  const onDark = (l + 0.05) / ((relativeLuminance(dark) ?? 0) + 0.05);
  return onWhite >= onDark ? "#ffffff" : dark;
}

const contrastOf = (a: number, b: number) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

function mixedHex(color: string, toward: number, share: number): string {
  const [r, g, b] = sixDigitColor.exec(color)!.slice(1).map((pair) => parseInt(pair, 16));
  const mix = (v: number) => Math.round(v + (toward - v) * share).toString(16).padStart(2, "0");
  return `#${mix(r)}${mix(g)}${mix(b)}`;
}

/**
 * A coloured surface for small text, and the text on it: the colour itself
 * with white or near-black text, whichever stands out more, the colour
 * darkened under white text (or lightened under dark text) just far enough
 * for 4.5:1 where neither does. A value that is not a colour keeps white text.
 */
export function readableSurface(color: string, dark = "#1b1e28"): { background: string; color: string } {
  const ink = readableOn(color, dark);
  if (relativeLuminance(color) === null) return { background: color, color: ink };
  const inkLuminance = relativeLuminance(ink)!;
  const toward = ink === "#ffffff" ? 0 : 255;
  for (let share = 0; share <= 1; share += 0.05) {
    const background = share === 0 ? color : mixedHex(color, toward, share);
    if (contrastOf(relativeLuminance(background)!, inkLuminance) >= 4.6) return { background, color: ink };
  }
  return { background: toward === 0 ? "#000000" : "#ffffff", color: ink };
}
