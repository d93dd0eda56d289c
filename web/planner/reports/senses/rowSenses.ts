// The sensory words of the report rows' texts: one count per sense and row,
// kept per row so that a new board state counts only the texts that changed.
// The worker and the page's own fallback share it, so both count alike.

import type { SenseWordCounter } from "../../board/senseData";
import { senseKinds } from "../../model/palettes";
import { countSenseWords } from "../../writing/senses/senseLexicon";
import type { SenseCountAnswer, SenseCountRequest } from "./senseCountProtocol";

const senseCount = senseKinds.length;

/** The rows' texts and their counts, changed a message at a time. */
export class RowSenses {
  readonly #count: SenseWordCounter;
  #texts: string[] = [];
  #counts = new Int32Array(0);

  constructor(count: SenseWordCounter = countSenseWords) {
    this.#count = count;
  }

  answer({ id, length, changed }: SenseCountRequest): SenseCountAnswer {
    if (length !== this.#texts.length) {
      const counts = new Int32Array(length * senseCount);
      counts.set(this.#counts.subarray(0, Math.min(length, this.#texts.length) * senseCount));
      this.#counts = counts;
      this.#texts.length = length;
    }
    for (const [row, text] of changed) {
      this.#texts[row] = text;
      senseKinds.forEach(({ key }, s) => (this.#counts[row * senseCount + s] = text ? this.#count(text, key) : 0));
    }
    return { id, counts: this.#counts.slice() };
  }
}

/** The rows whose text differs from the one sent before, with their texts. */
export function changedRows(sent: readonly string[], texts: readonly string[]): [number, string][] {
  const changed: [number, string][] = [];
  texts.forEach((text, row) => {
    if (row >= sent.length || sent[row] !== text) changed.push([row, text]);
  });
  return changed;
}
