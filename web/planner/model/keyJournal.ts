// The slim copy of the boards in local storage. `pv-planners-v1` holds the
// whole copy as of one change; the journal key holds the changes recorded
// since, each under its number, so a pause writes a few hundred bytes rather
// than every board. The key is written whole when the writer pauses for
// longer after a change to it, when the list of boards changes and when the
// page goes. Reload applies the journal only to the key text it was recorded
// against (told by fingerprint), so a key written by anything else, or an
// interrupted rewrite, never gets changes twice.

import { readText, removeKey, writeText, type WriteOutcome } from "./localStore";
import { raiseStorageFull } from "./storageFull";
import { plannersJournalKey, plannersKey } from "./storageKeys";
import { textDigest } from "./textDigest";

interface KeyState {
  epoch: string;
  /** The number of the change the key holds, and its text's fingerprint. */
  seq: number;
  base: string;
  /** The number of the last change recorded. */
  last: number;
  /** Changes by number, as JSON texts of their operation lists. */
  entries: { s: number; text: string }[];
}

/** The journal as stored; `next` names the key about to be written while it is. */
interface StoredKeyJournal {
  epoch: string;
  seq: number;
  base: string;
  last: number;
  next?: { seq: number; base: string };
  entries: { s: number; o: unknown[] }[];
}

/** Null while the key is not kept: never written, or removed after local storage refused it. */
let state: KeyState | null = null;
/** The length of the journal text last written. */
let journalLength = 0;

function journalText(s: KeyState, next?: { seq: number; base: string }): string {
  const head = JSON.stringify({ epoch: s.epoch, seq: s.seq, base: s.base, last: s.last, ...(next ? { next } : {}) });
  return `${head.slice(0, -1)},"entries":[${s.entries.map((e) => `{"s":${e.s},"o":${e.text}}`).join(",")}]}`;
}

function writeJournal(text: string): WriteOutcome {
  journalLength = text.length;
  return writeText(plannersJournalKey, text);
}

/** A refused write leaves neither key, so reload reads the working file; a full storage tells the writer. */
function refused(outcome: WriteOutcome): boolean {
  if (outcome === "written") return false;
  removeKey(plannersKey);
  removeKey(plannersJournalKey);
  state = null;
  if (outcome === "quota") raiseStorageFull();
  return true;
}

/** Whether the journal holds changes the key's text lacks; changes only to notes and photos leave the key as it is. */
export function keyLags(): boolean {
  return state !== null && state.entries.length > 0;
}

/**
 * Writes the key whole as change `seq`; later changes already recorded stay
 * in the journal. The journal first names the text about to be written, so an
 * interruption between the two writes still tells which text the key holds.
 */
export function writeKeyWhole(text: string, epoch: string, seq: number): boolean {
  const base = textDigest(text);
  const same = state !== null && state.epoch === epoch ? state : null;
  if (same && refused(writeJournal(journalText(same, { seq, base })))) return false;
  if (refused(writeText(plannersKey, text))) return false;
  state = { epoch, seq, base, last: Math.max(seq, same?.last ?? seq), entries: same ? same.entries.filter((e) => e.s > seq) : [] };
  return !refused(writeJournal(journalText(state)));
}

/** Records change `seq`: its operations on what the key holds as JSON text, or null when it changed nothing there. */
export function recordInKey(seq: number, opsText: string | null): boolean {
  if (!state) return false;
  state.last = seq;
  if (opsText !== null) state.entries.push({ s: seq, text: opsText });
  return !refused(writeJournal(journalText(state)));
}

/** The length of the journal as last written, which every pause writes again until the key is written whole. */
export function keyJournalLength(): number {
  return state ? journalLength : 0;
}

/** The number of the change the key holds, or null when it is not kept. */
export function keySeq(): number | null {
  return state?.seq ?? null;
}

export function forgetKey(): void {
  state = null;
  removeKey(plannersJournalKey);
}

/** What local storage holds of the boards when the project is loaded again. */
export interface StoredKey {
  text: string;
  /** The change the key holds, or null when the journal was not recorded against it. */
  seq: number | null;
  epoch: string | null;
  last: number | null;
  entries: { s: number; ops: unknown[] }[];
}

export function readStoredKey(): StoredKey | null {
  const text = readText(plannersKey);
  if (text === null) return null;
  let journal: StoredKeyJournal | null = null;
  try {
    journal = JSON.parse(readText(plannersJournalKey) ?? "null") as StoredKeyJournal | null;
  } catch {
    journal = null;
  }
  if (!journal || !Array.isArray(journal.entries) || !Number.isInteger(journal.last)) {
    return { text, seq: null, epoch: null, last: null, entries: [] };
  }
  const digest = textDigest(text);
  const seq = digest === journal.base ? journal.seq : digest === journal.next?.base ? journal.next.seq : null;
  return {
    text,
    seq: Number.isInteger(seq) ? seq : null,
    epoch: journal.epoch,
    last: journal.last,
    entries: journal.entries.filter((e) => Number.isInteger(e.s) && Array.isArray(e.o)).map((e) => ({ s: e.s, ops: e.o })),
  };
}

/** Continues the journal found on load, as it was stored. */
export function continueKey(stored: StoredKey & { seq: number; epoch: string; last: number }): void {
  state = {
    epoch: stored.epoch,
    seq: stored.seq,
    base: textDigest(stored.text),
    last: stored.last,
    entries: stored.entries.filter((e) => e.s > stored.seq).map((e) => ({ s: e.s, text: JSON.stringify(e.ops) })),
  };
}
