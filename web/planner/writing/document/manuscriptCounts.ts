// The manuscript's word counts: per beat with the one word count of the
// program, summed per chapter and in total, and the progress towards the target.

import { countWords } from "../../text/wordCount";
import type { ListedBeat } from "./manuscriptBeats";

export interface ManuscriptCounts {
  total: number;
  byChapter: ReadonlyMap<string, number>;
  byBeat: ReadonlyMap<string, number>;
}

export function manuscriptCounts(beats: readonly ListedBeat[]): ManuscriptCounts {
  const byChapter = new Map<string, number>();
  const byBeat = new Map<string, number>();
  let total = 0;
  for (const beat of beats) {
    const words = countWords(beat.note);
    byBeat.set(beat.id, words);
    byChapter.set(beat.chapterName, (byChapter.get(beat.chapterName) ?? 0) + words);
    total += words;
  }
  return { total, byChapter, byBeat };
}

/** Percent of the target reached, at most 100; null without a target above 0. */
export function progressPercent(total: number, target: number | null | undefined): number | null {
  if (!target || target <= 0) return null;
  return Math.min(100, Math.round((total / target) * 100));
}
