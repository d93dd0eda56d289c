// The four title commands (upper case, title case, sentence case, strip
// numbering) over every title and chapter name of the active board. Chapter
// names that become equal merge, and every map keyed by chapter name follows,
// the act map included, so no chapter changes act.

import type { PlannerState } from "../store/plannerStore";
import type { BoardChange } from "./slotOperations";

export type TitleTransform = (text: string) => string;

const smallWords = new Set([
  "a", "an", "and", "as", "at", "but", "by", "for", "if", "in", "nor", "of", "on", "or", "per", "the", "to", "via",
  "vs", "with", "from", "into", "onto", "over",
]);

const capitalise = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

export const upperCase: TitleTransform = (text) => text.toUpperCase();

export const titleCase: TitleTransform = (text) => {
  const parts = text.toLowerCase().split(/(\s+)/);
  const words = parts.flatMap((part, i) => (part !== "" && !/^\s+$/.test(part) ? [i] : []));
  return parts
    .map((part, i) => {
      if (!words.includes(i)) return part;
      const inner = i !== words[0] && i !== words[words.length - 1];
      return inner && smallWords.has(part) ? part : capitalise(part);
    })
    .join("");
};

export const sentenceCase: TitleTransform = (text) =>
  text
    .toLowerCase()
    .replace(/^(\s*)(\S)/, (_, space: string, first: string) => space + first.toUpperCase())
    .replace(/([.!?]\s+)(\S)/g, (_, gap: string, first: string) => gap + first.toUpperCase())
    .replace(/\bi\b/g, "I");

const numberingWord = "(?:chapter|chap|ch|part|pt|scene|sc)";
const numbering = new RegExp(
  `^(?:${numberingWord}\\.?\\s*)?(?:[([]\\d+[)\\]][-–—:.\\s]*|\\d+[-–—:.)\\s]+)|^${numberingWord}\\s+\\d+\\s`,
  "i",
);

export const stripNumbering: TitleTransform = (text) => text.replace(numbering, "").trim() || text.trim();

/** The cases the titles can be put in, by name. */
export const titleTransforms = {
  upper: upperCase,
  title: titleCase,
  sentence: sentenceCase,
  strip: stripNumbering,
} as const;

export type TitleCase = keyof typeof titleTransforms;

const mapText = (f: TitleTransform) => (value: string | null) => (value ? f(value) : value);
const mapCell = (f: TitleTransform) => (cell: readonly (string | null)[] | null) => (cell ? cell.map(mapText(f)) : cell);

/** Keys renamed by f; on a clash the first value in key order wins, or `merge` joins them. */
function renameKeys<T>(map: { readonly [key: string]: T }, f: TitleTransform, merge?: (a: T, b: T) => T): Record<string, T> {
  const out = new Map<string, T>();
  for (const key of Object.keys(map).sort()) {
    const name = f(key);
    const held = out.get(name);
    if (!out.has(name)) out.set(name, map[key]);
    else if (merge) out.set(name, merge(held as T, map[key]));
  }
  return Object.fromEntries(out);
}

const concat = <T>(a: readonly T[], b: readonly T[]) => [...a, ...b];

/** `transformTitles`: f applied to every non-empty title, chapter tag and chapter name of the active board. */
export function transformTitles(state: PlannerState, f: TitleTransform): BoardChange {
  const { board } = state;
  return {
    board: {
      ...board,
      slotTitles: board.slotTitles.map(mapText(f)),
      stackTitles: board.stackTitles.map(mapCell(f)),
      slotChapterTags: board.slotChapterTags.map(mapText(f)),
      stackChapterTags: board.stackChapterTags.map(mapCell(f)),
      chapterOrder: [...new Set(board.chapterOrder.map(f))],
      chapterColorMap: renameKeys(board.chapterColorMap, f),
      chapterSlotOrder: renameKeys(board.chapterSlotOrder, f, concat),
      chapterBeatOrder: renameKeys(board.chapterBeatOrder, f, concat),
    },
    records: { ...state.records, chapterActMap: renameKeys(state.records.chapterActMap, f) },
  };
}
