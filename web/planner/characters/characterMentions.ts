// The mention scan: scenes and stacked cards of the active board whose title
// or note names a character's first word while the card is not tagged with
// that character; and the tags that applying the chosen findings adds.

import type { BoardState } from "../records/boardSchema";
import { firstName } from "../records/textFormat";
import { notePlainText } from "../text/noteText";

interface MentionMatch {
  slotIdx: number;
  /** null for the slot's primary card. */
  stackIdx: number | null;
}

export interface MentionResult {
  /** The full character name. */
  name: string;
  matches: MentionMatch[];
}

export type MentionBoard = Pick<BoardState, "slotChars" | "stackChars" | "slotTitles" | "slotNotes" | "stackTitles" | "stackNotes" | "stackSlots">;

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// A word boundary where letters, marks and digits of every script count as
// word characters, so "Zoë" is found whole and "Ana" is not found in "Anaïs".
const word = "[\\p{L}\\p{M}\\p{N}_]";
const boundary = `(?:(?<=${word})(?!${word})|(?<!${word})(?=${word}))`;

/** The first word as written or in upper case, as a whole word; null for a blank name. */
function mentionPattern(name: string): RegExp | null {
  const first = firstName(name);
  if (!first) return null;
  const upper = first.toUpperCase();
  const alternatives = upper === first ? escapeRegExp(first) : `${escapeRegExp(first)}|${escapeRegExp(upper)}`;
  return new RegExp(`${boundary}(?:${alternatives})${boundary}`, "u");
}

interface ScannedCard {
  match: MentionMatch;
  text: string;
  chars: readonly string[];
  /** The card's whole words, made on first use. */
  words?: ReadonlySet<string>;
}

const wordRuns = new RegExp(`${word}+`, "gu");
const wholeWord = new RegExp(`^${word}+$`, "u");

/**
 * Whether the card mentions the first word. A first word made of word
 * characters only is a whole-word match exactly when it is one of the text's
 * word runs, a set lookup; others take the pattern.
 */
function mentions(card: ScannedCard, first: string, pattern: RegExp): boolean {
  if (!wholeWord.test(first)) return pattern.test(card.text);
  card.words ??= new Set(card.text.match(wordRuns));
  return card.words.has(first) || card.words.has(first.toUpperCase());
}

/** Every card of the board with its text (title, a space, the note's plain text), read once. */
function scannedCards(board: MentionBoard): ScannedCard[] {
  const cards: ScannedCard[] = [];
  for (let slot = 0; slot < board.slotNotes.length; slot++) {
    cards.push({
      match: { slotIdx: slot, stackIdx: null },
      text: `${board.slotTitles[slot] ?? ""} ${notePlainText(board.slotNotes[slot])}`,
      chars: board.slotChars[slot] ?? [],
    });
    board.stackSlots[slot]?.forEach((card, j) => {
      if (card === null) return;
      cards.push({
        match: { slotIdx: slot, stackIdx: j },
        text: `${board.stackTitles[slot]?.[j] ?? ""} ${notePlainText(board.stackNotes[slot]?.[j])}`,
        chars: board.stackChars[slot]?.[j] ?? [],
      });
    });
  }
  return cards;
}

/** `scanCharacterMentions`: the characters with untagged mentions, most matches first, ties in list order. */
export function scanCharacterMentions(names: readonly string[], board: MentionBoard): MentionResult[] {
  const cards = scannedCards(board);
  const results: MentionResult[] = [];
  for (const name of names) {
    const pattern = mentionPattern(name);
    if (!pattern) continue;
    const first = firstName(name);
    const matches = cards.filter((card) => !card.chars.includes(name) && mentions(card, first, pattern)).map((card) => card.match);
    if (matches.length > 0) results.push({ name, matches });
  }
  return results.sort((a, b) => b.matches.length - a.matches.length);
}

const appended = (list: readonly string[] | null | undefined, name: string) => (list?.includes(name) ? [...list] : [...(list ?? []), name]);

/** The board's character lists with every result's name appended to its matched cards, in result order. */
export function tagMentions(board: Pick<BoardState, "slotChars" | "stackChars">, results: readonly MentionResult[]): Pick<BoardState, "slotChars" | "stackChars"> {
  const slotChars = [...board.slotChars];
  const stackChars = board.stackChars.map((cell) => (cell ? [...cell] : cell));
  for (const { name, matches } of results) {
    for (const { slotIdx, stackIdx } of matches) {
      if (stackIdx === null) {
        slotChars[slotIdx] = appended(slotChars[slotIdx], name);
        continue;
      }
      const cell = [...(stackChars[slotIdx] ?? [])];
      while (cell.length <= stackIdx) cell.push(null);
      cell[stackIdx] = appended(cell[stackIdx], name);
      stackChars[slotIdx] = cell;
    }
  }
  return { slotChars, stackChars };
}
