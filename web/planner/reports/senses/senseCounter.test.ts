import { describe, expect, it } from "vitest";
import { boardState } from "../../board/testing/testBoards";
import { senseKinds } from "../../records/palettes";
import { countSenseWords } from "../../writing/senses/senseLexicon";
import { buildReportModel } from "../reportModel";
import { countSensesAhead } from "./senseProse";
import { countTexts, RowSenses } from "./rowSenses";
import type { SenseCountAnswer, SenseCountRequest } from "./senseCountProtocol";
import { countSensesHere, partChars, workerSenseCounter, type RowSenseCounts, type SenseCounter } from "./senseCounter";

const texts = [
  "The dim light glowed; she glimpses the red glow, dimly.",
  "",
  "A sour smell, a sour taste. Don't touch the cold rail.",
  "Nothing here at all.",
  "She heard the bell ring and felt the wind on her skin.",
];

/** The direct count of each text, five counts a row. */
const direct = (rows: readonly string[]) => rows.flatMap((text) => senseKinds.map(({ key }) => (text ? countSenseWords(text, key) : 0)));

/**
 * A stand-in for the worker: counts a copy of each message as the worker does
 * and answers later; `fail` makes it report an error instead of answering.
 * Each start is a worker of its own.
 */
function fakeWorker({ fail = false } = {}) {
  const posted: SenseCountRequest[] = [];
  const workers: { terminated: boolean }[] = [];
  const start = () => {
    const worker = {
      onmessage: null as ((event: MessageEvent<SenseCountAnswer>) => void) | null,
      onerror: null as (() => void) | null,
      terminated: false,
      postMessage(request: SenseCountRequest) {
        posted.push(structuredClone(request));
        const copy = structuredClone(request);
        setTimeout(() => {
          if (worker.terminated) return;
          if (fail) worker.onerror?.();
          else worker.onmessage?.({ data: { id: copy.id, counts: countTexts(copy.texts) } } as MessageEvent<SenseCountAnswer>);
        });
      },
      terminate() {
        worker.terminated = true;
      },
    };
    workers.push(worker);
    return worker as unknown as Worker;
  };
  return { workers, posted, start };
}

const counted = (counter: SenseCounter, rows: readonly string[]) =>
  new Promise<number[]>((resolve) => counter.count(rows, (counts: RowSenseCounts) => resolve([...counts])));

describe("the rows' counts", () => {
  const all = texts.map((_, row) => row);
  it("places the changed rows' counts among those kept", () => {
    const rows = new RowSenses();
    expect([...rows.take(texts.length, all, countTexts(texts))]).toEqual(direct(texts));
    const next = [...texts];
    next[1] = "A loud crash and a whisper.";
    expect([...rows.take(next.length, [1], countTexts([next[1]]))]).toEqual(direct(next));
  });

  it.each([
    ["shrinks", texts.slice(0, 2)],
    ["grows", [...texts, "The bitter coffee burnt her tongue."]],
  ])("keeps the first rows' counts when the board %s", (_, rowsNow) => {
    const rows = new RowSenses();
    rows.take(texts.length, all, countTexts(texts));
    const added = rowsNow.slice(texts.length);
    expect([...rows.take(rowsNow.length, added.map((_, k) => texts.length + k), countTexts(added))]).toEqual(direct(rowsNow));
  });
});

describe("counting in the worker", () => {
  it("answers the direct counts, sending the worker only the rows changed since the last message", async () => {
    const { posted, start } = fakeWorker();
    const counter = workerSenseCounter(start);
    expect(await counted(counter, texts)).toEqual(direct(texts));
    const next = texts.map((text, row) => (row === 3 ? "The taste of salt." : text));
    expect(await counted(counter, next)).toEqual(direct(next));
    expect(posted.map(({ texts: sent }) => sent)).toEqual([texts, ["The taste of salt."]]);
  });

  it("ends the worker once every answer is in, and starts one again for the next change", async () => {
    const { workers, start } = fakeWorker();
    const counter = workerSenseCounter(start);
    const first = counted(counter, texts.slice(0, 3));
    const second = counted(counter, texts);
    await Promise.all([first, second]);
    expect(workers.map((w) => w.terminated)).toEqual([true]);
    const next = texts.map((text, row) => (row === 0 ? "The taste of salt." : text));
    expect(await counted(counter, next)).toEqual(direct(next));
    expect(workers.map((w) => w.terminated)).toEqual([true, true]);
  });

  it("answers an unchanged board from the counts kept, without a worker", async () => {
    const { workers, start } = fakeWorker();
    const counter = workerSenseCounter(start);
    await counted(counter, texts);
    expect(await counted(counter, [...texts])).toEqual(direct(texts));
    expect(workers).toHaveLength(1);
  });

  it("sends a long book's prose a part at a time and puts the parts' counts together", async () => {
    const { posted, start } = fakeWorker();
    const long = texts.map((text) => `${text} `.repeat(Math.ceil(partChars / 2 / (text.length + 1))));
    expect(await counted(workerSenseCounter(start), long)).toEqual(direct(long));
    expect(posted.map((post) => post.texts.length)).toEqual([1, 1, 1, 1, 1]);
  });

  it("sends the next part only once the one before is answered", async () => {
    const { posted, start } = fakeWorker();
    const long = texts.map((text) => `${text} `.repeat(Math.ceil(partChars / 2 / (text.length + 1))));
    const counts = counted(workerSenseCounter(start), long);
    expect(posted).toHaveLength(1);
    await counts;
    expect(posted).toHaveLength(5);
  });

  it("counts every part on the page when the worker cannot be sent one", async () => {
    const gone = {
      postMessage() {
        throw new Error("gone");
      },
      terminate() {},
    };
    const counter = workerSenseCounter(() => gone as unknown as Worker);
    const long = texts.map((text) => `${text} `.repeat(Math.ceil(partChars / 2 / (text.length + 1))));
    expect(await counted(counter, long)).toEqual(direct(long));
  });

  it("hands each request its own answer when several are under way", async () => {
    const counter = workerSenseCounter(fakeWorker().start);
    const first = counted(counter, texts.slice(0, 3));
    const second = counted(counter, texts);
    expect(await Promise.all([first, second])).toEqual([direct(texts.slice(0, 3)), direct(texts)]);
  });

  it("counts on the page, alike, once the worker fails", async () => {
    const { workers, start } = fakeWorker({ fail: true });
    const counter = workerSenseCounter(start);
    const first = counted(counter, texts.slice(0, 2));
    const second = counted(counter, texts);
    expect(await Promise.all([first, second])).toEqual([direct(texts.slice(0, 2)), direct(texts)]);
    expect(workers.map((w) => w.terminated)).toEqual([true]);
    expect(await counted(counter, texts.slice(1))).toEqual(direct(texts.slice(1)));
  });
});

describe("the reports' sensory words from a counter that answers later", () => {
  const board = boardState({
    slotIds: [-1, -1, -1],
    chapterTitles: ["Track", null, null],
    notes: ["<p>The <b>red</b> glow</p><p>of the lamp.</p>", null, "A sour smell."],
  });
  const model = (counter: SenseCounter) =>
    buildReportModel({ board, guideCurve: null, boardId: null, records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} }, allChars: [], senseCounter: counter });

  it("has none until they are in, then tells its watchers and gives the same counts as counting here", async () => {
    const later = model(workerSenseCounter(fakeWorker().start));
    expect(later.senses).toBeNull();
    expect(later.hasSenses).toBeNull();
    await new Promise<void>((resolve) => later.watchSenses(resolve));
    const here = model(countSensesHere());
    expect(later.senses).toEqual(here.senses);
    expect(later.senses!.sight).toEqual([2, 0, 0]);
    expect(later.senses!.smell).toEqual([0, 0, 2]);
    expect(later.hasSenses).toBe(true);
  });

  it("finds the prose handed on ahead counted: the worker is sent no row again", async () => {
    const { posted, start } = fakeWorker();
    const counter = workerSenseCounter(start);
    countSensesAhead(board, null, counter);
    const later = model(counter);
    expect(later.senses).toBeNull();
    await new Promise<void>((resolve) => later.watchSenses(resolve));
    expect(later.senses).toEqual(model(countSensesHere()).senses);
    expect(posted.map(({ texts: sent }) => sent.length)).toEqual([3, 0]);
  });

  it("reads the prose ahead and asks for the count once it has read every row", () => {
    const asked: string[][] = [];
    const m = model({ count: (rows) => void asked.push([...rows]) });
    while (m.workAhead(5));
    expect(asked).toEqual([["The red glow\nof the lamp.", "", "A sour smell."]]);
    expect(m.senses).toBeNull();
    expect(asked).toHaveLength(1);
  });
});
