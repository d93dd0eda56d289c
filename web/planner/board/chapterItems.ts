// The chapters of the active board as the Chapters view shows them: which
// scenes and stacked cards belong to each chapter, in the writer's order,
// with its colour and counts. The membership rule here is the one rule for
// which chapter a scene or stacked card is in.

import { allChapterNames } from "./derivedLists";
import type { ChapterBeatRef } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import { chapterPalette } from "../records/palettes";

/** A stacked card's place: its slot and its position in the slot's stack. */
export interface StackRef {
  slot: number;
  stack: number;
}

export interface ChapterItem {
  name: string;
  /** Position in the chapter list. */
  index: number;
  color: string;
  /** Slots tagged with the chapter that are not research, in slot order. */
  rawIndices: readonly number[];
  /** The chapter's scenes in the writer's order. */
  indices: readonly number[];
  /** Stacked cards tagged with the chapter. */
  stackEntries: readonly StackRef[];
  /** Stacked cards of the chapter's own scenes that carry no tag or the chapter's. */
  autoBeatCount: number;
  sceneCount: number;
  isExpanded: boolean;
}

/** The entry a map keyed by chapter name holds under its own key; names such as "constructor" are ordinary keys. */
export function ownEntry<T>(map: { readonly [name: string]: T }, name: string): T | undefined {
  return Object.hasOwn(map, name) ? map[name] : undefined;
}

const fileColor = /^#[0-9a-f]{6}$/i;

/** The chapter's colour: its own `#rrggbb` entry, else the palette colour at its position. */
function chapterColor(colorMap: { readonly [name: string]: string }, name: string, index: number): string {
  const own = ownEntry(colorMap, name);
  return typeof own === "string" && fileColor.test(own) ? own : chapterPalette[index % chapterPalette.length];
}

type MembershipFields = Pick<BoardState, "slots" | "slotChapterTags" | "slotModes" | "stackSlots" | "stackChapterTags" | "stackChapterExclude">;

/** The chapter slot k is in as a scene: its tag, unless the slot is research. */
export function sceneChapter(board: MembershipFields, k: number): string | null {
  const tag = board.slotChapterTags[k];
  return tag && board.slotModes[k] !== "research" ? tag : null;
}

/**
 * The chapter a stacked card is in: none when there is no card there or it
 * is excluded; else its own tag, or without one the chapter of its scene.
 */
export function stackedCardChapter(board: MembershipFields, k: number, j: number): string | null {
  if (!board.stackSlots[k]?.[j] || board.stackChapterExclude[k]?.[j] === true) return null;
  return board.stackChapterTags[k]?.[j] || sceneChapter(board, k);
}

export interface ChapterItemOptions {
  expandedChapters: ReadonlySet<string>;
  filterActive: boolean;
}

type ItemFields = MembershipFields & Pick<BoardState, "chapterOrder" | "chapterSlotOrder" | "chapterColorMap">;

/** One item per name of the chapter list, in its order. */
export function chapterItems(board: ItemFields, options: ChapterItemOptions): ChapterItem[] {
  const names = allChapterNames(board);
  const raw = new Map<string, number[]>(names.map((name) => [name, []]));
  const entries = new Map<string, StackRef[]>(names.map((name) => [name, []]));
  const auto = new Map<string, number>();
  board.slots.forEach((_, k) => {
    const own = sceneChapter(board, k);
    if (own !== null) raw.get(own)?.push(k);
    (board.stackSlots[k] ?? []).forEach((_, j) => {
      const chapter = stackedCardChapter(board, k, j);
      if (chapter === null) return;
      if (board.stackChapterTags[k]?.[j]) entries.get(chapter)?.push({ slot: k, stack: j });
      if (chapter === own) auto.set(own, (auto.get(own) ?? 0) + 1);
    });
  });
  return names.map((name, index) => {
    const rawIndices = raw.get(name)!;
    const indices = writersOrder(ownEntry(board.chapterSlotOrder, name), rawIndices);
    const own = new Set(indices);
    const stackEntries = entries.get(name)!;
    const autoBeatCount = auto.get(name) ?? 0;
    return {
      name,
      index,
      color: chapterColor(board.chapterColorMap, name, index),
      rawIndices,
      indices,
      stackEntries,
      autoBeatCount,
      sceneCount: indices.length + autoBeatCount + stackEntries.filter((e) => !own.has(e.slot)).length,
      isExpanded: options.filterActive || options.expandedChapters.has(name),
    };
  });
}

/** The stored order's slots that are still members, then the other members in slot order. */
export function writersOrder(stored: readonly number[] | undefined, members: readonly number[]): readonly number[] {
  if (!stored || stored.length === 0) return members;
  const present = new Set(members);
  const first = [...new Set(stored.filter((k) => present.has(k)))];
  const listed = new Set(first);
  return [...first, ...members.filter((k) => !listed.has(k))];
}

/**
 * The stacked cards of a chapter in its beat order: the stored order's
 * entries that are still members, then the others in slot and stack order.
 */
export function chapterBeats(board: ItemFields & Pick<BoardState, "chapterBeatOrder">, item: ChapterItem): StackRef[] {
  const members: StackRef[] = [];
  const seen = new Set<string>();
  const add = (ref: StackRef) => {
    const key = `${ref.slot}-${ref.stack}`;
    if (seen.has(key)) return;
    seen.add(key);
    members.push(ref);
  };
  for (const k of item.indices) {
    (board.stackSlots[k] ?? []).forEach((_, j) => {
      if (stackedCardChapter(board, k, j) === item.name) add({ slot: k, stack: j });
    });
  }
  item.stackEntries.forEach(add);
  const known = new Set(seen);
  const stored = (ownEntry(board.chapterBeatOrder, item.name) ?? []).filter((r: ChapterBeatRef) => known.has(`${r.slotIdx}-${r.stackIdx}`));
  const ordered: StackRef[] = [];
  const placed = new Set<string>();
  for (const r of stored) {
    const key = `${r.slotIdx}-${r.stackIdx}`;
    if (placed.has(key)) continue;
    placed.add(key);
    ordered.push({ slot: r.slotIdx, stack: r.stackIdx });
  }
  const rest = members.filter((ref) => !placed.has(`${ref.slot}-${ref.stack}`)).sort((a, b) => a.slot - b.slot || a.stack - b.stack);
  return [...ordered, ...rest];
}

/** "Chapter " and the chapter count plus one, counted up past every name in use. */
export function newChapterName(taken: readonly string[], chapterCount: number): string {
  const used = new Set(taken);
  let n = chapterCount + 1;
  while (used.has(`Chapter ${n}`)) n++;
  return `Chapter ${n}`;
}
