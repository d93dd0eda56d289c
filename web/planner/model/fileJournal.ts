// The boards' working files and the journal beside them. Each pause appends
// one small segment file with the changes it recorded; when the files are
// folded (see storedBoards), the files those changes touched are written
// whole and the segments they took in are removed. The head file names, for every working
// file, the change it holds and the fingerprint of its text; while files are
// being rewritten it also names the change and fingerprint each is about to
// hold. Whatever write an interruption cuts, every file is then in one of two
// known states, and reload gives each exactly the changes it lacks.

import { isNoSpaceError, vantryReadJsonText, vantryRemoveFile, vantryWriteJsonText } from "../../app/desktopBridge";
import type { StoreOp } from "./boardChanges";
import { raiseStorageFull } from "./storageFull";
import { journalHeadFile, journalSegmentFile } from "./storageKeys";
import { textDigest } from "./textDigest";
import { smallest } from "./lists";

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
  return name !== null && write(name, text);
}

/** Removes the segments numbered `first` to `last`; a name `nameOf` refuses is skipped. */
export async function removeSegmentRange(nameOf: (n: number) => string | null, first: number, last: number): Promise<void> {
  for (let s = first; s <= last; s++) {
    const name = nameOf(s);
    if (name) await vantryRemoveFile(name);
  }
}

const removeSegments = (ofEpoch: string, first: number, last: number) =>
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

/** The head and every segment after the oldest state it names, up to the first one missing. */
export async function readStoredJournal(): Promise<StoredJournal> {
  const head = parseHead(await vantryReadJsonText(journalHeadFile));
  const states = (name: string): FileState[] =>
    head ? [head.files[name], head.fold?.[name]].filter(isState) : [];
  const segments: { s: number; ops: StoreOp[] }[] = [];
  if (!head) return { epoch: null, segments, last: -1, states, stale: true, from: 0 };
  const seqs = [...Object.values(head.files), ...Object.values(head.fold ?? {})].filter(isState).map((f) => f.s);
  const oldest = seqs.length > 0 ? smallest(seqs) : 0;
  const run = await readSegmentRun((s) => journalSegmentFile(head.epoch, s), oldest + 1, parseOps);
  for (const [k, ops] of run.entries()) segments.push({ s: oldest + 1 + k, ops });
  const last = oldest + run.length;
  return {
    epoch: head.epoch,
    segments,
    last,
    states,
    stale: head.fold !== undefined,
    from: Number.isInteger(head.from) ? head.from : oldest + 1,
  };
}

function parseOps(text: string | null): StoreOp[] | null {
  if (text === null) return null;
  try {
    const ops: unknown = JSON.parse(text);
    return Array.isArray(ops) ? (ops as StoreOp[]) : null;
  } catch {
    return null;
  }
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
