// Working files in the application's local data directory, through the
// desktop bridge. Writes of one file are coalesced: while one is in flight
// only the newest value waits, and a value the file already holds is not
// written again. A read of a file with a write pending sees that write. A
// write that fails for lack of disk space raises the storage-full notice, so
// the writer can save elsewhere before closing.

import { isNoSpaceError, vantryReadJson, vantryRemoveFile, vantryWriteJson, vantryWriteJsonText } from "../../platform/desktopBridge";
import { raiseStorageFull } from "./storageFull";
import { foldStoredBoards } from "./storedBoards";

interface FileSlot {
  /** What the file holds, or is about to hold: the value last handed to the bridge or waiting for it. */
  latest: unknown;
  /** The identity used to skip a write of what is already there. */
  fingerprint: unknown;
  hasLatest: boolean;
  /** Writes the latest value's JSON text, for values that can do it more cheaply than writing it out afresh. */
  text: (() => string) | undefined;
  waiting: boolean;
  flight: Promise<void> | null;
}

const files = new Map<string, FileSlot>();

function slotOf(name: string): FileSlot {
  let slot = files.get(name);
  if (!slot) {
    slot = { latest: undefined, fingerprint: undefined, hasLatest: false, text: undefined, waiting: false, flight: null };
    files.set(name, slot);
  }
  return slot;
}

function writeFailed(slot: FileSlot, error: unknown): void {
  // The file does not hold the value, so the next write of it goes through.
  slot.hasLatest = false;
  if (isNoSpaceError(error)) raiseStorageFull();
}

async function drain(name: string, slot: FileSlot): Promise<void> {
  try {
    while (slot.waiting) {
      slot.waiting = false;
      const failed = (error: unknown) => writeFailed(slot, error);
      if (slot.text) await vantryWriteJsonText(name, slot.text(), failed);
      else await vantryWriteJson(name, slot.latest, failed);
    }
  } finally {
    slot.flight = null;
  }
}

/**
 * Writes a value to a working file. `fingerprint` (the value itself by default)
 * names the content: when it equals that of the last write, nothing is written.
 * `text`, when given, makes the value's JSON text in its place.
 */
export function writeWorkingFile(name: string, value: unknown, fingerprint: unknown = value, text?: () => string): void {
  const slot = slotOf(name);
  if (slot.hasLatest && Object.is(slot.fingerprint, fingerprint)) return;
  slot.latest = value;
  slot.fingerprint = fingerprint;
  slot.hasLatest = true;
  slot.text = text;
  slot.waiting = true;
  if (!slot.flight) slot.flight = drain(name, slot);
}

/** Records that a file holds a value just read from it, so it is not written back unchanged. */
export function noteWorkingFileContent(name: string, value: unknown, fingerprint: unknown = value): void {
  const slot = slotOf(name);
  if (slot.waiting || slot.flight) return;
  slot.latest = value;
  slot.fingerprint = fingerprint;
  slot.hasLatest = true;
  slot.text = undefined;
}

// Writes whose order across files matters (a file written whole before the
// file that held its changes is cut back) are not coalesced: they run one
// after another, and a flush or a removal waits for them too.
let ordered: Promise<unknown> = Promise.resolve();

/** Runs `write` once every write queued before it is done. */
export function queueOrderedWrite(write: () => Promise<unknown>): void {
  ordered = ordered.then(write, write);
}

/** Resolves once every ordered write queued so far is done. */
export function orderedWritesDone(): Promise<void> {
  return ordered.then(
    () => undefined,
    () => undefined,
  );
}

export async function readWorkingFile(name: string): Promise<unknown> {
  const slot = files.get(name);
  if (slot && (slot.waiting || slot.flight)) return slot.latest;
  return vantryReadJson(name);
}

export async function removeWorkingFile(name: string): Promise<void> {
  await orderedWritesDone();
  const slot = files.get(name);
  if (slot?.flight) await slot.flight;
  files.delete(name);
  await vantryRemoveFile(name);
}

/**
 * Resolves when every write handed over so far has reached the bridge, the
 * boards' working files brought up to date with every recorded change first.
 */
export async function flushWorkingFiles(): Promise<void> {
  await foldStoredBoards();
  const flights = [...files.values()].map((slot) => slot.flight).filter((f): f is Promise<void> => f !== null);
  await Promise.all([...flights, orderedWritesDone()]);
}

/** Forgets what the files were known to hold, so the next write of each goes through. */
export function forgetWorkingFileContents(): void {
  for (const [name, slot] of files) if (!slot.flight) files.delete(name);
}
