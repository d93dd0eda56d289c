// The open project's document (file path and name, example flag,
// collaborator, base snapshot) and its unsaved-changes mark, kept in local
// storage beside the working copy. A reload of the view reloads the project
// from the working copy; with these it also knows the project's file and
// still asks before unsaved changes are discarded.

import type { JsonRecord } from "../records/boardRecord";
import { readJson, readText, writeJson } from "../storage/localStore";
import { keepProjectDocument, keptProjectDocument } from "../storage/openProjectFile";
import { hasPlannerMounted, type PlannerStoreHandle } from "../store/plannerStore";
import { projectClosedKey, projectDocumentKeyPrefix, projectKeyKey } from "../storage/storageKeys";
import { readCollaborator, type ProjectDocument } from "./projectDocument";
import type { ProjectSession } from "./projectSession";

export interface StoredDocument extends ProjectDocument {
  unsaved: boolean;
}

type DocumentSession = Pick<ProjectSession, "store" | "document">;

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const isTextOrNull = (v: unknown): v is string | null => v === null || typeof v === "string";

/** A stored value read back; null unless every field has the shape written here. */
export function readStoredDocument(value: unknown): StoredDocument | null {
  if (!isMap(value)) return null;
  const { path, name, isDemo, collaborator, baseSnapshot, unsaved, stamp = null } = value;
  if (!isTextOrNull(path) || !isTextOrNull(name) || typeof isDemo !== "boolean" || typeof unsaved !== "boolean") return null;
  // Kept before stamps were: without one the next save asks nothing, as saves did then.
  if (!isTextOrNull(stamp)) return null;
  const keptCollaborator = collaborator === null ? null : readCollaborator(collaborator);
  if (collaborator !== null && keptCollaborator === null) return null;
  if (baseSnapshot !== null && !isMap(baseSnapshot)) return null;
  return { path, name, isDemo, collaborator: keptCollaborator, baseSnapshot: baseSnapshot as JsonRecord | null, stamp, unsaved };
}

/**
 * Stores the document and the mark under the open project's key whenever
 * either changes or another project takes the place of the open one; the
 * function returned stops it. Without an open project nothing is stored:
 * Close Project's purge has removed the key.
 */
export function startKeepingDocument({ store, document }: DocumentSession): () => void {
  const write = () => {
    const { projectKey, unsaved } = store.get();
    if (!projectKey) return;
    const value = { ...document.get(), unsaved };
    writeJson(projectDocumentKeyPrefix + projectKey, value);
    keepProjectDocument(projectKey, value);
  };
  const stopStore = store.subscribe((next, previous) => {
    if (next.unsaved !== previous.unsaved || next.projectKey !== previous.projectKey) write();
  });
  const stopDocument = document.subscribe(write);
  return () => {
    stopStore();
    stopDocument();
  };
}

/** Takes back what was kept for the project being reloaded; nothing changes when no sound value is stored. */
export function restoreDocument({ store, document }: DocumentSession, projectKey: string): void {
  // The open-project file, synced on every write, is newer than the key whenever the two differ.
  const stored = readStoredDocument(keptProjectDocument(projectKey)) ?? readStoredDocument(readJson(projectDocumentKeyPrefix + projectKey));
  if (!stored) return;
  const { unsaved, ...kept } = stored;
  document.set(kept);
  store.set({ unsaved });
}

/**
 * Whether leaving the run now would lose planner work while the planner is
 * not shown: the open project's mark, or, after a reload of the view, the
 * mark kept with the project that the planner's next mount reopens.
 */
export function plannerWorkUnsaved(store: PlannerStoreHandle): boolean {
  if (store.get().unsaved) return true;
  if (!hasPlannerMounted() || readText(projectClosedKey) === "1") return false;
  const projectKey = readText(projectKeyKey);
  return projectKey !== null && readStoredDocument(readJson(projectDocumentKeyPrefix + projectKey))?.unsaved === true;
}
