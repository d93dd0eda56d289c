// A collaborator's copy read for the merge: parsed once, held to the project
// file's checks, and fingerprinted for the diff. Runs on the page or in the
// copy's worker, so only the copy and its fingerprint travel back.

import type { ProjectFile } from "../projects/projectFile";
import { readCollaborator, type Collaborator } from "../projects/projectDocument";
import { checkProjectFile, parseProjectText } from "../projects/projectFileCheck";
import { makeBaseSnapshot, readBaseSnapshot, type BaseSnapshot } from "./baseSnapshot";

export const notCollaborationCopyMessage =
  'This file was not saved using "Save for Collaboration". Ask the collaborator to re-save using that option.';
export const unreadableCopyMessage = "Could not read file.";

interface ReadCopy {
  /** The copy as the diff and the merge read it: its boards as the check gave them. */
  copy: ProjectFile;
  collaborator: Collaborator;
  /** The fingerprint the copy carries of the project it was made from. */
  base: BaseSnapshot | null;
  /** The copy's own fingerprint. */
  print: BaseSnapshot;
}

/** The copy read, or the message to show. */
export type CopyReading = ReadCopy | { message: string };

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

export function readCollaborationCopyHere(text: string): CopyReading {
  try {
    const parsed = parseProjectText(text);
    if (!("value" in parsed)) return { message: unreadableCopyMessage };
    const file = parsed.value;
    if (!isMap(file) || !file.baseSnapshot || !file.collaborator) return { message: notCollaborationCopyMessage };
    const collaborator = readCollaborator(file.collaborator);
    const base = readBaseSnapshot(file.baseSnapshot as never);
    const check = checkProjectFile(file);
    if (!check.ok || !collaborator) return { message: unreadableCopyMessage };
    // The boards as the check gave them: safe ids, the active board's photos in place.
    const copy = { ...(file as unknown as ProjectFile), planners: check.file.boards, activeId: check.file.activeId };
    return { copy, collaborator, base, print: makeBaseSnapshot(copy) };
  } catch {
    return { message: unreadableCopyMessage };
  }
}
