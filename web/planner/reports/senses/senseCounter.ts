// Where the report rows' sensory words are counted: in the sense-count worker,
// so that a long book's million words never hold the page's thread, or here
// on the page where there is no worker (or it failed to start).

import type { SenseWordCounter } from "../../board/senseData";
import { countSenseWords } from "../../writing/senses/senseLexicon";
import { changedRows, countTexts, RowSenses } from "./rowSenses";
import type { SenseCountAnswer } from "./senseCountProtocol";

/** Five counts a row, in the senses' order, row after row. */
export type RowSenseCounts = Int32Array;

export interface SenseCounter {
  /** Counts the rows' texts and hands the counts to `done`, at once or once they are in. */
  count(texts: readonly string[], done: (counts: RowSenseCounts) => void): void;
}

/** Counts on the page's own thread, handing the counts on before it returns. */
export function countSensesHere(count: SenseWordCounter = countSenseWords): SenseCounter {
  const rows = new RowSenses();
  let sent: readonly string[] = [];
  return {
    count(texts, done) {
      const changed = changedRows(sent, texts);
      sent = texts;
      done(rows.take(texts.length, changed, countTexts(changed.map((row) => texts[row]), count)));
    },
  };
}

const startWorker = () => new Worker(new URL("./senseCountWorker.ts", import.meta.url), { type: "module" });

interface Call {
  length: number;
  rows: number[];
  texts: string[];
  done: (counts: RowSenseCounts) => void;
}

/**
 * Counts in a worker, sending it only the texts of the rows changed since the
 * texts sent before. The worker is started when there is something to count
 * and ended once every answer is in, so its heap is not held while the board
 * sits still. Should it fail, the counts still asked for, and every later
 * count, are made on the page instead.
 */
export function workerSenseCounter(start: () => Worker = startWorker): SenseCounter {
  const rows = new RowSenses();
  let worker: Worker | null = null;
  let failed = false;
  let sent: readonly string[] = [];
  let next = 0;
  const waiting = new Map<number, Call>();
  const settle = (call: Call, counts: Int32Array) => call.done(rows.take(call.length, call.rows, counts));
  const stop = () => {
    worker?.terminate();
    worker = null;
  };
  const countHere = () => {
    stop();
    failed = true;
    const asked = [...waiting.values()];
    waiting.clear();
    for (const call of asked) settle(call, countTexts(call.texts));
  };
  const started = () => {
    if (worker) return worker;
    worker = start();
    worker.onmessage = (event: MessageEvent<SenseCountAnswer>) => {
      const call = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      if (waiting.size === 0) stop();
      if (call) settle(call, event.data.counts);
    };
    worker.onerror = countHere;
    return worker;
  };
  return {
    count(texts, done) {
      const changed = changedRows(sent, texts);
      sent = texts;
      const call = { length: texts.length, rows: changed, texts: changed.map((row) => texts[row]), done };
      // Nothing to count and nothing under way: the counts kept are the answer.
      if (failed || (changed.length === 0 && waiting.size === 0)) return settle(call, countTexts(call.texts));
      const id = next++;
      waiting.set(id, call);
      try {
        started().postMessage({ id, texts: call.texts });
      } catch {
        countHere();
      }
    },
  };
}

let pageCounter: SenseCounter | null = null;

/** The page's one counter: it keeps the counts from one opening of the reports to the next. */
export function pageSenseCounter(): SenseCounter {
  pageCounter ??= typeof Worker === "function" ? workerSenseCounter() : countSensesHere();
  return pageCounter;
}
