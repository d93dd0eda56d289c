// Local-storage writes that wait for a pause in the user's edits: each key is
// written 800 ms after its last call, with the newest value. Pending writes
// are flushed on unload and before a project is closed or replaced.

import { writeJson } from "./localStore";

export const storageDebounceMs = 800;

interface Pending {
  value: unknown;
  timer: ReturnType<typeof setTimeout>;
  afterWrite?: (value: unknown) => void;
}

const pending = new Map<string, Pending>();

function land(key: string): void {
  const entry = pending.get(key);
  if (!entry) return;
  pending.delete(key);
  clearTimeout(entry.timer);
  writeJson(key, entry.value);
  entry.afterWrite?.(entry.value);
}

/** `afterWrite` runs with the value once it is stored (used to mirror a record in its working file). */
export function writeStorageDebounced(key: string, value: unknown, afterWrite?: (value: unknown) => void): void {
  const previous = pending.get(key);
  if (previous) clearTimeout(previous.timer);
  pending.set(key, { value, afterWrite, timer: setTimeout(() => land(key), storageDebounceMs) });
}

/** Writes every pending value now. */
export function flushDebouncedWrites(): void {
  for (const key of [...pending.keys()]) land(key);
}
