// Colours for chapters that have none yet, filled in when a project is reloaded.

import { chapterPalette } from "./palettes";

/**
 * Gives each chapter of `chapterOrder` and then of the slot tags (each name
 * once) whose colour is missing or not a "#" colour the first palette colour
 * not yet in use, or else the palette colour at its position.
 * Returns the same map when nothing needed a colour.
 */
export function fillChapterColors(
  chapterColorMap: { readonly [chapter: string]: string },
  chapterOrder: readonly string[],
  slotChapterTags: readonly (string | null)[],
): { readonly [chapter: string]: string } {
  const names = [...new Set([...chapterOrder, ...slotChapterTags.filter((t): t is string => !!t)])];
  let map = chapterColorMap;
  const hasColor = (name: string) => Object.hasOwn(map, name) && typeof map[name] === "string" && map[name].startsWith("#");
  names.forEach((name, position) => {
    if (hasColor(name)) return;
    const used = new Set(Object.values(map).filter((c) => typeof c === "string" && c.startsWith("#")));
    const color = chapterPalette.find((c) => !used.has(c)) ?? chapterPalette[position % chapterPalette.length];
    map = { ...map, [name]: color };
  });
  return map;
}
