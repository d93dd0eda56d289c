// Which project is open, kept in a working file beside local storage. The
// web view writes local storage to disk only now and then, so a program that
// is killed can lose the project key, the closed mark and the document kept
// beside them, while the working files (synced on every write) hold the
// boards and records. A reload falls back on this file for whatever local
// storage has lost.

import { hasWorkingFiles } from "../../platform/desktopBridge";
import { isSafeId, openProjectFile } from "./storageKeys";
import { readWorkingFile, writeWorkingFile } from "./workingFiles";

interface OpenProject {
  /** The open project's key; null once it was closed. */
  projectKey: string | null;
  /** The project's file and unsaved mark as the page keeps them (its own shape, checked by its reader). */
  document: unknown;
}

let kept: OpenProject = { projectKey: null, document: null };

function write(next: OpenProject): void {
  kept = next;
  // A key that could name no working file has none to come back to.
  const safe = next.projectKey === null || isSafeId(next.projectKey);
  if (safe && hasWorkingFiles()) writeWorkingFile(openProjectFile, next);
}

/** A project was opened, created or reloaded under `projectKey`. */
export function keepOpenProject(projectKey: string): void {
  if (kept.projectKey !== projectKey) write({ projectKey, document: null });
}

/** The open project's document changed. */
export function keepProjectDocument(projectKey: string, document: unknown): void {
  write({ projectKey, document });
}

/** Close Project: no project is open any more. */
export function keepProjectClosed(): void {
  write({ projectKey: null, document: null });
}

/**
 * What the file holds: undefined without the file (or outside the program),
 * else the project key (null: closed) and the document of that project.
 */
export async function readOpenProject(): Promise<OpenProject | undefined> {
  if (!hasWorkingFiles()) return undefined;
  const value = await readWorkingFile(openProjectFile);
  if (typeof value !== "object" || value === null) return undefined;
  const { projectKey, document } = value as Record<string, unknown>;
  if (projectKey !== null && !isSafeId(projectKey)) return undefined;
  kept = { projectKey, document: document ?? null };
  return kept;
}

/**
 * Whether the kept document says the project had unsaved changes. Closing the
 * window clears the mark before the window goes (after the writer saved, or
 * chose to close without saving), so a mark still set means the program
 * ended without its window being closed: a crash, a kill, a power cut.
 */
export function leftUnsaved(document: unknown): boolean {
  return typeof document === "object" && document !== null && (document as { unsaved?: unknown }).unsaved === true;
}

/** The document the file held for `projectKey` when it was last read or written. */
export function keptProjectDocument(projectKey: string): unknown {
  return kept.projectKey === projectKey ? kept.document : null;
}
