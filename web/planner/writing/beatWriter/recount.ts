import { countWords } from "../../text/wordCount";
import { counted } from "../../text/counted";

// The word count line under the formatting buttons. Words are counted from
// the editor's HTML with the program's one word rule, so paragraphs stay
// separate words and names such as "Zoë" count once, as on the board.

export function editorWordCount(html: string): number {
  return countWords(html);
}

/** "~N min read" from 100 words on, at 200 words a minute; null below. */
export function readingTime(words: number): string | null {
  if (words < 100) return null;
  return `~${Math.ceil(words / 200)} min read`;
}

export function wordCountLabel(words: number): string {
  const count = counted(words, "word", undefined, words.toLocaleString("en-US"));
  const time = readingTime(words);
  return time ? `${count} · ${time}` : count;
}
