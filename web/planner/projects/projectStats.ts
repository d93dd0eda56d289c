// The small statistics of a project file shown on its recent-files tile.

import { cardKind } from "../records/cardIdentity";
import { countWords } from "../text/wordCount";

export interface ProjectStats {
  /** Boards of the project. */
  tracks: number;
  /** Slots holding the old chapter-header card. */
  chapters: number;
  /** Other slots holding a card plus every stacked card: what the board shows (an id that names no card shows as empty). */
  scenes: number;
  words: number;
}

const isList = (v: unknown): v is unknown[] => Array.isArray(v);
const namesShownCard = (id: unknown) => cardKind(id) !== null && cardKind(id) !== "chapterHeader";

// Counted with the board's own rule, so a tile shows the total the board shows.
const noteWords = (note: unknown): number => (typeof note === "string" ? countWords(note) : 0);

/** The statistics of a parsed project file, or undefined when it has no boards or is not shaped like one. */
export function computeProjectStats(file: unknown): ProjectStats | undefined {
  try {
    const planners = (file as { planners?: unknown }).planners;
    if (!isList(planners) || planners.length === 0) return undefined;
    const stats: ProjectStats = { tracks: planners.length, chapters: 0, scenes: 0, words: 0 };
    for (const board of planners as Record<string, unknown>[]) {
      for (const id of board.slotIds as unknown[]) {
        const kind = cardKind(id);
        if (kind === "chapterHeader") stats.chapters++;
        else if (kind !== null) stats.scenes++;
      }
      for (const stack of isList(board.slotStacks) ? board.slotStacks : []) {
        if (isList(stack)) stats.scenes += stack.filter(namesShownCard).length;
      }
      for (const note of isList(board.notes) ? board.notes : []) stats.words += noteWords(note);
      for (const notes of isList(board.stackNotes) ? board.stackNotes : []) {
        if (isList(notes)) for (const note of notes) stats.words += noteWords(note);
      }
    }
    return stats;
  } catch {
    return undefined;
  }
}

export function projectStatsFromText(text: string): ProjectStats | undefined {
  try {
    return computeProjectStats(JSON.parse(text));
  } catch {
    return undefined;
  }
}
