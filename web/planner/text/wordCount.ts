import { htmlToText } from "./noteText";

// The one word-counting rule of the program: the board, the beat writer, the
// manuscript view, the compile, the goals, the reports and the dashboard all
// count with it, so a beat shows the same number everywhere. A word is a run of characters between white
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

const countMemoLimit = 4000;
const countMemo = new Map<string, number>();

/** Words of a note, plain or HTML, read through the note's text; memoised, since the board recounts on every render. */
export function countWords(note: string | null | undefined): number {
  if (!note) return 0;
  const known = countMemo.get(note);
  if (known !== undefined) return known;
  const count = countTextWords(htmlToText(note));
  if (countMemo.size > countMemoLimit) countMemo.clear();
  countMemo.set(note, count);
  return count;
}
