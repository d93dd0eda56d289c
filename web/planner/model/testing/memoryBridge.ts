// An in-memory stand-in for the desktop bridge's working-file functions, for
// tests that mock "app/desktopBridge" with it. Files hold the compact JSON
// text the bridge would write; reads can be held back and either side made
// to fail.

export interface MemoryBridge {
  files: Map<string, string>;
  /** Every write that reached the bridge: file name and bytes. */
  writes: { name: string; bytes: number }[];
  failReads: boolean;
  failWrites: boolean;
  /** Files whose reads fail as if unreadable. */
  unreadable: Set<string>;
  /** While set, reads wait for it. */
  readGate: Promise<void> | null;
  reset(): void;
  read(name: string): unknown;
}

export const memory: MemoryBridge = {
  files: new Map(),
  writes: [],
  failReads: false,
  failWrites: false,
  unreadable: new Set(),
  readGate: null,
  reset() {
    this.unreadable.clear();
    this.files.clear();
    this.writes = [];
    this.failReads = false;
    this.failWrites = false;
    this.readGate = null;
  },
  read(name) {
    const text = this.files.get(name);
    return text === undefined ? undefined : JSON.parse(text);
  },
};

export async function vantryReadJson(fileName: string): Promise<unknown> {
  if (memory.readGate) await memory.readGate;
  await Promise.resolve();
  if (memory.failReads || memory.unreadable.has(fileName)) return null;
  const text = memory.files.get(fileName);
  return text === undefined ? null : JSON.parse(text);
}

export async function vantryWriteJson(fileName: string, value: unknown): Promise<void> {
  await Promise.resolve();
  if (memory.failWrites) return;
  const text = JSON.stringify(value);
  memory.files.set(fileName, text);
  memory.writes.push({ name: fileName, bytes: text.length });
}

export async function vantryRemoveFile(fileName: string): Promise<void> {
  await Promise.resolve();
  memory.files.delete(fileName);
}
