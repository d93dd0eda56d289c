// Where the report rows' sensory words are counted: in the sense-count worker,
// so that a long book's million words never hold the page's thread, or here
// on the page where there is no worker (or it failed to start).

import type { SenseWordCounter } from "../../board/senseData";
import { countSenseWords } from "../../writing/senses/senseLexicon";
import { changedRows, RowSenses } from "./rowSenses";
import type { SenseCountAnswer } from "./senseCountProtocol";

/** Five counts a row, in the senses' order, row after row. */
export type RowSenseCounts = Int32Array;

export interface SenseCounter {
  /** Counts the rows' texts and hands the counts to `done`, at once or once they are in. */
  count(texts: readonly string[], done: (counts: RowSenseCounts) => void): void;
}

/** Counts on the page's own thread, handing the counts on before it returns. */
export function countSensesHere(count: SenseWordCounter = countSenseWords): SenseCounter {
  const rows = new RowSenses(count);
  let sent: readonly string[] = [];
  return {
    count(texts, done) {
      const { counts } = rows.answer({ id: 0, length: texts.length, changed: changedRows(sent, texts) });
      sent = texts;
      done(counts);
    },
  };
}

const startWorker = () => new Worker(new URL("./senseCountWorker.ts", import.meta.url), { type: "module" });

/**
 * Counts in a worker, sending it only the rows changed since the texts sent
 * before. Should the worker fail, the counts still asked for, and every later
 * count, are made on the page instead.
 */
export function workerSenseCounter(start: () => Worker = startWorker): SenseCounter {
  let worker: Worker | null = null;
  let here: SenseCounter | null = null;
  let sent: readonly string[] = [];
  let next = 0;
  const waiting = new Map<number, { texts: readonly string[]; done: (counts: RowSenseCounts) => void }>();
  const countHere = () => {
    worker?.terminate();
    here = countSensesHere();
    const asked = [...waiting.values()];
    waiting.clear();
    for (const { texts, done } of asked) here.count(texts, done);
  };
  const started = () => {
    if (worker) return worker;
    worker = start();
    worker.onmessage = (event: MessageEvent<SenseCountAnswer>) => {
      const call = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      call?.done(event.data.counts);
    };
    worker.onerror = countHere;
    return worker;
  };
  return {
    count(texts, done) {
      if (here) return here.count(texts, done);
      const id = next++;
      waiting.set(id, { texts, done });
      try {
        started().postMessage({ id, length: texts.length, changed: changedRows(sent, texts) });
        sent = texts;
      } catch {
        countHere();
      }
    },
  };
}

let pageCounter: SenseCounter | null = null;

/** The page's one counter: its worker keeps the texts from one opening of the reports to the next. */
export function pageSenseCounter(): SenseCounter {
  pageCounter ??= typeof Worker === "function" ? workerSenseCounter() : countSensesHere();
  return pageCounter;
}
