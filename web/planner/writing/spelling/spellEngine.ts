import nspell from "nspell";

// One language's Hunspell-format checker, as the spelling worker runs it.

const maxSuggestions = 8;

/**
 * Edit distance where swapping two neighbouring letters costs half an edit:
 * transposed letters are the commonest typing slip, and the checker's own
 * order would list "ten" and "eh" before "the" for "teh".
 */
function typingDistance(a: string, b: string): number {
  const d = Array.from({ length: a.length + 1 }, (_, i) => [i, ...Array<number>(b.length).fill(0)]);
  for (let j = 1; j <= b.length; j++) d[0][j] = j;
  for (let i = 1; i <= a.length; i++) {
    for (let j = 1; j <= b.length; j++) {
      const cost = a[i - 1] === b[j - 1] ? 0 : 1;
      d[i][j] = Math.min(d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost);
      if (i > 1 && j > 1 && a[i - 1] === b[j - 2] && a[i - 2] === b[j - 1]) d[i][j] = Math.min(d[i][j], d[i - 2][j - 2] + 0.5);
    }
  }
  return d[a.length][b.length];
}

export interface SpellEngine {
  correct(word: string): boolean;
  /** At most eight, the nearest typing slips first, else in the checker's order. */
  suggest(word: string): string[];
  add(word: string): void;
}

export function createSpellEngine(aff: string, dic: string): SpellEngine {
  const checker = nspell({ aff, dic });
  return {
    correct: (word) => checker.correct(word),
    suggest: (word) => {
      const lower = word.toLowerCase();
      return checker
        .suggest(word)
        .map((suggestion, order) => ({ suggestion, order, distance: typingDistance(lower, suggestion.toLowerCase()) }))
        .sort((x, y) => x.distance - y.distance || x.order - y.order)
        .slice(0, maxSuggestions)
        .map(({ suggestion }) => suggestion);
    },
    add: (word) => void checker.add(word),
  };
}
