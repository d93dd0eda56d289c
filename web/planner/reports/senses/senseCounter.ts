// Where the report rows' sensory words are counted: in the sense-count worker,
// so that a long book's million words never hold the page's thread, or here
// on the page where there is no worker (or it failed to start).

import type { SenseWordCounter } from "../../board/senseData";
import { senseKinds } from "../../records/palettes";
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
  /** The changed rows' counts, filled a part at a time. */
  counts: Int32Array;
  /** The parts still to be answered. */
  left: number;
  done: (counts: RowSenseCounts) => void;
}

/** Characters of prose a message to the worker carries at most (a longer row goes alone). */
export const partChars = 1 << 18;

/** The texts cut into runs of at most `partChars` characters, with the index of each run's first; one empty run for none. */
function parts(texts: readonly string[]): { from: number; texts: string[] }[] {
  const runs = [{ from: 0, texts: [] as string[] }];
  let chars = 0;
  texts.forEach((text, t) => {
    if (chars > 0 && chars + text.length > partChars) {
      runs.push({ from: t, texts: [] });
      chars = 0;
    }
    runs[runs.length - 1].texts.push(text);
    chars += text.length;
  });
  return runs;
}

/**
 * Counts in a worker, sending it only the texts of the rows changed since the
 * texts sent before, a part of the prose a message and the next once the one
 * before is answered, so that neither side holds a second copy of a whole
 * book at once. The worker is started when there is something to count and
 * ended once every answer is in, so its heap is not held while the board
 * sits still. Should it fail, the counts still asked for, and every later
 * count, are made on the page instead.
 */
export function workerSenseCounter(start: () => Worker = startWorker): SenseCounter {
  const rows = new RowSenses();
  let worker: Worker | null = null;
  let failed = false;
  let sent: readonly string[] = [];
  let next = 0;
  /** The parts to be answered, in order: the first is with the worker. */
  const waiting = new Map<number, { call: Call; from: number; texts: string[] }>();
  const fill = (call: Call, from: number, counts: Int32Array) => {
    call.counts.set(counts, from * senseKinds.length);
    if (--call.left === 0) call.done(rows.take(call.length, call.rows, call.counts));
  };
  const stop = () => {
    worker?.terminate();
    worker = null;
  };
  const countHere = () => {
    stop();
    failed = true;
    const asked = [...waiting.values()];
    waiting.clear();
    for (const { call, from, texts } of asked) fill(call, from, countTexts(texts));
  };
  const started = () => {
    if (worker) return worker;
    worker = start();
    worker.onmessage = (event: MessageEvent<SenseCountAnswer>) => {
      const part = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      sendFirst();
      if (part) fill(part.call, part.from, event.data.counts);
    };
    worker.onerror = countHere;
    return worker;
  };
  const sendFirst = () => {
    const first = waiting.entries().next();
    if (first.done) return stop();
    const [id, { texts }] = first.value;
    try {
      started().postMessage({ id, texts });
    } catch {
      countHere();
    }
  };
  return {
    count(texts, done) {
      const changed = changedRows(sent, texts);
      sent = texts;
      const changedTexts = changed.map((row) => texts[row]);
      const call: Call = { length: texts.length, rows: changed, counts: new Int32Array(changed.length * senseKinds.length), left: 1, done };
      const idle = waiting.size === 0;
      // Nothing to count and nothing under way: the counts kept are the answer.
      if (failed || (changed.length === 0 && idle)) return fill(call, 0, countTexts(changedTexts));
      const runs = parts(changedTexts);
      call.left = runs.length;
      for (const run of runs) waiting.set(next++, { call, ...run });
      if (idle) sendFirst();
    },
  };
}

let pageCounter: SenseCounter | null = null;

/** The page's one counter: it keeps the counts from one opening of the reports to the next. */
export function pageSenseCounter(): SenseCounter {
  pageCounter ??= typeof Worker === "function" ? workerSenseCounter() : countSensesHere();
  return pageCounter;
}
