// Which beats a compile takes from the board, in which chapters: by chapter
// in the writer's order, or the whole board in board order. Research beats
// are listed but never compiled; empty beats and the chapters left without
// beats drop out.

import { allChapterNames } from "../board/derivedLists";
import { ownEntry, writersOrder } from "../board/chapterItems";
import type { BoardState } from "../records/boardSchema";
import { chapterHeaderCardId } from "../records/cardIdentity";
import { countWords } from "../text/wordCount";
import { proseOfNote } from "../board/beatProse";
import type { CompileSettings, MatterPage, Watermark } from "./compileSettings";

export interface CompileBeat {
  slotIdx: number;
  /** Null for a slot's primary card. */
  stackIdx: number | null;
  title: string;
  html: string;
  isResearch: boolean;
  words: number;
}

export interface CompileChapter {
  name: string | null;
  beats: CompileBeat[];
}

export type CompileStructure = "chapters" | "board";

export type CompileSource = Pick<
  BoardState,
  | "slots"
  | "stackSlots"
  | "chapterOrder"
  | "chapterSlotOrder"
  | "slotChapterTags"
  | "slotTitles"
  | "slotNotes"
  | "stackNotes"
  | "stackTitles"
  | "stackChapterTags"
  | "stackChapterExclude"
  | "slotModes"
  | "stackModes"
>;

export function beatKey(beat: Pick<CompileBeat, "slotIdx" | "stackIdx">): string {
  return `${beat.slotIdx}:${beat.stackIdx ?? -1}`;
}

function slotBeat(board: CompileSource, k: number): CompileBeat {
  const html = proseOfNote(board.slots[k]?.id, board.slotNotes[k]);
  return { slotIdx: k, stackIdx: null, title: board.slotTitles[k] || `Scene ${k + 1}`, html, isResearch: board.slotModes[k] === "research", words: countWords(html) };
}

function stackBeat(board: CompileSource, k: number, j: number): CompileBeat {
  const html = proseOfNote(board.stackSlots[k]?.[j]?.id, board.stackNotes[k]?.[j]);
  return { slotIdx: k, stackIdx: j, title: board.stackTitles[k]?.[j] || `Beat ${j + 1}`, html, isResearch: board.stackModes[k]?.[j] === "research", words: countWords(html) };
}

export function hasChapters(board: Pick<CompileSource, "slotChapterTags" | "chapterOrder">): boolean {
  return allChapterNames(board).length > 0;
}

/** Every beat the structure offers, research and empty ones included. */
export function collectBeats(board: CompileSource, structure: CompileStructure): CompileChapter[] {
  if (structure === "board") {
    const beats: CompileBeat[] = [];
    board.slots.forEach((card, k) => {
      if (card && card.id !== chapterHeaderCardId) beats.push(slotBeat(board, k));
      (board.stackSlots[k] ?? []).forEach((stacked, j) => stacked && beats.push(stackBeat(board, k, j)));
    });
    return [{ name: null, beats }];
  }
  return allChapterNames(board).map((name) => {
    const tagged = board.slotChapterTags.flatMap((tag, k) => (tag === name ? [k] : []));
    const beats: CompileBeat[] = [];
    for (const k of writersOrder(ownEntry(board.chapterSlotOrder, name), tagged)) {
      beats.push(slotBeat(board, k));
      (board.stackSlots[k] ?? []).forEach((stacked, j) => {
        const tag = board.stackChapterTags[k]?.[j];
        if (stacked && (!tag || tag === name) && board.stackChapterExclude[k]?.[j] !== true) beats.push(stackBeat(board, k, j));
      });
    }
    return { name, beats };
  });
}

/** What is compiled: beats that are not research, not unticked and hold words; chapters without such beats dropped. */
export function compiledChapters(chapters: readonly CompileChapter[], excluded: ReadonlySet<string>): CompileChapter[] {
  return chapters
    .map((chapter) => ({ ...chapter, beats: chapter.beats.filter((beat) => isCompiled(beat, excluded)) }))
    .filter((chapter) => chapter.beats.length > 0);
}

export function isCompiled(beat: CompileBeat, excluded: ReadonlySet<string>): boolean {
  return !beat.isResearch && beat.words > 0 && !excluded.has(beatKey(beat));
}

/** What the manuscript writers receive. */
export interface CompileInput {
  title: string;
  /** The settings, with the pages as the dialog holds them. */
  meta: CompileSettings & { pages: MatterPage[] };
  chapters: CompileChapter[];
  watermark: Watermark | null;
}
