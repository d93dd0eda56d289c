import { describe, expect, it } from "vitest";
import { boardState } from "../../board/testBoards";
import { senseKinds } from "../../model/palettes";
import { countSenseWords } from "../../writing/senses/senseLexicon";
import { buildReportModel } from "../reportModel";
import { countSensesAhead } from "./senseProse";
import { RowSenses } from "./rowSenses";
import type { SenseCountAnswer, SenseCountRequest } from "./senseCountProtocol";
import { countSensesHere, workerSenseCounter, type RowSenseCounts, type SenseCounter } from "./senseCounter";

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
 * A stand-in for the worker: runs the worker's own rows on a copy of each
 * message and answers later, as a worker does; `fail` makes it report an
 * error instead of answering.
 */
function fakeWorker({ fail = false } = {}) {
  const rows = new RowSenses();
  const posted: SenseCountRequest[] = [];
  const worker = {
    onmessage: null as ((event: MessageEvent<SenseCountAnswer>) => void) | null,
    onerror: null as (() => void) | null,
    terminated: false,
    postMessage(request: SenseCountRequest) {
      posted.push(structuredClone(request));
      const copy = structuredClone(request);
      setTimeout(() => (fail ? worker.onerror?.() : worker.onmessage?.({ data: rows.answer(copy) } as MessageEvent<SenseCountAnswer>)));
    },
    terminate() {
      worker.terminated = true;
    },
  };
  return { worker, posted, start: () => worker as unknown as Worker };
}

const counted = (counter: SenseCounter, rows: readonly string[]) =>
  new Promise<number[]>((resolve) => counter.count(rows, (counts: RowSenseCounts) => resolve([...counts])));

describe("the sense-count worker's rows", () => {
  it("counts each row as the direct count does, and recounts only the rows sent again", () => {
    const rows = new RowSenses();
    expect([...rows.answer({ id: 1, length: texts.length, changed: texts.map((text, row) => [row, text]) }).counts]).toEqual(direct(texts));
    const next = [...texts];
    next[1] = "A loud crash and a whisper.";
    const answer = rows.answer({ id: 2, length: next.length, changed: [[1, next[1]]] });
    expect(answer.id).toBe(2);
    expect([...answer.counts]).toEqual(direct(next));
  });

  it.each([
    ["shrinks", texts.slice(0, 2)],
    ["grows", [...texts, "The bitter coffee burnt her tongue."]],
  ])("keeps the first rows' counts when the board %s", (_, rowsNow) => {
    const rows = new RowSenses();
    rows.answer({ id: 1, length: texts.length, changed: texts.map((text, row) => [row, text]) });
    const added = rowsNow.slice(texts.length).map((text, k): [number, string] => [texts.length + k, text]);
    expect([...rows.answer({ id: 2, length: rowsNow.length, changed: added }).counts]).toEqual(direct(rowsNow));
  });
});

describe("counting in the worker", () => {
  it("answers the direct counts, sending the worker only the rows changed since the last message", async () => {
    const { posted, start } = fakeWorker();
    const counter = workerSenseCounter(start);
    expect(await counted(counter, texts)).toEqual(direct(texts));
    const next = texts.map((text, row) => (row === 3 ? "The taste of salt." : text));
    expect(await counted(counter, next)).toEqual(direct(next));
    expect(posted.map(({ length, changed }) => ({ length, rows: changed.map(([row]) => row) }))).toEqual([
      { length: 5, rows: [0, 1, 2, 3, 4] },
      { length: 5, rows: [3] },
    ]);
  });

  it("hands each request its own answer when several are under way", async () => {
    const counter = workerSenseCounter(fakeWorker().start);
    const first = counted(counter, texts.slice(0, 3));
    const second = counted(counter, texts);
    expect(await Promise.all([first, second])).toEqual([direct(texts.slice(0, 3)), direct(texts)]);
  });

  it("counts on the page, alike, once the worker fails", async () => {
    const { worker, start } = fakeWorker({ fail: true });
    const counter = workerSenseCounter(start);
    const first = counted(counter, texts.slice(0, 2));
    const second = counted(counter, texts);
    expect(await Promise.all([first, second])).toEqual([direct(texts.slice(0, 2)), direct(texts)]);
    expect(worker.terminated).toBe(true);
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
    expect(posted.map(({ changed }) => changed.length)).toEqual([3, 0]);
  });

  it("reads the prose ahead and asks for the count once it has read every row", () => {
    const asked: string[][] = [];
    const m = model({ count: (rows) => void asked.push([...rows]) });
    while (m.workAhead(5));
    expect(asked).toEqual([["The red glowof the lamp.", "", "A sour smell."]]);
    expect(m.senses).toBeNull();
    expect(asked).toHaveLength(1);
  });
});
