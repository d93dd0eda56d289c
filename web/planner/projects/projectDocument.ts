// The project file the page knows: its path and name, its stamp as this
// window last opened or saved it, whether the open project is an example
// (never saved over), and the collaboration fields of a collaboration copy. Lives as long as the web view, across remounts.

import { useSyncExternalStore } from "react";
import type { JsonRecord } from "../records/boardRecord";

export interface Collaborator {
  name: string;
  createdAt: string;
  sessionNotes?: string;
}

/** The collaborator of a stored or opened value: its known fields when name and time are texts, else null. */
export function readCollaborator(value: unknown): Collaborator | null {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const { name, createdAt, sessionNotes } = value as Record<string, unknown>;
  if (typeof name !== "string" || typeof createdAt !== "string") return null;
  return typeof sessionNotes === "string" ? { name, createdAt, sessionNotes } : { name, createdAt };
}

export interface ProjectDocument {
  /** Absolute path of the project file, or null before the first save. */
  path: string | null;
  name: string | null;
  isDemo: boolean;
  collaborator: Collaborator | null;
  /** Fingerprint of the project as it was when a collaboration copy was made. */
  baseSnapshot: JsonRecord | null;
  /** The file's stamp as this window last opened or saved it: a save asks before it replaces another. */
  stamp: string | null;
}

export const noDocument: ProjectDocument = {
  path: null,
  name: null,
  isDemo: false,
  collaborator: null,
  baseSnapshot: null,
  stamp: null,
};

export interface ProjectDocumentHandle {
  get(): ProjectDocument;
  set(patch: Partial<ProjectDocument>): void;
  subscribe(listener: () => void): () => void;
}

export function createProjectDocument(initial: ProjectDocument = noDocument): ProjectDocumentHandle {
  let document = initial;
  const listeners = new Set<() => void>();
  return {
    get: () => document,
    set(patch) {
      document = { ...document, ...patch };
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export const projectDocument: ProjectDocumentHandle = createProjectDocument();

export function useProjectDocument(handle: ProjectDocumentHandle = projectDocument): ProjectDocument {
  return useSyncExternalStore(handle.subscribe, handle.get);
}
