// Reading a chosen .scriv package for the import: its binder's text and each
// document's content.rtf by its folder's UUID.

import { fileNameOf, fromBase64, notRegularFileMessage, openOneFile, readText } from "../../platform/desktopBridge";
import type { DialogFilter, DirEntry, FileStat } from "../../platform/native/commands";
import { invoke } from "../../platform/native/invoke";

export interface ScrivPackage {
  name: string;
  scrivxXml: string;
  /** Document folder name (the document's UUID) → text of its content.rtf. */
  rtfByUuid: Record<string, string>;
}

/** How large the files an import reads may be; a larger one is not read at all. */
export interface ImportLimits {
  /** One outline file, one binder or one document's content.rtf. */
  fileBytes: number;
  /** A package's binder and documents together. */
  packageBytes: number;
}

/** A package the import refuses to read, with the message the writer is shown as it is. */
export class PackageRefusal extends Error {}

/** A package with a file, or files in all, above the import limits; nothing of it was read. */
export class PackageTooLarge extends PackageRefusal {
  constructor(readonly over: keyof ImportLimits) {
    super(`the package is over its ${over} limit`);
  }
}

const PACKAGE_FILTER: DialogFilter = { name: "Scrivener Project", extensions: ["scriv"] };
const NO_BINDER_MESSAGE = "That doesn't look like a Scrivener project — no .scrivx file found inside.";

async function join(...paths: string[]): Promise<string> {
  return invoke<string>("plugin:path|join", { paths });
}

/**
 * RTF bytes as text. RTF is meant to be 7-bit, but some writers leave raw
 * 8-bit bytes of the document's code page (\ansicpg) in it: text that is
 * not UTF-8 is decoded by that code page, Windows-1252 when none is given.
 */
function decodeRtfBytes(bytes: Uint8Array): string {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    const head = String.fromCharCode(...bytes.subarray(0, 512));
    const page = Number(/\\ansicpg(\d+)/.exec(head)?.[1] ?? 1252);
    return new TextDecoder(page >= 1250 && page <= 1258 ? `windows-${page}` : "windows-1252").decode(bytes);
  }
}

/**
 * The size of a file of a package. A named pipe, a device or a socket in its
 * place refuses the package, with its place in the package named: the shell
 * would not read it, and the scene would be left out without a word.
 */
async function packageFileSize(path: string, inPackage: string): Promise<number> {
  const stat = await invoke<FileStat>("plugin:fs|stat", { path });
  if (!stat.isFile && !stat.isDirectory) throw new PackageRefusal(notRegularFileMessage(inPackage));
  return stat.size;
}

/** A document's content.rtf with its size, or null when it is missing. */
async function documentFile(dataDir: string, uuid: string): Promise<{ path: string; size: number } | null> {
  try {
    const path = await join(dataDir, uuid, "content.rtf");
    return { path, size: await packageFileSize(path, `Files/Data/${uuid}/content.rtf`) };
  } catch (e) {
    if (e instanceof PackageRefusal) throw e;
    return null;
  }
}

/** The text of one document's content.rtf, or null when it is unreadable. */
async function readDocumentRtf(path: string): Promise<string | null> {
  try {
    return decodeRtfBytes(fromBase64(await invoke<string>("plugin:fs|read_file", { path })));
  } catch {
    return null;
  }
}

/**
 * Reads a chosen .scriv package; failures other than a single document's
 * reach the caller. Sizes are taken first: a binder or document above the
 * limits, or all of them together, refuse the package before any is read.
 */
export async function vantryReadScrivPackage(limits: ImportLimits = { fileBytes: Infinity, packageBytes: Infinity }): Promise<ScrivPackage | null> {
  const packagePath = await openOneFile(PACKAGE_FILTER);
  if (packagePath === null) return null;

  const entries = await invoke<DirEntry[]>("plugin:fs|read_dir", { path: packagePath });
  const binder = entries.find((e) => e.name.toLowerCase().endsWith(".scrivx"));
  if (!binder) throw new PackageRefusal(NO_BINDER_MESSAGE);
  const binderPath = await join(packagePath, binder.name);
  let total = await packageFileSize(binderPath, binder.name);
  if (total > limits.fileBytes) throw new PackageTooLarge("fileBytes");

  // Folder names come from the package: entries are made own properties, so "__proto__" is a name like any other.
  const documents: [string, string][] = [];
  const dataDir = await join(packagePath, "Files", "Data");
  const files: { uuid: string; path: string }[] = [];
  if (await invoke<boolean>("plugin:fs|exists", { path: dataDir })) {
    const folders = (await invoke<DirEntry[]>("plugin:fs|read_dir", { path: dataDir })).filter(
      (e) => e.isDirectory && e.name,
    );
    const found = await Promise.all(folders.map((f) => documentFile(dataDir, f.name)));
    folders.forEach((f, i) => {
      const file = found[i];
      if (file === null) return;
      if (file.size > limits.fileBytes) throw new PackageTooLarge("fileBytes");
      total += file.size;
      files.push({ uuid: f.name, path: file.path });
    });
  }
  if (total > limits.packageBytes) throw new PackageTooLarge("packageBytes");
  const scrivxXml = await readText(binderPath);
  const texts = await Promise.all(files.map((f) => readDocumentRtf(f.path)));
  files.forEach((f, i) => {
    const text = texts[i];
    if (text !== null) documents.push([f.uuid, text]);
  });
  const rtfByUuid: Record<string, string> = Object.fromEntries(documents);

  return { name: fileNameOf(packagePath).replace(/\.scriv$/i, ""), scrivxXml, rtfByUuid };
}
