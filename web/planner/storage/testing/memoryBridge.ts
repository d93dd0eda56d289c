// An in-memory stand-in for the desktop bridge's working-file functions, for
// tests that mock "platform/desktopBridge" with it. Files hold the compact JSON
// text the bridge would write; reads can be held back and either side made
// to fail, and the program can be stopped after any write, as by a crash.

export interface MemoryBridge {
  files: Map<string, string>;
  /** Every write that reached the bridge: file name and bytes. */
  writes: { name: string; bytes: number }[];
  /** The names of the files read, in the order the reads were issued. */
  reads: string[];
  failReads: boolean;
  /** Writes fail as on a full disk. */
  failWrites: boolean;
  /** Files whose reads fail as if unreadable. */
  unreadable: Set<string>;
  /** While set, reads wait for it. */
  readGate: Promise<void> | null;
  /** While set, writes wait for it, as on a slow disk. */
  writeGate: Promise<void> | null;
  /** Writes (and removals) that land before the program stops; null while it runs on. */
  cutAfter: number | null;
  /** Writes and removals counted so far, local-storage ones included when a test counts them through `land`. */
  steps: number;
  /** Counts one durable write and answers whether it lands before the cut. */
  land(): boolean;
  reset(): void;
  read(name: string): unknown;
}

export const memory: MemoryBridge = {
  files: new Map(),
  writes: [],
  reads: [],
  failReads: false,
  failWrites: false,
  unreadable: new Set(),
  readGate: null,
  writeGate: null,
  cutAfter: null,
  steps: 0,
  land() {
    this.steps++;
    return this.cutAfter === null || this.steps <= this.cutAfter;
  },
  reset() {
    this.unreadable.clear();
    this.files.clear();
    this.writes = [];
    this.reads = [];
    this.failReads = false;
    this.failWrites = false;
    this.readGate = null;
    this.writeGate = null;
    this.cutAfter = null;
    this.steps = 0;
  },
  read(name) {
    const text = this.files.get(name);
    return text === undefined ? undefined : JSON.parse(text);
  },
};

export async function vantryReadJsonText(fileName: string): Promise<string | null> {
  memory.reads.push(fileName);
  if (memory.readGate) await memory.readGate;
  await Promise.resolve();
  if (memory.failReads || memory.unreadable.has(fileName)) return null;
  return memory.files.get(fileName) ?? null;
}

export async function vantryReadJson(fileName: string): Promise<unknown> {
  const text = await vantryReadJsonText(fileName);
  return text === null ? null : JSON.parse(text);
}

export async function vantryWriteJsonText(
  fileName: string,
  text: string,
  onFailure?: (error: unknown) => void,
): Promise<boolean> {
  if (memory.writeGate) await memory.writeGate;
  await Promise.resolve();
  if (memory.failWrites) {
    onFailure?.(new Error("No space left on device (os error 28)"));
    return false;
  }
  if (memory.land()) memory.files.set(fileName, text);
  memory.writes.push({ name: fileName, bytes: text.length });
  return true;
}

export async function vantryWriteJson(fileName: string, value: unknown, onFailure?: (error: unknown) => void): Promise<void> {
  await vantryWriteJsonText(fileName, JSON.stringify(value), onFailure);
}

export async function vantryRemoveFile(fileName: string): Promise<void> {
  await Promise.resolve();
  if (memory.land()) memory.files.delete(fileName);
}

export function isNoSpaceError(error: unknown): boolean {
  return /no space left on device/i.test(String(error));
}

/** The stand-in always has working files, as the desktop program does. */
export function hasWorkingFiles(): boolean {
  return true;
}
