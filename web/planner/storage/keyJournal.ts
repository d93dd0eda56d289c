// The slim copy of the boards in local storage. `pv-planners-v1` holds the
// whole copy as of one change; each change recorded since is a key of its own
// (`pv-planners-journal-v1-<epoch>-<number>`), and the journal key is a small
// head that names the epoch, the change the copy holds and the last one, so a
// pause writes its own change and the head rather than every board. The copy
// is written whole only when the changes have grown past a bound, when the
// list of boards changes and when the page goes. Reload applies the changes
// only to the key text they were recorded against (told by fingerprint), so a
// key written by anything else, or an interrupted rewrite, never gets changes
// twice. Earlier builds kept the changes inside the head: they are read too.

import { allKeys, readText, removeKey, writeText, type WriteOutcome } from "./localStore";
import { raiseStorageFull } from "./storageFull";
import { plannersJournalEntryPrefix, plannersJournalKey, plannersKey } from "./storageKeys";
import { textDigest } from "../records/textDigest";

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

/** The head as stored; `next` names the key about to be written while it is. Earlier builds kept `entries` in it. */
interface StoredKeyJournal {
  epoch: string;
  seq: number;
  base: string;
  last: number;
  next?: { seq: number; base: string };
  entries?: { s: number; o: unknown[] }[];
}

/** Null while the key is not kept: never written, or removed after local storage refused it. */
let state: KeyState | null = null;
/** The length of the changes' texts held in their keys. */
let entriesLength = 0;

const entryKey = (epoch: string, s: number) => `${plannersJournalEntryPrefix}${epoch}-${s}`;

/** The change keys in local storage, with the epoch and number each names. */
function storedEntryKeys(): { key: string; epoch: string; s: number }[] {
  const found = [];
  for (const key of allKeys()) {
    if (!key.startsWith(plannersJournalEntryPrefix)) continue;
    const rest = key.slice(plannersJournalEntryPrefix.length);
    const dash = rest.lastIndexOf("-");
    const s = Number(rest.slice(dash + 1));
    if (dash > 0 && Number.isInteger(s)) found.push({ key, epoch: rest.slice(0, dash), s });
  }
  return found;
}

/** Removes the change keys the key's text holds, and those of other epochs. */
function removeEntryKeys(keep: (epoch: string, s: number) => boolean): void {
  for (const entry of storedEntryKeys()) if (!keep(entry.epoch, entry.s)) removeKey(entry.key);
}

function writeHead(s: KeyState, next?: { seq: number; base: string }): WriteOutcome {
  return writeText(plannersJournalKey, JSON.stringify({ epoch: s.epoch, seq: s.seq, base: s.base, last: s.last, ...(next ? { next } : {}) }));
}

/** A refused write leaves neither key nor changes, so reload reads the working file; a full storage tells the writer. */
function refused(outcome: WriteOutcome): boolean {
  if (outcome === "written") return false;
  removeKey(plannersKey);
  removeKey(plannersJournalKey);
  removeEntryKeys(() => false);
  state = null;
  entriesLength = 0;
  if (outcome === "quota") raiseStorageFull();
  return true;
}

/**
 * Writes the key whole as change `seq`; later changes already recorded stay
 * in the journal. The journal first names the text about to be written, so an
 * interruption between the two writes still tells which text the key holds.
 */
export function writeKeyWhole(text: string, epoch: string, seq: number): boolean {
  const base = textDigest(text);
  const same = state !== null && state.epoch === epoch ? state : null;
  if (same && refused(writeHead(same, { seq, base }))) return false;
  if (refused(writeText(plannersKey, text))) return false;
  state = { epoch, seq, base, last: Math.max(seq, same?.last ?? seq), entries: same ? same.entries.filter((e) => e.s > seq) : [] };
  entriesLength = state.entries.reduce((sum, e) => sum + e.text.length, 0);
  if (refused(writeHead(state))) return false;
  removeEntryKeys((e, s) => e === epoch && s > seq);
  return true;
}

/** Records change `seq`: its operations on what the key holds as JSON text, or null when it changed nothing there. */
export function recordInKey(seq: number, opsText: string | null): boolean {
  if (!state) return false;
  state.last = seq;
  if (opsText !== null) {
    if (refused(writeText(entryKey(state.epoch, seq), opsText))) return false;
    state.entries.push({ s: seq, text: opsText });
    entriesLength += opsText.length;
  }
  return !refused(writeHead(state));
}

/** The length of the changes recorded since the key was written whole. */
export function keyJournalLength(): number {
  return state ? entriesLength : 0;
}

/** The number of the change the key holds, or null when it is not kept. */
export function keySeq(): number | null {
  return state?.seq ?? null;
}

export function forgetKey(): void {
  state = null;
  entriesLength = 0;
  removeKey(plannersJournalKey);
  removeEntryKeys(() => false);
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
  if (!journal || typeof journal.epoch !== "string" || !Number.isInteger(journal.last)) {
    return { text, seq: null, epoch: null, last: null, entries: [] };
  }
  const digest = textDigest(text);
  const seq = digest === journal.base ? journal.seq : digest === journal.next?.base ? journal.next.seq : null;
  const entries = new Map<number, unknown[]>();
  for (const e of Array.isArray(journal.entries) ? journal.entries : []) if (Number.isInteger(e.s) && Array.isArray(e.o)) entries.set(e.s, e.o);
  for (const entry of storedEntryKeys()) {
    if (entry.epoch !== journal.epoch) continue;
    try {
      const ops: unknown = JSON.parse(readText(entry.key) ?? "null");
      if (Array.isArray(ops)) entries.set(entry.s, ops);
    } catch {
      // A change that does not parse is left out; the key's text and the files still hold what came before it.
    }
  }
  const numbers = [...entries.keys()].sort((a, b) => a - b);
  return {
    text,
    seq: Number.isInteger(seq) ? seq : null,
    epoch: journal.epoch,
    last: Math.max(journal.last, ...numbers),
    entries: numbers.map((s) => ({ s, ops: entries.get(s)! })),
  };
}

/** Continues the journal found on load, as it was stored. */
export function continueKey(stored: StoredKey & { seq: number; epoch: string; last: number }): void {
  const entries = stored.entries.filter((e) => e.s > stored.seq).map((e) => ({ s: e.s, text: JSON.stringify(e.ops) }));
  state = { epoch: stored.epoch, seq: stored.seq, base: textDigest(stored.text), last: stored.last, entries };
  entriesLength = entries.reduce((sum, e) => sum + e.text.length, 0);
  // Changes an earlier build kept inside the head get keys of their own before the head is written without them.
  for (const e of entries) if (readText(entryKey(stored.epoch, e.s)) === null && refused(writeText(entryKey(stored.epoch, e.s), e.text))) return;
  if (!refused(writeHead(state))) removeEntryKeys((epoch, s) => epoch === stored.epoch && s > stored.seq);
}
