// The prose as sentences for line editing. Each sentence keeps where it
// starts in the text it was taken from, so an edit lands on that sentence
// and not on an earlier copy of the same words.
import { appendAll } from "../../records/lists";


export interface Sentence {
  text: string;
  /** Offset of its first character in the whole text. */
  start: number;
}

const enders = new Set([".", "!", "?", "…"]);
const quoteEscapeWords = 50;

const wordCount = (text: string) => (text.trim() ? text.trim().split(/\s+/).length : 0);

/** The sentences of one paragraph that starts at `offset` in the whole text. */
function paragraphSentences(paragraph: string, offset: number): Sentence[] {
  const found: Sentence[] = [];
  const keep = (from: number, to: number) => {
    const raw = paragraph.slice(from, to);
    const text = raw.trim();
    if (text) found.push({ text, start: offset + from + (raw.length - raw.trimStart().length) });
  };
  let curly = 0;
  let straight = 0;
  let from = 0;
  for (let i = 0; i < paragraph.length; i++) {
    const c = paragraph[i];
    if (c === "“") curly++;
    else if (c === "”") curly = Math.max(0, curly - 1);
    else if (c === '"') straight++;
    if (!enders.has(c)) continue;
    const next = paragraph[i + 1];
    if (next !== undefined && next !== " ") continue;
    const quoted = curly > 0 || straight % 2 === 1;
    if (quoted && wordCount(paragraph.slice(from, i + 1)) < quoteEscapeWords) continue;
    keep(from, i + 1);
    from = next === " " ? i + 2 : i + 1;
  }
  keep(from, paragraph.length);
  return found;
}

/** The sentences of a rendered text; "(No text yet)" when there are none. */
export function splitSentences(text: string): Sentence[] {
  const sentences: Sentence[] = [];
  const paragraphs = /[^\n]+/g;
  for (let match = paragraphs.exec(text); match; match = paragraphs.exec(text)) {
    const raw = match[0];
    const lead = raw.length - raw.trimStart().length;
    const paragraph = raw.trim();
    if (paragraph.length <= 1) continue;
    const found = paragraphSentences(paragraph, match.index + lead);
    appendAll(sentences, found.length > 0 ? found : [{ text: paragraph, start: match.index + lead }]);
  }
  return sentences;
}

export const noTextYet = "(No text yet)";

function occurrences(haystack: string, needle: string): number[] {
  const at: number[] = [];
  for (let i = haystack.indexOf(needle); i >= 0 && needle; i = haystack.indexOf(needle, i + needle.length)) at.push(i);
  return at;
}

/**
 * Replaces the sentence in the editor: the copy of its words that is its own
 * (counted among the copies before its place in `text`), when it lies inside
 * one text node. Answers whether the editor was changed.
 */
export function replaceSentence(editor: HTMLElement, text: string, sentence: Sentence, replacement: string): boolean {
  const copiesBefore = occurrences(text.slice(0, sentence.start), sentence.text).length;
  const walker = editor.ownerDocument.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
  const inNodes: [Text, number][] = [];
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    for (const at of occurrences(node.data, sentence.text)) inNodes.push([node, at]);
  }
  // Copies that span formatting would shift the count: then only a single copy is safe to change.
  const total = occurrences(text, sentence.text).length;
  const target = inNodes.length === total ? inNodes[copiesBefore] : total === 1 ? inNodes[0] : undefined;
  if (!target) return false;
  const [node, at] = target;
  node.data = node.data.slice(0, at) + replacement + node.data.slice(at + sentence.text.length);
  return true;
}

/** The text and sentences after one sentence was replaced. */
export function afterReplacement(text: string, sentences: readonly Sentence[], index: number, replacement: string): { text: string; sentences: Sentence[] } {
  const old = sentences[index];
  const shift = replacement.length - old.text.length;
  return {
    text: text.slice(0, old.start) + replacement + text.slice(old.start + old.text.length),
    sentences: sentences.map((s, i) => (i === index ? { text: replacement, start: s.start } : i > index ? { ...s, start: s.start + shift } : s)),
  };
}

/** How long play stays on a sentence at `wpm` words a minute. */
export function readingDelayMs(sentence: string, wpm: number): number {
  return Math.max(1800, Math.round((wordCount(sentence) / wpm) * 60000));
}
