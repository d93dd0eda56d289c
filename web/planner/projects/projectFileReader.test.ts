import { readOutsideBoard, readProjectStats, readProjectText, workerFrom } from "./projectFileReader";
import { runProjectTextJob, type ProjectTextJob } from "./projectFileParse";

// A large project: one board whose notes carry the text past the worker's threshold.
const largeText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Long", slotIds: [-1, -1], titles: ["One", "Two"], notes: ["word ".repeat(workerFrom / 4), "two words"] }],
  activeId: "b1",
});

/** A worker that reads the text as the real one does, or fails as a worker that cannot start. */
function fakeWorker(fails = false) {
  const started: ProjectTextJob[] = [];
  const start = () => {
    const worker = {
      onmessage: null as ((event: MessageEvent) => void) | null,
      onerror: null as ((event: ErrorEvent) => void) | null,
      terminate: vi.fn(),
      postMessage(job: ProjectTextJob) {
        started.push(job);
        queueMicrotask(() =>
          fails ? worker.onerror?.({ message: "no worker" } as ErrorEvent) : worker.onmessage?.({ data: structuredClone(runProjectTextJob(job)) } as MessageEvent),
        );
      },
    };
    return worker as unknown as Worker;
  };
  return { start, started };
}

describe("reading a project file's text", () => {
  it("reads a large text in the worker and a small one on the page, with the same result", async () => {
    const worker = fakeWorker();
    const large = await readProjectText(largeText, worker.start);
    expect(worker.started).toHaveLength(1);
    expect(large.check).toMatchObject({ ok: true });
    expect(large.check?.ok && large.check.file.boards[0].titles?.slice(0, 2)).toEqual(["One", "Two"]);
    expect(large.stats).toEqual({ tracks: 1, chapters: 0, scenes: 2, words: workerFrom / 4 + 2 });

    const small = await readProjectText('{"version":1,"planners":[{"id":"b1","name":"S","slotIds":[-1]}]}', worker.start);
    expect(worker.started).toHaveLength(1);
    expect(small.stats).toMatchObject({ scenes: 1 });
  });

  it("reads on the page when the worker fails, and tells text that is not JSON from a refused file", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const worker = fakeWorker(true);
    expect((await readProjectText(largeText, worker.start)).check).toMatchObject({ ok: true });
    expect(await readProjectText(`${largeText.slice(0, -1)}`, worker.start)).toEqual({ check: null, stats: undefined });
    expect((await readProjectText(JSON.stringify({ planners: [], pad: "x".repeat(workerFrom) }), worker.start)).check).toMatchObject({
      ok: false,
    });
  });

  it("counts a large file's statistics in the worker, and only they come back", async () => {
    const worker = fakeWorker();
    expect(await readProjectStats(largeText, worker.start)).toEqual({ tracks: 1, chapters: 0, scenes: 2, words: workerFrom / 4 + 2 });
    expect(worker.started.map((job) => job.read)).toEqual(["stats"]);
    // A small text, or one that is not a project, is counted on the page as before.
    expect(await readProjectStats('{"planners":[{"slotIds":[-1,-10]}]}', worker.start)).toEqual({ tracks: 1, chapters: 0, scenes: 2, words: 0 });
    expect(await readProjectStats(largeText.slice(0, -1), worker.start)).toBeUndefined();
    expect(worker.started).toHaveLength(2);
  });

  it("reads a large template board in the worker with the id and name given, and refuses what a file's board check refuses", async () => {
    const worker = fakeWorker();
    const board = JSON.stringify({ id: "old", name: "Old", slotIds: [-1, -1], titles: ["Open", "Close"], notes: ["word ".repeat(workerFrom / 4), null] });
    const read = await readOutsideBoard(board, "planner-1", "Heist", worker.start);
    expect(read).toMatchObject({ id: "planner-1", name: "Heist", titles: ["Open", "Close"] });
    expect(worker.started).toMatchObject([{ read: "board", id: "planner-1", name: "Heist" }]);
    const cases: [string, string][] = [
      ["not JSON", board.slice(1)],
      ["a list", JSON.stringify([JSON.parse(board)])],
      ["a slot field that is not a list", JSON.stringify({ ...JSON.parse(board), titles: "x" })],
    ];
    for (const [name, text] of cases) expect(await readOutsideBoard(text, "planner-2", "T", worker.start), name).toBeNull();
  });
});
