// Words written on the board, counted with the program's one word rule, and
// the daily history of the total that the word-count goals read.

import type { BoardState } from "../records/boardSchema";
import type { CardId } from "../records/cardIdentity";
import { countWords } from "../text/wordCount";
import { proseOfNote } from "./beatProse";
import { lastAnswer } from "./lastAnswer";

export interface WrittenWords {
  /** Per display slot: the words of its note's prose, or null when none or the slot is in research mode. */
  slotActualWordCounts: (number | null)[];
  /** Per display slot and stacked card; a slot in research mode has null for its whole stack. */
  stackActualWordCounts: ((number | null)[] | null)[];
  totalActualWords: number;
}

// The prose as the manuscript and the compile take it: a Time Craft card's free notes, not its dates.
const wordsOrNull = (card: { id: CardId } | null | undefined, note: string | null | undefined) => countWords(proseOfNote(card?.id, note)) || null;

type WordSource = Pick<BoardState, "slots" | "slotNotes" | "slotModes" | "stackNotes" | "stackSlots" | "stackModes">;

// The autosave, the word count, the sprint and the dashboard ask after every board change, most of which leave
// every note as it was.
const lastWords = lastAnswer<WrittenWords>();

export function writtenWords(state: WordSource, length: number): WrittenWords {
  const { slots, slotNotes, slotModes, stackNotes, stackSlots, stackModes } = state;
  return lastWords([length, slots, slotNotes, slotModes, stackNotes, stackSlots, stackModes], () => countWritten(state, length));
}

function countWritten(state: WordSource, length: number): WrittenWords {
  let total = 0;
  const slotActualWordCounts = Array.from({ length }, (_, i) => {
    const words = state.slotModes[i] === "research" ? null : wordsOrNull(state.slots[i], state.slotNotes[i]);
    total += words ?? 0;
    return words;
  });
  const stackActualWordCounts = Array.from({ length }, (_, i) => {
    const cards = state.stackSlots[i];
    if (!cards || state.slotModes[i] === "research") return null;
    const notes = state.stackNotes[i] ?? [];
    const modes = state.stackModes[i] ?? [];
    return cards.map((card, j) => {
      const words = modes[j] === "research" ? null : wordsOrNull(card, notes[j]);
      total += words ?? 0;
      return words;
    });
  });
  return { slotActualWordCounts, stackActualWordCounts, totalActualWords: total };
}

/** How long the total must stay unchanged before the history takes it. */
export const wordHistoryDelayMs = 4000;

const utcDay = (time: number) => new Date(time).toISOString().slice(0, 10);

/**
 * The history with today's total (UTC). On the first day with no earlier
 * entry, yesterday gets the same total as a baseline, so that words written
 * before the history began do not count as written today. The same map comes
 * back when nothing changes.
 */
export function nextWordHistory(
  history: { readonly [day: string]: number },
  total: number,
  now: number = Date.now(),
): { readonly [day: string]: number } {
  const today = utcDay(now);
  if (history[today] === total) return history;
  const next: Record<string, number> = { ...history, [today]: total };
  const hasEarlier = Object.keys(history).some((day) => day < today);
  if (!(today in history) && !hasEarlier) next[utcDay(now - 86_400_000)] = total;
  return next;
}
