// ZIP archives written in memory, entries in the order given.

import { strToU8, zipSync, type Zippable } from "fflate";

export interface TextFile {
  /** The path inside the archive, folders separated by "/". */
  path: string;
  text: string;
}

export type ArchiveFile = (TextFile | { path: string; bytes: Uint8Array }) & {
  /** Written without compression, as a container's `mimetype` entry must be. */
  stored?: boolean;
};

/** The archive's bytes; a later file of the same path replaces an earlier one. */
export function zipArchive(files: readonly ArchiveFile[]): Uint8Array {
  const entries: Zippable = {};
  for (const file of files) {
    const data = "bytes" in file ? file.bytes : strToU8(file.text);
    entries[file.path] = file.stored ? [data, { level: 0 }] : data;
  }
  return zipSync(entries);
}
