// A beat's saved versions, kept by the beat id its note carries, so they
// follow the beat wherever its card moves. Each beat has one working file
// holding its whole list, newest first.

import { vantryWriteJsonText } from "../../platform/desktopBridge";
import { readJson, removeKey } from "./localStore";
import { beatIdSnapshotKeyPrefix, beatSnapshotKeyPrefix, isSafeId } from "./storageKeys";
import { noteWorkingFileContent, readWorkingFile, writeWorkingFile } from "./workingFiles";

export interface BeatSnapshot {
  /** When it was made (ms since the epoch); also its identity within its list. */
  ts: number;
  label: string;
  /** Editor HTML, or the plain text of a plain note. */
  html: string;
  /** Only on automatic versions. */
  auto?: true;
}

export const maxManualSnapshots = 10;
export const maxAutoSnapshots = 5;

/** A beat's versions file; null for an id that cannot name a file. */
export function beatSnapshotsFile(beatId: string): string | null {
  return beatId && isSafeId(beatId) ? `pv-beat-snaps-v1-${beatId}.json` : null;
}

/** The position-keyed key that project files and imports bring versions under; "x" for a missing slot or stack. */
export function legacySnapshotKey(slotIdx: number | null | undefined, stackIdx: number | null | undefined): string {
  const slot = slotIdx != null && slotIdx >= 0 ? String(slotIdx) : "x";
  const stack = stackIdx != null && stackIdx >= 0 ? String(stackIdx) : "x";
  return `${beatSnapshotKeyPrefix}${slot}:${stack}`;
}

function isSnapshot(value: unknown): value is BeatSnapshot {
  const v = value as BeatSnapshot;
  return !!v && typeof v === "object" && Number.isFinite(v.ts) && typeof v.label === "string" && typeof v.html === "string";
}

/** The valid entries of a stored list; anything that is not a list counts as empty. */
export function snapshotList(value: unknown): BeatSnapshot[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isSnapshot).map((s) => (s.auto === true ? { ts: s.ts, label: s.label, html: s.html, auto: true } : { ts: s.ts, label: s.label, html: s.html }));
}

const versionEdits = new Set<() => void>();

/**
 * The writer's own changes to a beat's versions (a version saved, renamed,
 * deleted or restored): a project file carries them, and closing the project
 * removes them, so each counts as an unsaved change.
 */
export const beatVersionEdits = {
  subscribe(listener: () => void): () => void {
    versionEdits.add(listener);
    return () => void versionEdits.delete(listener);
  },
};

export function noteBeatVersionEdit(): void {
  for (const listener of versionEdits) listener();
}

/** Copies still reading their source's list, by the beat they start. */
const copiesUnderway = new Map<string, Promise<BeatSnapshot[]>>();

/** The beat's file when it holds versions, else the read-only fallback key's list. */
export async function readBeatSnapshots(beatId: string): Promise<BeatSnapshot[]> {
  const file = beatSnapshotsFile(beatId);
  if (!file) return [];
  await copiesUnderway.get(beatId);
  const stored = snapshotList(await readWorkingFile(file));
  return stored.length > 0 ? stored : snapshotList(readJson(beatIdSnapshotKeyPrefix + beatId));
}

export function writeBeatSnapshots(list: readonly BeatSnapshot[], beatId: string): void {
  const file = beatSnapshotsFile(beatId);
  if (file) writeWorkingFile(file, list);
}

/**
 * Starts beat `to` with the versions beat `from` holds now, for a beat whose
 * note was copied from another's; returns that list. A read of `to` meanwhile
 * waits for the copy, so a writer opened on the copy at once builds on it.
 */
export function copyBeatSnapshots(from: string, to: string): Promise<BeatSnapshot[]> {
  const copy = readBeatSnapshots(from).then((list) => {
    if (list.length > 0) writeBeatSnapshots(list, to);
    return list;
  });
  const settled = copy.catch(() => [] as BeatSnapshot[]);
  copiesUnderway.set(to, settled);
  void settled.then(() => {
    if (copiesUnderway.get(to) === settled) copiesUnderway.delete(to);
  });
  return copy;
}

/** Keeps the newest `maxAutoSnapshots` automatic and `maxManualSnapshots` hand-made versions, in order. */
export function capSnapshots(list: readonly BeatSnapshot[]): BeatSnapshot[] {
  let autos = 0;
  let manual = 0;
  return list.filter((s) => (s.auto ? ++autos <= maxAutoSnapshots : ++manual <= maxManualSnapshots));
}

/** Both lists as one, newest first; a version in both (same `ts`) once. */
function mergeSnapshots(a: readonly BeatSnapshot[], b: readonly BeatSnapshot[]): BeatSnapshot[] {
  const byTs = new Map<number, BeatSnapshot>();
  for (const s of [...a, ...b]) if (!byTs.has(s.ts)) byTs.set(s.ts, s);
  return [...byTs.values()].sort((x, y) => y.ts - x.ts);
}

/**
 * The beat's versions when the writer opens it. Versions waiting under the
 * beat's old position are merged into what its file holds, and their key is
 * removed only once the merged list is written, so no history is lost either way.
 */
export async function loadBeatSnapshots(beatId: string, legacyKey: string): Promise<BeatSnapshot[]> {
  const stored = await readBeatSnapshots(beatId);
  const legacy = snapshotList(readJson(legacyKey));
  const file = beatSnapshotsFile(beatId);
  if (legacy.length === 0 || !file) return stored;
  const merged = capSnapshots(mergeSnapshots(stored, legacy));
  if (await vantryWriteJsonText(file, JSON.stringify(merged))) {
    removeKey(legacyKey);
    noteWorkingFileContent(file, merged);
  }
  return merged;
}
