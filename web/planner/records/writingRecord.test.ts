// @vitest-environment node
import { createHash } from "node:crypto";
import {
  appendRecordEntry,
  createWritingRecord,
  createWritingRecorder,
  devIntervalMs,
  firstLinkHash,
  readWritingRecord,
  summariseRecord,
  verifyRecordChain,
  writingRecordFileName,
  type RecordProject,
  type WritingRecord,
} from "./writingRecord";

const bridge = vi.hoisted(() => {
  const files = new Map<string, unknown>();
  return {
    files,
    failReads: false,
    read: async (name: string) => {
      if (bridge.failReads) throw new Error("unreadable");
      return files.has(name) ? structuredClone(files.get(name)) : null;
    },
  };
});

vi.mock("../../platform/desktopBridge", () => ({
  vantryReadJson: (name: string) => bridge.read(name),
  vantryWriteJson: async (name: string, value: unknown) => void bridge.files.set(name, structuredClone(value)),
  vantryRemoveFile: async (name: string) => void bridge.files.delete(name),
}));

const key = "board-1";
const copyName = writingRecordFileName(key);

beforeEach(() => {
  bridge.files.clear();
  bridge.failReads = false;
});

async function recordOf(count: number, start = 1_700_000_000_000): Promise<WritingRecord> {
  let record = createWritingRecord(start);
  for (let i = 0; i < count; i++) record = await appendRecordEntry(record, "mark", { event: `e${i}` }, start + i * 1000);
  return record;
}

function recorderFor(project: RecordProject, isSessionLive = () => false) {
  return createWritingRecorder({ project: () => project, isSessionLive });
}

describe("the chain", () => {
  it("hashes the compact JSON of seq, ts, type, payload and prevHash, in that order", async () => {
    const record = await appendRecordEntry(createWritingRecord(1), "dev", { activeSec: 120, changes: 3, kinds: {} }, 5);
    const entry = record.entries[0];
    const text = `{"seq":0,"ts":5,"type":"dev","payload":{"activeSec":120,"changes":3,"kinds":{}},"prevHash":"${firstLinkHash}"}`;
    expect(entry.prevHash).toBe(firstLinkHash);
    expect(entry.hash).toBe(createHash("sha256").update(text, "utf8").digest("hex"));
  });

  it("appends without changing the given record", async () => {
    const one = await recordOf(1);
    const two = await appendRecordEntry(one, "mark", { event: "x" });
    expect(one.entries).toHaveLength(1);
    expect(two.entries[1]).toMatchObject({ seq: 1, prevHash: one.entries[0].hash });
  });

  it.each<[string, (r: WritingRecord) => WritingRecord, number | null]>([
    ["an intact chain passes", (r) => r, null],
    ["an empty record passes", (r) => ({ ...r, entries: [] }), null],
    ["an edited ts fails at that entry", (r) => ({ ...r, entries: r.entries.map((e) => (e.seq === 1 ? { ...e, ts: e.ts - 86_400_000 } : e)) }), 1],
    ["an edited payload fails at that entry", (r) => ({ ...r, entries: r.entries.map((e) => (e.seq === 2 ? { ...e, payload: { event: "forged" } } : e)) }), 2],
    ["a removed middle entry fails at the next", (r) => ({ ...r, entries: [r.entries[0], r.entries[2]] }), 2],
    ["a removed first entry fails at once", (r) => ({ ...r, entries: r.entries.slice(1) }), 1],
    ["a removed last entry is not detectable", (r) => ({ ...r, entries: r.entries.slice(0, 2) }), null],
  ])("%s", async (_case, tamper, brokenAt) => {
    const check = await verifyRecordChain(tamper(await recordOf(3)));
    expect(check).toEqual({ ok: brokenAt === null, brokenAt });
  });

  it("an entry rehashed after an edit still breaks the link of the next", async () => {
    const record = await recordOf(3);
    const forged = await appendRecordEntry({ ...record, entries: [record.entries[0]] }, "mark", { event: "forged" }, 1);
    const check = await verifyRecordChain({ ...record, entries: [...forged.entries, record.entries[2]] });
    expect(check).toEqual({ ok: false, brokenAt: 2 });
  });

  it("reads a damaged record from a file as it is, and refuses what is no record", async () => {
    const damaged = { v: 1, createdAt: 3, entries: [{ seq: 0, ts: "x" }] };
    expect(readWritingRecord(damaged)?.entries).toHaveLength(1);
    expect((await verifyRecordChain(readWritingRecord(damaged)!)).ok).toBe(false);
    for (const value of [null, [], { createdAt: 1 }, { createdAt: 1, entries: [1] }, { entries: [] }]) {
      expect(readWritingRecord(value)).toBeNull();
    }
  });
});

describe("recording", () => {
  it("appends events in the order they arrive, even while digests are pending", async () => {
    const recorder = recorderFor({ key, path: null });
    for (let n = 0; n < 6; n++) void recorder.recordWritingEvent("session", { n });
    await recorder.whenIdle();
    const record = recorder.getState().record!;
    expect(record.entries.map((e) => [e.seq, e.payload.n])).toEqual([0, 1, 2, 3, 4, 5].map((n) => [n, n]));
    expect(await verifyRecordChain(record)).toEqual({ ok: true, brokenAt: null });
    expect(readWritingRecord(bridge.files.get(copyName))?.entries).toHaveLength(6);
  });

  it("drops a failed append and carries on", async () => {
    const recorder = recorderFor({ key, path: null });
    const digest = vi.spyOn(crypto.subtle, "digest").mockRejectedValueOnce(new Error("no digest"));
    void recorder.recordWritingEvent("session", { n: 1 });
    void recorder.recordWritingEvent("session", { n: 2 });
    await recorder.whenIdle();
    digest.mockRestore();
    expect(recorder.getState().record!.entries.map((e) => e.payload.n)).toEqual([2]);
  });

  it("never lands an append queued for one project in the next", async () => {
    const recorder = recorderFor({ key, path: null });
    const other = await recordOf(1);
    void recorder.recordWritingEvent("session", { n: 1 });
    recorder.takeWritingRecord(other, false);
    await recorder.whenIdle();
    expect(recorder.getState().record).toBe(other);
  });

  it("switching on twice records one mark; switching off records another", async () => {
    const recorder = recorderFor({ key, path: null });
    void recorder.setRecordTracking(true);
    void recorder.setRecordTracking(true);
    await recorder.setRecordTracking(false);
    expect(recorder.getState().record!.entries.map((e) => e.payload.event)).toEqual(["tracking-on", "tracking-off"]);
    expect(recorder.getState().tracking).toBe(false);
  });

  it("saves nothing without a project key", async () => {
    const recorder = recorderFor({ key: null, path: null });
    await recorder.recordWritingEvent("mark", { event: "tracking-on" });
    expect(bridge.files.size).toBe(0);
  });

  it("restores the record and its flag after a reload", async () => {
    const before = recorderFor({ key, path: "/p/Novel.qlrc" });
    await before.setRecordTracking(true);
    const after = recorderFor({ key, path: "/p/Novel.qlrc" });
    await after.restoreWritingRecord();
    expect(after.getState().tracking).toBe(true);
    expect(after.getState().record).toEqual(before.getState().record);
  });
});

describe("reconciling an opened file", () => {
  const path = "/home/writer/Novel.qlrc";

  async function open(fileRecord: WritingRecord | null, copy: unknown, openedPath: string | null = path) {
    if (copy !== undefined) bridge.files.set(copyName, copy);
    const project = { key: key as string | null, path: openedPath };
    const recorder = recorderFor(project);
    recorder.takeWritingRecord(fileRecord, true);
    await recorder.reconcileWritingRecord(key, fileRecord, openedPath);
    return { recorder, project };
  }

  it("takes a longer intact copy of the same file", async () => {
    const long = await recordOf(5);
    const file = { ...long, entries: long.entries.slice(0, 3) };
    const { recorder } = await open(file, { ...long, projectPath: path, tracking: true });
    expect(recorder.getState().record).toEqual(long);
  });

  it("takes the copy when the file has no record", async () => {
    const long = await recordOf(2);
    const { recorder } = await open(null, { ...long, projectPath: path, tracking: true });
    expect(recorder.getState().record).toEqual(long);
  });

  it.each<[string, (long: WritingRecord) => unknown, string | null]>([
    ["a copy of another file sharing the key", (long) => ({ ...long, projectPath: "/home/writer/Novel copy.qlrc" }), path],
    ["an untagged copy", (long) => long, path],
    ["a copy whose chain is broken", (long) => ({ ...long, projectPath: path, entries: long.entries.map((e) => (e.seq === 4 ? { ...e, ts: 1 } : e)) }), path],
    ["a copy that parted from the file", (long) => ({ ...long, projectPath: path, entries: long.entries.map((e) => (e.seq === 1 ? { ...e, hash: "f".repeat(64) } : e)) }), path],
    ["a file never saved to a path", (long) => ({ ...long, projectPath: null }), null],
  ])("keeps the file's record and writes it over %s", async (_case, copyOf, openedPath) => {
    const long = await recordOf(5);
    const file = { ...long, entries: long.entries.slice(0, 3) };
    const { recorder } = await open(file, copyOf(long), openedPath);
    expect(recorder.getState().record).toBe(file);
    expect(readWritingRecord(bridge.files.get(copyName))?.entries).toEqual(file.entries);
  });

  it("removes another file's copy when the opened file has no record", async () => {
    const { recorder } = await open(null, { ...(await recordOf(2)), projectPath: "/elsewhere.qlrc", tracking: true });
    expect(recorder.getState().record).toBeNull();
    expect(bridge.files.has(copyName)).toBe(false);
  });

  it("treats an unreadable copy as none", async () => {
    bridge.failReads = true;
    const file = await recordOf(2);
    const { recorder } = await open(file, undefined);
    expect(recorder.getState().record).toBe(file);
    expect(readWritingRecord(bridge.files.get(copyName))?.entries).toEqual(file.entries);
  });

  it("does nothing when another project was opened meanwhile", async () => {
    const long = await recordOf(4);
    const file = { ...long, entries: long.entries.slice(0, 2) };
    bridge.files.set(copyName, { ...long, projectPath: path, tracking: true });
    const project = { key: key as string | null, path: path as string | null };
    const recorder = recorderFor(project);
    recorder.takeWritingRecord(file, true);
    const reconciling = recorder.reconcileWritingRecord(key, file, path);
    project.key = "board-2";
    await reconciling;
    expect(recorder.getState().record).toBe(file);
    expect(bridge.files.get(copyName)).toMatchObject({ entries: long.entries });
  });
});

describe("development activity", () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] }));
  afterEach(() => vi.useRealTimers());

  async function tick(recorder: ReturnType<typeof recorderFor>) {
    vi.advanceTimersByTime(devIntervalMs);
    await recorder.whenIdle();
  }
  const devEntries = (recorder: ReturnType<typeof recorderFor>) =>
    recorder.getState().record!.entries.filter((e) => e.type === "dev").map((e) => e.payload);

  it("adds one entry per two minutes of board editing, none for idle minutes", async () => {
    const recorder = recorderFor({ key, path: null });
    await recorder.setRecordTracking(true);
    recorder.countBoardChange();
    recorder.countBoardChange();
    await tick(recorder);
    await tick(recorder);
    expect(devEntries(recorder)).toEqual([{ activeSec: 120, changes: 2, kinds: {} }]);
    recorder.dispose();
  });

  it("counts the rise of arc totals by kind, from the second check on", async () => {
    const recorder = recorderFor({ key, path: null });
    await recorder.setRecordTracking(true);
    recorder.noteArcTotals({ plantsPaid: 4, questionsAnswered: 1, relationshipLinks: 0 });
    recorder.noteArcTotals({ plantsPaid: 6, questionsAnswered: 1, relationshipLinks: 1 });
    recorder.noteArcTotals({ plantsPaid: 5, questionsAnswered: 1, relationshipLinks: 1 });
    await tick(recorder);
    expect(devEntries(recorder)).toEqual([
      { activeSec: 120, changes: 3, kinds: { "plant-paid": 2, "relationship-linked": 1 } },
    ]);
    recorder.dispose();
  });

  it("counts nothing while the record is off or a writing session is live", async () => {
    let live = true;
    const recorder = recorderFor({ key, path: null }, () => live);
    recorder.countBoardChange();
    await recorder.setRecordTracking(true);
    recorder.countBoardChange();
    await tick(recorder);
    expect(devEntries(recorder)).toEqual([]);
    live = false;
    recorder.countBoardChange();
    await tick(recorder);
    expect(devEntries(recorder)).toHaveLength(1);
    recorder.dispose();
  });
});

describe("summariseRecord", () => {
  const day = Date.UTC(2026, 2, 14, 22, 30);

  async function withSessions(...payloads: Record<string, unknown>[]) {
    let record = createWritingRecord(day);
    for (const payload of payloads) record = await appendRecordEntry(record, "session", payload, day + 3_600_000);
    return summariseRecord(record);
  }

  it.each([
    [{ pasteChars: 1200, keystrokes: 10, activeSec: 100 }, []],
    [{ pasteChars: 1500, keystrokes: 10, activeSec: 100 }, ["Large paste on 2026-03-14: 1500 characters in one session"]],
    [{ keystrokes: 401, activeSec: 29 }, ["Unusual input rate on 2026-03-14: 401 keystrokes in 29s"]],
    [{ keystrokes: 401, activeSec: 30 }, []],
    [{ keystrokes: 400, activeSec: 5 }, []],
  ])("anomalies of %j", async (session, anomalies) => {
    expect((await withSessions({ start: day, ...session })).anomalies).toEqual(anomalies);
  });

  it("adds up sessions and development, by UTC day of the session's start", async () => {
    let record = createWritingRecord(day);
    record = await appendRecordEntry(record, "session", { start: day, end: day + 900_000, activeSec: 600, keystrokes: 900, inserts: 800, deletes: 100, pasteCount: 1, pasteChars: 40 }, day + 900_000);
    record = await appendRecordEntry(record, "session", { activeSec: 60 }, day + 7_200_000);
    record = await appendRecordEntry(record, "dev", { activeSec: 120, changes: 5, kinds: { "plant-paid": 2, odd: "x" } });
    record = await appendRecordEntry(record, "dev", { activeSec: 120, changes: 1, kinds: { "plant-paid": 1, constructor: 2 } });
    const summary = summariseRecord(record);
    expect(summary).toMatchObject({
      createdAt: day,
      activeWriteSec: 660,
      activeDevSec: 240,
      devChanges: 6,
      devKinds: { "plant-paid": 3, constructor: 2 },
      keystrokes: 900,
      inserts: 800,
      deletes: 100,
      pasteCount: 1,
      pasteChars: 40,
    });
    expect([...summary.writingDays]).toEqual(["2026-03-14", "2026-03-15"]);
    expect(summary.sessions[0]).toEqual({ start: day, end: day + 900_000, activeSec: 600, keystrokes: 900, pasteCount: 1, pasteChars: 40, net: 700 });
    expect(summary.sessions[1]).toMatchObject({ start: day + 7_200_000, end: day + 7_200_000, net: 0 });
  });

  it("pairs tracking-off with the next tracking-on, leaving the last one open", async () => {
    let record = createWritingRecord(0);
    for (const [event, ts] of [["tracking-on", 1], ["tracking-off", 10], ["tracking-on", 20], ["tracking-off", 30]] as const) {
      record = await appendRecordEntry(record, "mark", { event }, ts);
    }
    expect(summariseRecord(record).offPeriods).toEqual([{ from: 10, to: 20 }, { from: 30, to: null }]);
  });

  it("summarises no record as empty", () => {
    expect(summariseRecord(null)).toMatchObject({ createdAt: null, sessions: [], anomalies: [], activeWriteSec: 0 });
  });
});
