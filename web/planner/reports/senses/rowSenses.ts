// The sensory words of the report rows' texts: one count per sense and row,
// kept per row so that a new board state counts only the texts that changed.
// The page keeps the counts; the worker only counts the texts it is sent, so
// it holds none of the book's prose between messages.

import type { SenseWordCounter } from "../../board/senseData";
import { senseKinds } from "../../records/palettes";
import { countSenseWords } from "../../writing/senses/senseLexicon";

const senseCount = senseKinds.length;

/** Five counts a text, in the senses' order, text after text. */
export function countTexts(texts: readonly string[], count: SenseWordCounter = countSenseWords): Int32Array {
  const counts = new Int32Array(texts.length * senseCount);
  texts.forEach((text, t) => {
    if (text) senseKinds.forEach(({ key }, s) => (counts[t * senseCount + s] = count(text, key)));
  });
  return counts;
}

/** The rows' counts, changed a board state at a time. */
export class RowSenses {
  #length = 0;
  #counts = new Int32Array(0);

  /** The counts of a board of `length` rows, given the counts of the rows that changed (`rows`, in order): a copy of its own. */
  take(length: number, rows: readonly number[], counts: Int32Array): Int32Array {
    if (length !== this.#length) {
      const resized = new Int32Array(length * senseCount);
      resized.set(this.#counts.subarray(0, Math.min(length, this.#length) * senseCount));
      this.#counts = resized;
      this.#length = length;
    }
    rows.forEach((row, k) => this.#counts.set(counts.subarray(k * senseCount, (k + 1) * senseCount), row * senseCount));
    return this.#counts.slice();
  }
}

/** The rows whose text differs from the one sent before. */
export function changedRows(sent: readonly string[], texts: readonly string[]): number[] {
  const changed: number[] = [];
  texts.forEach((text, row) => {
    if (row >= sent.length || sent[row] !== text) changed.push(row);
  });
  return changed;
}
