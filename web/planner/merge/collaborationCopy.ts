// The collaboration copy: the project file with the collaborator's name,
// optional session notes and the fingerprint of the project it starts from.
// A project opened from a copy hands on that copy's fingerprint, so every
// later copy is compared against the first common base.

import type { JsonRecord } from "../records/boardRecord";
import { readText, writeText } from "../storage/localStore";
import type { ProjectFile } from "../projects/projectFile";
import { makeBaseSnapshot } from "./baseSnapshot";

const collaboratorNameKey = "pv-collab-name";

/** Without the characters file systems refuse, trimmed. */
export const cleanCollaborationName = (name: string) => name.replace(/[/\\:*?"<>|]/g, "").trim();

/** "<story>_<name>_<YYYY-MM-DD>.qlrc", the date in UTC. */
export function collaborationFileName(storyName: string, collaborator: string, now: Date): string {
  const story = cleanCollaborationName(storyName) || "My Story";
  const name = cleanCollaborationName(collaborator) || "Collaborator";
  return `${story}_${name}_${now.toISOString().slice(0, 10)}.qlrc`;
}

export function collaborationCopy(
  file: ProjectFile,
  options: { name: string; notes: string; now: Date; base: JsonRecord | null },
): ProjectFile {
  const notes = options.notes.trim();
  const { collaborator: _c, baseSnapshot: _b, ...project } = file;
  return {
    ...project,
    collaborator: { name: cleanCollaborationName(options.name), createdAt: options.now.toISOString(), ...(notes ? { sessionNotes: notes } : {}) },
    baseSnapshot: options.base ?? (makeBaseSnapshot(file) as unknown as JsonRecord),
  };
}

export const storedCollaboratorName = () => readText(collaboratorNameKey) ?? "";
export const storeCollaboratorName = (name: string) => void writeText(collaboratorNameKey, name);
