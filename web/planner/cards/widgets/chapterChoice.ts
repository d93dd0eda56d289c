// Choosing a card's chapter: the colour a chapter is drawn in, the names a
// typed text offers, and the conflict check every way of choosing goes through.

import { cardHexColor } from "../../records/cardColor";
import { chapterPalette } from "../../records/palettes";

type ColorMap = { readonly [chapter: string]: string } | null | undefined;

/** The chapter's own colour, else the palette colour at its position (cyclic). */
export function chapterColor(name: string, allChapterNames: readonly string[] | undefined, colorMap: ColorMap): string {
  const own = colorMap && Object.hasOwn(colorMap, name) ? cardHexColor(colorMap[name]) : null;
  if (own) return own;
  const position = Math.max(0, (allChapterNames ?? []).indexOf(name));
  return chapterPalette[position % chapterPalette.length];
}

/** The chapter names containing the typed text, in any case. */
export function matchingChapters(allChapterNames: readonly string[] | undefined, typed: string): string[] {
  const needle = typed.trim().toLowerCase();
  return (allChapterNames ?? []).filter((name) => name.toLowerCase().includes(needle));
}

/** Whether the typed text names no chapter yet, so that "+ Create" is offered. */
export function isNewChapterName(allChapterNames: readonly string[] | undefined, typed: string): boolean {
  const name = typed.trim();
  return name !== "" && !(allChapterNames ?? []).includes(name);
}

/**
 * Applies `name` at once, unless it differs from the current chapter and
 * is already used elsewhere: then the page is asked first, with the
 * function that applies it.
 */
export function selectChapter(
  name: string,
  current: string | null | undefined,
  usedChapterTagNames: (() => readonly string[]) | undefined,
  apply: (name: string) => void,
  onConflict: ((name: string, apply: (name: string) => void) => void) | undefined,
): void {
  if (name !== current && onConflict && (usedChapterTagNames?.() ?? []).includes(name)) {
    onConflict(name, apply);
  } else {
    apply(name);
  }
}
