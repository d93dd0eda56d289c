import { parseInertFragment } from "./inertHtml";
import { looksLikeHtml } from "./noteText";

// The one word-counting rule of the program: the board, the beat writer, the
// manuscript view, the goals and the reports all count with it, so a beat shows
// the same number everywhere. A word is a run of characters between white
// space that holds at least one letter or digit; block boundaries and line
// breaks of an HTML note separate words, entities count as the characters they
// stand for, and markup inside a word (a bold syllable, a story tag) does not
// split it.

const isLetterOrDigit = /^[\p{L}\p{N}]$/u;
const isWhiteSpace = /^\s$/;

/** Whether the character is white space, as `\s` takes it; ASCII answers without a pattern. */
function isWhiteSpaceCode(code: number): boolean {
  if (code < 128) return code === 32 || (code >= 9 && code <= 13);
  return isWhiteSpace.test(String.fromCharCode(code));
}

/** Whether the character (or surrogate pair) at `i`, whose first code unit is `code`, is a letter or a digit. */
function letterOrDigitAt(text: string, i: number, code: number): boolean {
  if (code < 128) return (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
  return isLetterOrDigit.test(String.fromCodePoint(text.codePointAt(i)!));
}

// One pass over the characters: a long project's notes hold a million words,
// counted when it opens, so no token list is made.
export function countTextWords(text: string | null | undefined): number {
  if (!text) return 0;
  let count = 0;
  let counted = false;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (isWhiteSpaceCode(code)) counted = false;
    else if (!counted && letterOrDigitAt(text, i, code)) {
      count++;
      counted = true;
    }
  }
  return count;
}

const separatingTags = new Set([
  "ADDRESS", "ARTICLE", "ASIDE", "BLOCKQUOTE", "BR", "DD", "DIV", "DL", "DT", "FIGCAPTION", "FIGURE",
  "FOOTER", "H1", "H2", "H3", "H4", "H5", "H6", "HEADER", "HR", "LI", "OL", "P", "PRE", "SECTION",
  "TABLE", "TD", "TH", "TR", "UL",
]);
const silentTags = new Set(["SCRIPT", "STYLE", "TEMPLATE"]);

function collectText(node: Node, out: string[]): void {
  for (const child of Array.from(node.childNodes)) {
    if (child.nodeType === Node.TEXT_NODE) {
      out.push((child as Text).data);
    } else if (child.nodeType === Node.ELEMENT_NODE) {
      const tag = (child as Element).tagName;
      if (silentTags.has(tag)) continue;
      const separates = separatingTags.has(tag);
      if (separates) out.push(" ");
      collectText(child, out);
      if (separates) out.push(" ");
    }
  }
}

/** The text of a note with a space at every block boundary and line break. */
function readableNoteText(note: string | null | undefined): string {
  if (!note) return "";
  if (!looksLikeHtml(note)) return note;
  const out: string[] = [];
  collectText(parseInertFragment(note), out);
  return out.join("");
}

const countMemoLimit = 4000;
const countMemo = new Map<string, number>();

/** Words of a note, plain or HTML; memoised like the note text, since the board recounts on every render. */
export function countWords(note: string | null | undefined): number {
  if (!note) return 0;
  const known = countMemo.get(note);
  if (known !== undefined) return known;
  const count = countTextWords(readableNoteText(note));
  if (countMemo.size > countMemoLimit) countMemo.clear();
  countMemo.set(note, count);
  return count;
}
