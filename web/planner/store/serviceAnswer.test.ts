// @vitest-environment node
import { maxInnerItems, maxTextLength } from "./answerBounds";
import { answerRecord, answerRecords, answerRecordsOf, maxAnswerBytes, workerFrom } from "./serviceAnswer";

/** A stand-in worker that answers `reply` (or fails), noting what it was sent and whether it was ended. */
function fakeWorker(reply: unknown | "fails") {
  const sent: unknown[] = [];
  let ended = false;
  const start = () => {
    const worker = {
      onmessage: null as ((event: { data: unknown }) => void) | null,
      onerror: null as ((event: { message: string }) => void) | null,
      postMessage(message: unknown) {
        sent.push(message);
        queueMicrotask(() => (reply === "fails" ? worker.onerror?.({ message: "no worker here" }) : worker.onmessage?.({ data: reply })));
      },
      terminate: () => void (ended = true),
    };
    return worker as unknown as Worker;
  };
  return { start, sent, ended: () => ended };
}

describe("the records of one answer", () => {
  const huge = "N".repeat(1 << 20);

  it.each<[string, unknown, number, unknown[]]>([
    ["at most the records asked for", { data: [{ id: 1 }, { id: 2 }, { id: 3 }] }, 2, [{ id: 1 }, { id: 2 }]],
    ["only records with a card id", { data: [null, "x", [1], { id: 0 }, { id: -4 }, { id: 2.5 }, { id: "7" }, { name: "none" }, { id: 9 }] }, 5, [{ id: 9 }]],
    ["each text cut to its bound", { data: [{ id: 1, name: huge }] }, 1, [{ id: 1, name: "N".repeat(maxTextLength) }]],
    ["each inner list cut to its bound", { data: [{ id: 1, whenToUse: Array(5000).fill("w") }] }, 1, [{ id: 1, whenToUse: Array(maxInnerItems).fill("w") }]],
    ["nothing nested deeper than a card goes", { data: [{ id: 1, a: { b: { c: { d: { e: { f: 1 } } } } } }] }, 1, [{ id: 1, a: { b: { c: { d: { e: null } } } } }]],
  ])("gives %s", async (_, body, limit, expected) => {
    expect(await answerRecords(Response.json(body), limit, null)).toEqual(expected);
  });

  it("gives of a look-up by ids only the records of those ids, however many others come first", async () => {
    const data = [...Array.from({ length: 1000 }, (_, i) => ({ id: 100 + i })), { id: 7, name: "Asked" }, { id: 3 }];
    expect(await answerRecordsOf(Response.json({ data }), [3, 7, 7], null)).toEqual([{ id: 7, name: "Asked" }, { id: 3 }]);
  });

  it("keeps a key named __proto__ as a field, never as the record's prototype", async () => {
    const [record] = await answerRecords(new Response('{"data":[{"id":1,"__proto__":{"polluted":true}}]}'), 1, null);
    expect(Object.getPrototypeOf(record)).toBe(Object.prototype);
    expect((record as { polluted?: unknown }).polluted).toBeUndefined();
  });

  it.each([
    ["an answer larger than an answer may be", () => new Response("[" + " ".repeat(maxAnswerBytes) + "]")],
    ["a refusal", () => Response.json({ error: "Sign in" }, { status: 401 })],
    ["an answer that is not JSON", () => new Response("<html>")],
    ["an answer without a list", () => Response.json({ data: { id: 1 } })],
  ])("rejects %s", async (_, answer) => {
    await expect(answerRecords(answer(), 10, null)).rejects.toThrow();
  });

  it.each<[string, unknown, unknown]>([
    ["one record, bounded", { data: { id: 4, name: huge } }, { id: 4, name: "N".repeat(maxTextLength) }],
    ["a list where one record is wanted", { data: [{ id: 4 }] }, null],
    ["a record without a card id", { data: { name: "x" } }, null],
  ])("reads %s", async (_, body, expected) => {
    const read = answerRecord(Response.json(body), null);
    await (expected === null ? expect(read).rejects.toThrow(/not a record/) : expect(read).resolves.toEqual(expected));
  });
});

describe("a large answer", () => {
  const large = JSON.stringify({ data: [{ id: 1, name: "x".repeat(workerFrom) }] });

  it("is read in a worker, which is given the bytes and the shape and ended once it answers", async () => {
    const worker = fakeWorker([{ id: 1, name: "From the worker" }]);
    expect(await answerRecords(new Response(large), 10, worker.start)).toEqual([{ id: 1, name: "From the worker" }]);
    expect(worker.sent).toEqual([{ bytes: expect.any(ArrayBuffer), shape: { list: 10 } }]);
    expect(worker.ended()).toBe(true);
    // A small answer is read on the page.
    expect(await answerRecords(Response.json({ data: [{ id: 2, name: "Here" }] }), 10, worker.start)).toEqual([{ id: 2, name: "Here" }]);
    expect(worker.sent).toHaveLength(1);
  });

  it("is read on the page, bounded all the same, when the worker fails", async () => {
    const worker = fakeWorker("fails");
    expect(await answerRecords(new Response(large), 10, worker.start)).toEqual([{ id: 1, name: "x".repeat(maxTextLength) }]);
    expect(worker.ended()).toBe(true);
  });
});
