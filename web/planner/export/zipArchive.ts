// ZIP archives of text files, written in memory.

import { strToU8, zipSync } from "fflate";

export interface ArchiveFile {
  /** The path inside the archive, folders separated by "/". */
  path: string;
  text: string;
}

/** The archive's bytes; a later file of the same path replaces an earlier one. */
export function zipArchive(files: readonly ArchiveFile[]): Uint8Array {
  const entries: Record<string, Uint8Array> = {};
  for (const file of files) entries[file.path] = strToU8(file.text);
  return zipSync(entries);
}
