// Colour labels of cards (`sceneColors`, `stackColors`): "fill:" or
// "accent:" followed by a six-digit colour with its "#".

import { cardHexColor } from "../cardColor";
import { parseColorLabel, type ColorLabel, type ColorLabelMode } from "../colors";
import { cardColorPalette, cardPastelPalette } from "../palettes";

/** The colours the pickers offer, each as fill and as accent. */
export const colorLabelColors: readonly string[] = [...cardColorPalette, ...cardPastelPalette];

export function encodeColorLabel(mode: ColorLabelMode, hex: string): string {
  return `${mode}:${hex.toLowerCase()}`;
}

/**
 * The label a card draws, or `null` for none. Labels come from project files,
 * so a colour that is not six hexadecimal digits after "#" is not drawn.
 */
export function readColorLabel(label: string | null | undefined): ColorLabel | null {
  const parsed = parseColorLabel(label);
  if (parsed === null) return null;
  const hex = cardHexColor(parsed.hex);
  return hex === null ? null : { hex, mode: parsed.mode };
}
