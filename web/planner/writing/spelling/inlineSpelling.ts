import { loadDictionary, type SpellLanguage } from "./spellChecker";
import { tokenizeWords, tokenRange, tokenStillHolds, type SpellToken } from "./spellTokens";
import "./spelling.css";

// Misspelled words underlined in place through the web view's custom
// highlight registry, which is not part of the document and so is never saved.

const spellHighlightName = "pv-spell";

export function spellHighlightsSupported(): boolean {
  return typeof CSS !== "undefined" && "highlights" in CSS && typeof Highlight === "function";
}

/** The words under the roots that the checker of the language does not accept. */
export async function findMisspellings(roots: readonly Node[], language?: SpellLanguage, skip?: ReadonlySet<string>): Promise<SpellToken[]> {
  const tokens = roots.flatMap((root) => tokenizeWords(root)).filter((token) => !skip?.has(token.word.toLowerCase()));
  const checker = await loadDictionary(language);
  const accepted = await checker.accepts(tokens.map((token) => token.word));
  return tokens.filter((_, i) => !accepted[i]);
}

/** Replaces the whole "pv-spell" set by the tokens' ranges; a token whose text has changed is left out. */
export function markMisspellings(tokens: readonly SpellToken[]): void {
  if (!spellHighlightsSupported()) return;
  const ranges = tokens.map(tokenRange).filter((range): range is Range => range !== null);
  const highlight = new Highlight();
  for (const range of ranges) highlight.add(range);
  CSS.highlights.set(spellHighlightName, highlight);
}

export function clearMisspellingMarks(): void {
  if (spellHighlightsSupported()) CSS.highlights.delete(spellHighlightName);
}

function caretAt(x: number, y: number): { node: Node; offset: number } | null {
  const doc = document as Document & { caretRangeFromPoint?: (x: number, y: number) => Range | null };
  if (typeof doc.caretPositionFromPoint === "function") {
    const position = doc.caretPositionFromPoint(x, y);
    return position ? { node: position.offsetNode, offset: position.offset } : null;
  }
  const range = doc.caretRangeFromPoint?.(x, y);
  return range ? { node: range.startContainer, offset: range.startOffset } : null;
}

const holds = (token: SpellToken, node: Node, offset: number) =>
  token.node === node && offset >= token.offset && offset <= token.offset + token.length;

/** The misspelled token holding the selection start, else the one under the point. */
export function misspelledTokenAt(tokens: readonly SpellToken[], x: number, y: number): SpellToken | null {
  const selection = window.getSelection();
  if (selection && selection.rangeCount > 0) {
    const { startContainer, startOffset } = selection.getRangeAt(0);
    const selected = tokens.find((token) => holds(token, startContainer, startOffset));
    if (selected) return selected;
  }
  const caret = caretAt(x, y);
  return (caret && tokens.find((token) => holds(token, caret.node, caret.offset))) || null;
}

/**
 * Puts the text in place of the token, through the editing command so undo
 * keeps it, only while the token's place still holds its word; false when
 * the text there has changed since it was checked.
 */
export function replaceToken(token: SpellToken, text: string): boolean {
  const range = tokenRange(token);
  if (!range || !tokenStillHolds(token)) return false;
  const selection = window.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
  let done = false;
  try {
    done = document.execCommand("insertText", false, text);
  } catch {
    done = false;
  }
  if (!done && tokenStillHolds(token)) {
    token.node.replaceData(token.offset, token.length, text);
    selection?.collapse(token.node, token.offset + text.length);
    done = true;
  }
  return done;
}
