// The writing record: a private, hash-chained log of how a project came
// together (writing sessions, development activity, tracking switched on and
// off), never the writer's text. Each entry carries the SHA-256 of its
// canonical text, which includes the previous entry's hash, so editing,
// back-dating or removing an entry inside the chain breaks verification.
// The chain has no secret: it cannot show that its newest entries were cut
// off, nor stop someone from rebuilding it whole.

import { vantryReadJson, vantryRemoveFile, vantryWriteJson } from "../../platform/desktopBridge";
import { counted } from "../text/counted";

export type RecordEntryType = "session" | "dev" | "mark";
export type RecordPayload = Record<string, unknown>;

export interface RecordEntry {
  seq: number;
  ts: number;
  type: RecordEntryType;
  payload: RecordPayload;
  prevHash: string;
  hash: string;
}

export interface WritingRecord {
  v: 1;
  createdAt: number;
  entries: RecordEntry[];
}

/** What the beat writer records when a writing session ends. */
export interface SessionPayload {
  start: number;
  end: number;
  activeSec: number;
  keystrokes: number;
  inserts: number;
  deletes: number;
  pasteCount: number;
  pasteChars: number;
  /** Eight counters of the typing rhythm. */
  cadence: number[];
}

interface DevPayload {
  activeSec: number;
  changes: number;
  kinds: Record<string, number>;
}

type DevChangeKind = "plant-paid" | "question-answered" | "relationship-linked";

/** The previous hash of every record's first entry. */
export const firstLinkHash = "0".repeat(64);

export const devIntervalMs = 120_000;

export function writingRecordFileName(projectKey: string): string {
  return `pv-record-v1-${projectKey}.json`;
}

export function createWritingRecord(now = Date.now()): WritingRecord {
  return { v: 1, createdAt: now, entries: [] };
}

function canonicalText(seq: unknown, ts: unknown, type: unknown, payload: unknown, prevHash: string): string {
  return JSON.stringify({ seq, ts, type, payload, prevHash });
}

async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

/** A new record with one more entry linked to the last; the given record is not changed. */
export async function appendRecordEntry(
  record: WritingRecord,
  type: RecordEntryType,
  payload: RecordPayload,
  ts = Date.now(),
): Promise<WritingRecord> {
  const seq = record.entries.length;
  const prevHash = record.entries[seq - 1]?.hash ?? firstLinkHash;
  const hash = await sha256Hex(canonicalText(seq, ts, type, payload, prevHash));
  return { ...record, entries: [...record.entries, { seq, ts, type, payload, prevHash, hash }] };
}

export interface ChainCheck {
  ok: boolean;
  brokenAt: number | null;
}

export async function verifyRecordChain(record: WritingRecord): Promise<ChainCheck> {
  let expected = firstLinkHash;
  for (const [index, entry] of record.entries.entries()) {
    const at = typeof entry?.seq === "number" ? entry.seq : index;
    if (typeof entry !== "object" || entry === null || entry.prevHash !== expected) return { ok: false, brokenAt: at };
    const hash = await sha256Hex(canonicalText(entry.seq, entry.ts, entry.type, entry.payload, expected));
    if (hash !== entry.hash) return { ok: false, brokenAt: at };
    expected = entry.hash;
  }
  return { ok: true, brokenAt: null };
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/**
 * A record read from a file, or null when it does not have a record's shape.
 * The entries are kept as they are: whether they still chain is for
 * `verifyRecordChain` to say, so a damaged record is shown as damaged, not lost.
 */
export function readWritingRecord(value: unknown): WritingRecord | null {
  if (!isObject(value) || typeof value.createdAt !== "number" || !Array.isArray(value.entries)) return null;
  if (!value.entries.every(isObject)) return null;
  return { v: 1, createdAt: value.createdAt, entries: value.entries as unknown as RecordEntry[] };
}

interface SessionSummary {
  start: number;
  end: number;
  activeSec: number;
  keystrokes: number;
  pasteCount: number;
  pasteChars: number;
  net: number;
}

interface OffPeriod {
  from: number;
  to: number | null;
}

export interface RecordSummary {
  createdAt: number | null;
  writingDays: Set<string>;
  activeWriteSec: number;
  activeDevSec: number;
  devChanges: number;
  devKinds: Record<string, number>;
  keystrokes: number;
  inserts: number;
  deletes: number;
  pasteCount: number;
  pasteChars: number;
  sessions: SessionSummary[];
  offPeriods: OffPeriod[];
  anomalies: string[];
}

const largePasteChars = 1200;
const unusualRateKeystrokes = 400;
const unusualRateSeconds = 30;

function num(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

function utcDay(ms: number): string {
  return new Date(Number.isFinite(ms) && Math.abs(ms) <= 8.64e15 ? ms : 0).toISOString().slice(0, 10);
}

export function summariseRecord(record: WritingRecord | null): RecordSummary {
  const summary: RecordSummary = {
    createdAt: record?.createdAt ?? null,
    writingDays: new Set(),
    activeWriteSec: 0,
    activeDevSec: 0,
    devChanges: 0,
    // Kinds come from files; a prototype-free map keeps "constructor" and the like plain keys.
    devKinds: Object.create(null) as Record<string, number>,
    keystrokes: 0,
    inserts: 0,
    deletes: 0,
    pasteCount: 0,
    pasteChars: 0,
    sessions: [],
    offPeriods: [],
    anomalies: [],
  };
  let offSince: number | null = null;
  for (const entry of record?.entries ?? []) {
    const payload: Record<string, unknown> = isObject(entry.payload) ? entry.payload : {};
    const ts = num(entry.ts);
    if (entry.type === "mark") {
      if (payload.event === "tracking-off" && offSince === null) offSince = ts;
      if (payload.event === "tracking-on" && offSince !== null) {
        summary.offPeriods.push({ from: offSince, to: ts });
        offSince = null;
      }
    } else if (entry.type === "session") {
      const start = typeof payload.start === "number" ? payload.start : ts;
      const end = typeof payload.end === "number" ? payload.end : ts;
      const day = utcDay(start);
      const session = {
        activeSec: num(payload.activeSec),
        keystrokes: num(payload.keystrokes),
        inserts: num(payload.inserts),
        deletes: num(payload.deletes),
        pasteCount: num(payload.pasteCount),
        pasteChars: num(payload.pasteChars),
      };
      summary.activeWriteSec += session.activeSec;
      summary.keystrokes += session.keystrokes;
      summary.inserts += session.inserts;
      summary.deletes += session.deletes;
      summary.pasteCount += session.pasteCount;
      summary.pasteChars += session.pasteChars;
      summary.writingDays.add(day);
      summary.sessions.push({
        start,
        end,
        activeSec: session.activeSec,
        keystrokes: session.keystrokes,
        pasteCount: session.pasteCount,
        pasteChars: session.pasteChars,
        net: session.inserts - session.deletes,
      });
      if (session.pasteChars > largePasteChars) {
        summary.anomalies.push(`Large paste on ${day}: ${counted(session.pasteChars, "character")} in one session`);
      }
      if (session.keystrokes > unusualRateKeystrokes && session.activeSec < unusualRateSeconds) {
        summary.anomalies.push(
          `Unusual input rate on ${day}: ${session.keystrokes} keystrokes in ${session.activeSec}s`,
        );
      }
    } else if (entry.type === "dev") {
      summary.activeDevSec += num(payload.activeSec);
      summary.devChanges += num(payload.changes);
      if (isObject(payload.kinds)) {
        for (const [kind, count] of Object.entries(payload.kinds)) {
          if (typeof count === "number" && Number.isFinite(count)) {
            summary.devKinds[kind] = (summary.devKinds[kind] ?? 0) + count;
          }
        }
      }
    }
  }
  if (offSince !== null) summary.offPeriods.push({ from: offSince, to: null });
  return summary;
}

export interface WritingRecordState {
  record: WritingRecord | null;
  /** `trackWritingRecord`: whether the record is switched on. */
  tracking: boolean;
}

/** The open project as the record needs it: its key and the file it was opened from or saved to. */
export interface RecordProject {
  key: string | null;
  path: string | null;
}

/**
 * The working copy: the record, plus the project file it belongs to and the
 * tracking flag, so a reload restores both and an opened file is reconciled
 * only with its own copy, never with that of another file sharing its key
 * (a Save As copy or a collaboration copy).
 */
interface WorkingCopy extends WritingRecord {
  projectPath: string | null;
  tracking: boolean;
}

function recordOf(copy: WorkingCopy): WritingRecord {
  return { v: 1, createdAt: copy.createdAt, entries: copy.entries };
}

function readWorkingCopy(value: unknown): WorkingCopy | null {
  const record = readWritingRecord(value);
  if (!record || !isObject(value)) return null;
  const projectPath = typeof value.projectPath === "string" ? value.projectPath : null;
  return { ...record, projectPath, tracking: value.tracking === true };
}

export interface ArcTotals {
  plantsPaid: number;
  questionsAnswered: number;
  relationshipLinks: number;
}

const arcTotalKinds: ReadonlyArray<[keyof ArcTotals, DevChangeKind]> = [
  ["plantsPaid", "plant-paid"],
  ["questionsAnswered", "question-answered"],
  ["relationshipLinks", "relationship-linked"],
];

export interface WritingRecorderOptions {
  project: () => RecordProject;
  /** Whether a beat-writer session is live; its work is recorded by the session, not counted as development. */
  isSessionLive?: () => boolean;
  now?: () => number;
}

export type WritingRecorder = ReturnType<typeof createWritingRecorder>;

/**
 * The record of the open project with its flag, the single queue its appends
 * go through, the working copy and the development counter. The page keeps
 * one and renders from `getState` (`subscribe` tells it of every change).
 */
export function createWritingRecorder({ project, isSessionLive = () => false, now = Date.now }: WritingRecorderOptions) {
  let state: WritingRecordState = { record: null, tracking: false };
  // Bumped whenever another project's record is taken, so work queued for the
  // previous project never lands in the new one.
  let generation = 0;
  let queue: Promise<void> = Promise.resolve();
  const listeners = new Set<() => void>();
  let devChanges = 0;
  let devKinds: Partial<Record<DevChangeKind, number>> = {};
  let arcTotals: ArcTotals | null = null;
  let devTimer: ReturnType<typeof setInterval> | null = null;

  function setState(next: WritingRecordState): void {
    state = next;
    for (const listener of listeners) listener();
  }

  function enqueue(step: (gen: number) => Promise<void>): Promise<void> {
    const gen = generation;
    queue = queue.then(() => (gen === generation ? step(gen) : undefined)).catch(() => undefined);
    return queue;
  }

  async function writeCopy(key: string, record: WritingRecord | null): Promise<void> {
    try {
      if (!record) await vantryRemoveFile(writingRecordFileName(key));
      else {
        const copy: WorkingCopy = { ...record, projectPath: project().path, tracking: state.tracking };
        await vantryWriteJson(writingRecordFileName(key), copy);
      }
    } catch {
      // The record stays in the page and in the project file; the copy is only a safeguard.
    }
  }

  /** Writes the record (the page's by default) to the working copy of the current project; none removes it. */
  async function saveWritingRecord(record: WritingRecord | null = state.record): Promise<void> {
    const { key } = project();
    if (key) await writeCopy(key, record);
  }

  /** Queues an entry behind every earlier append; the result becomes the page's record and is saved. */
  function recordWritingEvent(type: RecordEntryType, payload: RecordPayload): Promise<void> {
    return enqueue(async (gen) => {
      const next = await appendRecordEntry(state.record ?? createWritingRecord(now()), type, payload, now());
      if (gen !== generation) return;
      setState({ ...state, record: next });
      await saveWritingRecord(next);
    });
  }

  function restartDevTimer(): void {
    if (devTimer !== null) clearInterval(devTimer);
    devTimer = state.tracking ? setInterval(recordDevActivity, devIntervalMs) : null;
  }

  function recordDevActivity(): void {
    if (!state.tracking || devChanges === 0) return;
    const payload: DevPayload = { activeSec: devIntervalMs / 1000, changes: devChanges, kinds: { ...devKinds } };
    devChanges = 0;
    devKinds = {};
    void recordWritingEvent("dev", { ...payload });
  }

  function counting(): boolean {
    return state.tracking && !isSessionLive();
  }

  function resetDevCounts(): void {
    devChanges = 0;
    devKinds = {};
    arcTotals = null;
  }

  /** Switches the record on or off, marking the switch in the chain. */
  function setRecordTracking(on: boolean): Promise<void> {
    if (on === state.tracking) return queue;
    setState({ record: state.record ?? (on ? createWritingRecord(now()) : null), tracking: on });
    restartDevTimer();
    return recordWritingEvent("mark", { event: on ? "tracking-on" : "tracking-off" });
  }

  /**
   * Takes the record and flag of a project that was opened, created or
   * restored. Appends still queued for the previous project are dropped.
   */
  function takeWritingRecord(record: WritingRecord | null, tracking: boolean): void {
    generation++;
    resetDevCounts();
    setState({ record, tracking });
    restartDevTimer();
  }

  /**
   * After a project file was opened and its record taken (`fileRecord` is the
   * object given to `takeWritingRecord`): a longer, intact
   * working copy of the same file, of which the file's record is the start,
   * becomes the page's record (it holds sessions written after the file was
   * last saved); otherwise the file's record replaces the copy.
   */
  function reconcileWritingRecord(key: string | null, fileRecord: WritingRecord | null, filePath: string | null) {
    if (!key) return Promise.resolve();
    return enqueue(async (gen) => {
      const stillOpen = () => gen === generation && project().key === key;
      let copy: WorkingCopy | null = null;
      try {
        copy = readWorkingCopy(await vantryReadJson(writingRecordFileName(key)));
      } catch {
        copy = null;
      }
      const fileEntries = fileRecord?.entries ?? [];
      const sameFile = copy !== null && filePath !== null && copy.projectPath === filePath;
      const extendsFile =
        copy !== null &&
        copy.entries.length > fileEntries.length &&
        fileEntries.every((entry, at) => entry.hash === copy.entries[at].hash);
      if (sameFile && extendsFile && (await verifyRecordChain(copy!)).ok) {
        if (stillOpen() && state.record === fileRecord) setState({ ...state, record: recordOf(copy!) });
        return;
      }
      if (stillOpen() && state.record === fileRecord) await writeCopy(key, fileRecord);
    });
  }

  /** After a reload of the page: the record and flag of the open project from its working copy. */
  function restoreWritingRecord(): Promise<void> {
    const { key } = project();
    if (!key) return Promise.resolve();
    return enqueue(async (gen) => {
      let copy: WorkingCopy | null = null;
      try {
        copy = readWorkingCopy(await vantryReadJson(writingRecordFileName(key)));
      } catch {
        copy = null;
      }
      if (!copy || gen !== generation || project().key !== key) return;
      takeWritingRecord(recordOf(copy), copy.tracking);
    });
  }

  /** One autosave of the board. */
  function countBoardChange(): void {
    if (counting()) devChanges++;
  }

  /**
   * The project's totals of paid-off plants, answered questions and matrix
   * links; each rise since the last call counts as changes of its kind. The
   * first call after a project is taken only sets the totals.
   */
  function noteArcTotals(totals: ArcTotals): void {
    const previous = arcTotals;
    arcTotals = { ...totals };
    if (!previous || !counting()) return;
    for (const [field, kind] of arcTotalKinds) {
      const rise = totals[field] - previous[field];
      if (rise > 0) {
        devChanges += rise;
        devKinds[kind] = (devKinds[kind] ?? 0) + rise;
      }
    }
  }

  return {
    getState: () => state,
    subscribe(listener: () => void): () => void {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    takeWritingRecord,
    recordWritingEvent,
    saveWritingRecord,
    setRecordTracking,
    reconcileWritingRecord,
    restoreWritingRecord,
    countBoardChange,
    noteArcTotals,
    /** Resolves once every queued append and reconciliation has finished. */
    whenIdle: () => queue,
    dispose(): void {
      if (devTimer !== null) clearInterval(devTimer);
      devTimer = null;
    },
  };
}
