// The recent project files: the working file pv-recent-files-v1.json, most
// recent first, unique by path, at most 12. The start screen greys tiles
// whose file is gone and fills in the statistics of those that lack them.

import { useSyncExternalStore } from "react";
import { fileNameOf, vantryPathExists, vantryReadFileAtPath } from "../../platform/desktopBridge";
import { readWorkingFile, writeWorkingFile } from "../storage/workingFiles";
import { maxProjectFileBytes } from "./fileBounds";
import { readProjectStats } from "./projectFileReader";
import type { ProjectStats } from "./projectStats";

export const recentFilesFile = "pv-recent-files-v1.json";
export const maxRecentFiles = 12;

export interface RecentFile {
  path: string;
  name: string;
  /** ISO time of the last open or save through the program. */
  savedAt: string;
  meta?: ProjectStats;
}

export interface RecentFilesState {
  files: readonly RecentFile[];
  /** Paths whose file no longer exists. */
  missing: ReadonlySet<string>;
}

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

function readStats(value: unknown): ProjectStats | undefined {
  if (!isMap(value)) return undefined;
  const { tracks, chapters, scenes, words } = value;
  const counts = [tracks, chapters, scenes, words];
  return counts.every((n) => typeof n === "number" && Number.isFinite(n))
    ? ({ tracks, chapters, scenes, words } as ProjectStats)
    : undefined;
}

/** The entries of a stored list that have a text path, each path once. */
export function readRecentFiles(value: unknown): RecentFile[] {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  const files: RecentFile[] = [];
  for (const entry of value) {
    if (!isMap(entry) || typeof entry.path !== "string" || entry.path === "" || seen.has(entry.path)) continue;
    seen.add(entry.path);
    const file: RecentFile = {
      path: entry.path,
      name: typeof entry.name === "string" ? entry.name : fileNameOf(entry.path),
      savedAt: typeof entry.savedAt === "string" ? entry.savedAt : "",
    };
    const meta = readStats(entry.meta);
    if (meta) file.meta = meta;
    files.push(file);
  }
  return files;
}

/** The list with a fresh entry for `path` at the top; without new statistics the previous ones stay. */
export function withRecentFile(
  files: readonly RecentFile[],
  path: string,
  name?: string | null,
  stats?: ProjectStats,
  now: Date = new Date(),
): RecentFile[] {
  const previous = files.find((f) => f.path === path);
  const entry: RecentFile = { path, name: name || fileNameOf(path), savedAt: now.toISOString() };
  const meta = stats ?? previous?.meta;
  if (meta) entry.meta = meta;
  return [entry, ...files.filter((f) => f.path !== path)].slice(0, maxRecentFiles);
}

export interface RecentFilesHandle {
  getState(): RecentFilesState;
  subscribe(listener: () => void): () => void;
  /** Reads the list file; a missing or unreadable file gives an empty list. */
  load(): Promise<void>;
  addRecentFile(path: string, name?: string | null, stats?: ProjectStats): void;
  removeRecentFile(path: string): void;
  /**
   * Tests every entry's path and reads the statistics of existing files that
   * lack them; the results are kept only while `isCurrent` still holds.
   */
  check(isCurrent: () => boolean): Promise<void>;
}

export function createRecentFiles(): RecentFilesHandle {
  let state: RecentFilesState = { files: [], missing: new Set() };
  const listeners = new Set<() => void>();

  const setState = (next: Partial<RecentFilesState>) => {
    state = { ...state, ...next };
    for (const listener of [...listeners]) listener();
  };
  const setFiles = (files: RecentFile[]) => {
    setState({ files });
    writeWorkingFile(recentFilesFile, files);
  };

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async load() {
      const stored = readRecentFiles(await readWorkingFile(recentFilesFile));
      // Files opened or saved while the list was being read stay on top.
      const added = state.files;
      const files = [...added, ...stored.filter((f) => !added.some((a) => a.path === f.path))].slice(0, maxRecentFiles);
      setState({ files });
    },
    addRecentFile(path, name, stats) {
      if (!path) return;
      setFiles(withRecentFile(state.files, path, name, stats));
    },
    removeRecentFile(path) {
      setFiles(state.files.filter((f) => f.path !== path));
    },
    async check(isCurrent) {
      const files = state.files;
      if (files.length === 0) return;
      const exists = await Promise.all(files.map((file) => vantryPathExists(file.path)));
      // One file's text at a time, each counted off the page's thread: a list of
      // large projects neither holds every text at once nor stops the window.
      const found = new Map<string, ProjectStats>();
      for (const [i, file] of files.entries()) {
        if (!exists[i] || file.meta) continue;
        const opened = await vantryReadFileAtPath(file.path, maxProjectFileBytes);
        const meta = typeof opened === "object" && opened ? await readProjectStats(opened.content) : undefined;
        if (meta) found.set(file.path, meta);
      }
      if (!isCurrent()) return;
      setState({ missing: new Set(files.filter((_, i) => !exists[i]).map((f) => f.path)) });
      if (found.size > 0) setFiles(state.files.map((f) => (found.has(f.path) && !f.meta ? { ...f, meta: found.get(f.path) } : f)));
    },
  };
}

export const recentFiles: RecentFilesHandle = createRecentFiles();

export function useRecentFiles(handle: RecentFilesHandle = recentFiles): RecentFilesState {
  return useSyncExternalStore(handle.subscribe, handle.getState);
}
