// The words that spell checking looks at: runs of letters and combining
// marks of any script with apostrophes inside them, so "café", "Zoë" and
// "don’t" stay whole and a quote mark around a word is never part of it.

export interface SpellToken {
  /** The word as checked: NFC, with curly apostrophes made straight. */
  word: string;
  node: Text;
  /** Where the word starts in the node's text, and how long it is there. */
  offset: number;
  length: number;
}

const wordRun = /[\p{L}\p{M}\p{N}]+(?:['’][\p{L}\p{M}\p{N}]+)*/gu;
const digit = /\p{N}/u;

/** The words of one text; words holding digits and single letters are left out. */
export function textWords(text: string): { word: string; offset: number; length: number }[] {
  const words: { word: string; offset: number; length: number }[] = [];
  for (const run of text.matchAll(wordRun)) {
    if (digit.test(run[0])) continue;
    const word = run[0].normalize("NFC").replaceAll("’", "'");
    if ([...word.replace(/\p{M}/gu, "")].length < 2) continue;
    words.push({ word, offset: run.index, length: run[0].length });
  }
  return words;
}

/** Every word in the text nodes under the root, in document order. */
export function tokenizeWords(root: Node): SpellToken[] {
  const doc = root.ownerDocument ?? (root as Document);
  const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const tokens: SpellToken[] = [];
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    for (const found of textWords(node.data)) tokens.push({ ...found, node });
  }
  return tokens;
}

/** Whether the token's place in the document still holds the text it was found as. */
export function tokenStillHolds(token: SpellToken, root?: Node): boolean {
  const { node, offset, length } = token;
  if (root ? !root.contains(node) : !node.isConnected) return false;
  const raw = node.data.slice(offset, offset + length);
  if (raw.normalize("NFC").replaceAll("’", "'") !== token.word) return false;
  // A letter joined on either side makes it another word.
  const around = node.data.slice(Math.max(0, offset - 1), offset) + node.data.slice(offset + length, offset + length + 1);
  return !/[\p{L}\p{M}\p{N}]/u.test(around);
}

/** The token's range, or null once the text there has changed. */
export function tokenRange(token: SpellToken): Range | null {
  if (!tokenStillHolds(token)) return null;
  const range = token.node.ownerDocument.createRange();
  range.setStart(token.node, token.offset);
  range.setEnd(token.node, token.offset + token.length);
  return range;
}
