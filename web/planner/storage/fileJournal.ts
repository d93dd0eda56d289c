// The boards' working files and the journal beside them. Each pause appends
// one small segment file with the changes it recorded; when the files are
// folded (see storedBoards), the files those changes touched are written
// whole and the segments they took in are removed. The head file names, for every working
// file, the change it holds and the fingerprint of its text; while files are
// being rewritten it also names the change and fingerprint each is about to
// hold. Whatever write an interruption cuts, every file is then in one of two
// known states, and reload gives each exactly the changes it lacks.

import { isNoSpaceError, vantryReadJsonText, vantryRemoveFile, vantryWriteJsonText } from "../../platform/desktopBridge";
import type { StoreOp } from "./boardChanges";
import { raiseStorageFull } from "./storageFull";
import { journalHeadFile, journalSegmentFile } from "./storageKeys";
import { textDigest } from "../records/textDigest";
import { smallest } from "../records/lists";

/** What a working file holds: the number of the last change in it and the fingerprint of its text. */
export interface FileState {
  s: number;
  d: string;
}

interface Head {
  epoch: string;
  /** The oldest segment that may still be present. */
  from: number;
  files: Record<string, FileState>;
  /** The states of the files being rewritten, once they are. */
  fold?: Record<string, FileState>;
}

/** The journal as found on disk when the project is loaded again. */
export interface StoredJournal {
  epoch: string | null;
  /** The changes after the oldest file state, without a gap, in order. */
  segments: { s: number; ops: StoreOp[] }[];
  /** The number of the last change the segments reach. */
  last: number;
  /** The state each listed file may be in. */
  states: (name: string) => FileState[];
  /** Whether the head must be written again after the load (an interrupted rewrite, or none at all). */
  stale: boolean;
  from: number;
  /** What could not be read whole, or null. */
  damage: JournalDamage | null;
  /** The highest segment number found on disk; those after `last` are removed before the journal carries on. */
  highest: number;
}

let epoch = "";
let from = 0;
/** What each working file holds, as far as the journal knows. */
const known = new Map<string, FileState>();
/** The segments of the journal a project written afresh replaced, removed once its own head is written. */
let retired: { epoch: string; from: number; last: number } | null = null;

function reportFailure(error: unknown): void {
  if (isNoSpaceError(error)) raiseStorageFull();
}

const write = (name: string, text: string) => vantryWriteJsonText(name, text, reportFailure);

function headText(fold?: Record<string, FileState>): string {
  const head: Head = { epoch, from, files: Object.fromEntries(known) };
  if (fold) head.fold = fold;
  return JSON.stringify(head);
}

/** Starts a journal of its own for a project written afresh; the old one goes once the new head is written. */
export function startEpoch(next: string, firstSeq: number, oldLast: number): void {
  if (epoch && epoch !== next) retired = { epoch, from, last: oldLast };
  epoch = next;
  from = firstSeq;
  known.clear();
}

/** Appends one pause's changes to the journal of `ofEpoch`; answers whether they are stored. */
export async function appendSegment(ofEpoch: string, seq: number, text: string): Promise<boolean> {
  const name = journalSegmentFile(ofEpoch, seq);
  return name !== null && vantryWriteJsonText(name, text, reportFailure, { journal: true });
}

/** Removes the segments numbered `first` to `last`; a name `nameOf` refuses is skipped. */
export async function removeSegmentRange(nameOf: (n: number) => string | null, first: number, last: number): Promise<void> {
  for (let s = first; s <= last; s++) {
    const name = nameOf(s);
    if (name) await vantryRemoveFile(name);
  }
}

export const removeSegments = (ofEpoch: string, first: number, last: number) =>
  removeSegmentRange((s) => journalSegmentFile(ofEpoch, s), first, last);

/**
 * The segments from number `first` on, each as `parse` reads it, up to the
 * first one missing or unreadable; read ahead a few at a time.
 */
export async function readSegmentRun<T>(nameOf: (n: number) => string | null, first: number, parse: (text: string | null) => T | null): Promise<T[]> {
  const run: T[] = [];
  const batch = 8;
  for (;;) {
    const names = Array.from({ length: batch }, (_, k) => nameOf(first + run.length + k));
    const texts = await Promise.all(names.map((name) => (name ? vantryReadJsonText(name) : Promise.resolve(null))));
    for (const text of texts) {
      const segment = parse(text);
      if (segment === null) return run;
      run.push(segment);
    }
  }
}

export interface FileWrite {
  name: string;
  /** The whole text, or null for a file that is to hold nothing. */
  text: string | null;
}

/**
 * Brings the working files up to change `seq`: the head first names the state
 * each rewritten file is about to hold, then the files are written, then the
 * head names what they hold; the files in `clean` had no change since their
 * state and hold `seq` as well. Segments no file needs any more are removed
 * afterwards. Answers whether every file was written.
 */
export async function foldFiles(seq: number, writes: readonly FileWrite[], clean: readonly string[], tracked: ReadonlySet<string>): Promise<boolean> {
  const target = Object.fromEntries(writes.map((w) => [w.name, { s: seq, d: textDigest(w.text) }]));
  if (!(await write(journalHeadFile, headText(target)))) return false;
  let whole = true;
  for (const w of writes) {
    if (w.text === null) await vantryRemoveFile(w.name);
    else if (!(await write(w.name, w.text))) {
      whole = false;
      continue;
    }
    known.set(w.name, target[w.name]);
  }
  if (!whole) return false;
  for (const name of clean) {
    const state = known.get(name);
    if (state) known.set(name, { s: seq, d: state.d });
  }
  for (const name of [...known.keys()]) if (!tracked.has(name)) known.delete(name);
  return writeHead();
}

/** Writes the head as the journal knows it, then removes the segments that no file needs any more. */
export async function writeHead(): Promise<boolean> {
  if (!(await write(journalHeadFile, headText()))) return false;
  if (retired) {
    const { epoch: old, from: first, last } = retired;
    retired = null;
    await removeSegments(old, first, last);
  }
  const needed = smallest([...known.values()].map((state) => state.s));
  if (Number.isFinite(needed) && needed >= from) {
    await removeSegments(epoch, from, needed);
    from = needed + 1;
  }
  return true;
}

/** Records what a file was found to hold when the project was loaded. */
export function noteFileState(name: string, state: FileState): void {
  known.set(name, state);
}

function parseHead(text: string | null): Head | null {
  if (text === null) return null;
  try {
    const head = JSON.parse(text) as Head;
    return typeof head.epoch === "string" && typeof head.files === "object" && head.files !== null ? head : null;
  } catch {
    return null;
  }
}

const isState = (v: unknown): v is FileState =>
  typeof v === "object" && v !== null && Number.isInteger((v as FileState).s) && typeof (v as FileState).d === "string";

/** What reading the journal met that it could not take in whole. */
export interface JournalDamage {
  /** Changes missing, unreadable, or left out because a change before them that moved cells was lost. */
  lost: number;
  /** Changes cut short, of which the whole part was read. */
  cut: number;
}

/**
 * A segment's text: a header naming the last change before it that moved
 * cells (inserted or removed slots, replaced a board), then its changes.
 * After a lost segment, reload takes a later one only when no lost change
 * moved the cells it names.
 */
export function segmentText(since: number, opsText: string): string {
  return `[{"since":${since}},${opsText.slice(1)}`;
}

interface ReadSegment {
  ops: StoreOp[];
  /** The last change before it that moved cells; null for a segment without the header. */
  since: number | null;
  /** The text was cut short: `ops` are the changes written whole, the last text perhaps in part. */
  cut: boolean;
}

const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

function parseList(text: string): unknown[] | null {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

/** A change whose text is its last member: cut inside that text, it still names its cell whole. */
const endsInText = (op: unknown) =>
  isRecord(op) &&
  typeof op.b === "string" &&
  Number.isInteger(op.i) &&
  ((typeof op.c === "string" && typeof op.x === "string") || (typeof op.t === "string" && typeof op.put === "string"));

/**
 * The changes of a segment cut short, as far as they are whole: a text cut
 * in the middle keeps its first part (segments with the header name the cell
 * before the text), otherwise the changes before the cut one.
 */
function salvage(text: string): unknown[] | null {
  if (text.startsWith('[{"since":')) {
    const closed = parseList(`${text}"}]`);
    if (closed && endsInText(closed[closed.length - 1])) return closed;
  }
  let end = text.length;
  for (let tries = 0; tries < 256; tries++) {
    end = text.lastIndexOf("}", end - 1);
    if (end < 0) return null;
    const list = parseList(`${text.slice(0, end + 1)}]`);
    if (list) return list;
  }
  return null;
}

function parseSegment(text: string): ReadSegment | null {
  const whole = parseList(text);
  const list = whole ?? salvage(text);
  if (!list) return null;
  const head = list[0];
  const since = isRecord(head) && Object.keys(head).length === 1 && Number.isInteger(head.since) ? (head.since as number) : null;
  const ops = (since === null ? list : list.slice(1)).filter(isRecord) as unknown as StoreOp[];
  return { ops, since, cut: whole === null };
}

/**
 * Every segment from number `first` on that is present, past missing ones,
 * until a whole batch is missing; read a batch at a time. Unreadable texts
 * are left out but count as present.
 */
async function readSegmentsOnward(
  ofEpoch: string,
  first: number,
): Promise<{ present: { s: number; segment: ReadSegment }[]; highest: number }> {
  const present: { s: number; segment: ReadSegment }[] = [];
  const batch = 8;
  let highest = first - 1;
  for (let start = first; ; start += batch) {
    const texts = await Promise.all(
      Array.from({ length: batch }, (_, k) => {
        const name = journalSegmentFile(ofEpoch, start + k);
        return name ? vantryReadJsonText(name) : Promise.resolve(null);
      }),
    );
    if (texts.every((text) => text === null)) return { present, highest };
    texts.forEach((text, k) => {
      if (text === null) return;
      highest = start + k;
      const segment = parseSegment(text);
      if (segment) present.push({ s: start + k, segment });
    });
  }
}

/**
 * The head and every segment after the oldest state it names, read as far as
 * they are whole: past a missing or unreadable segment, and the whole part of
 * one cut short.
 */
export async function readStoredJournal(): Promise<StoredJournal> {
  const head = parseHead(await vantryReadJsonText(journalHeadFile));
  const states = (name: string): FileState[] =>
    head ? [head.files[name], head.fold?.[name]].filter(isState) : [];
  const segments: { s: number; ops: StoreOp[] }[] = [];
  if (!head) return { epoch: null, segments, last: -1, states, stale: true, from: 0, damage: null, highest: -1 };
  const seqs = [...Object.values(head.files), ...Object.values(head.fold ?? {})].filter(isState).map((f) => f.s);
  const oldest = seqs.length > 0 ? smallest(seqs) : 0;
  const { present, highest } = await readSegmentsOnward(head.epoch, oldest + 1);
  let expected = oldest + 1;
  let firstLost: number | null = null;
  const damage: JournalDamage = { lost: 0, cut: 0 };
  for (const { s, segment } of present) {
    if (s > expected) firstLost ??= expected;
    if (firstLost !== null && (segment.since === null || segment.since >= firstLost)) {
      // A lost change may have moved the cells this one names: it and the rest are left out.
      break;
    }
    segments.push({ s, ops: segment.ops });
    if (segment.cut) {
      firstLost ??= s;
      damage.cut++;
    }
    expected = s + 1;
  }
  // Every number up to the highest found that was not taken: missing, unreadable or left out.
  damage.lost = highest - oldest - segments.length;
  const damaged = damage.lost > 0 || damage.cut > 0;
  return {
    epoch: head.epoch,
    segments,
    last: segments.length > 0 ? segments[segments.length - 1].s : oldest,
    states,
    stale: head.fold !== undefined || damaged,
    from: Number.isInteger(head.from) ? head.from : oldest + 1,
    damage: damaged ? damage : null,
    highest,
  };
}

/** Takes over the journal found on disk, so the next changes continue it. */
export function continueJournal(stored: StoredJournal & { epoch: string }): void {
  epoch = stored.epoch;
  from = stored.from;
  retired = null;
  known.clear();
}

/** Removes the head and the segments: the project is closed. */
export async function removeJournal(lastSeq: number): Promise<void> {
  const old = { epoch, from };
  known.clear();
  epoch = "";
  retired = null;
  await vantryRemoveFile(journalHeadFile);
  if (old.epoch) await removeSegments(old.epoch, old.from, lastSeq);
}
