// The interface's one way to files, dialogs, printing and the dashboard
// window, through the shell's plugin commands. Every `vantry…` function
// catches its own failures, logs one console line and answers its "nothing"
// value; the plain helpers the import reads a package with (`openOneFile`,
// `readText`, `fromBase64`) let failures reach their caller.

import type { DialogFilter, FileStat } from "./native/commands";
import { invoke, invokeWithText, isDesktop } from "./native/invoke";

export interface ChosenFile {
  name: string;
  path: string;
}

export interface OpenedFile extends ChosenFile {
  content: string;
}

export interface NamedText {
  name: string;
  content: string;
}

/** What a save through a dialog came to, so export dialogs can tell the writer. */
export type SaveOutcome = "written" | "cancelled" | "failed";

const PROJECT_FILTER: DialogFilter = { name: "Scene Planner Project", extensions: ["qlrc"] };
const OUTLINE_FILTER: DialogFilter = { name: "Scrivener Export", extensions: ["opml", "xml", "md", "markdown"] };

const PRINT_PAGE = "print-export.html";

const DASHBOARD_WINDOW = {
  label: "dashboard",
  url: "planner/dashboard",
  title: "Quillarc — Dashboard",
  width: 1600,
  height: 900,
  minWidth: 900,
  minHeight: 600,
  resizable: true,
  transparent: true,
  theme: "dark",
} as const;

/** The part of a path after its last "/"; a path without "/" is its own name. */
export function fileNameOf(path: string): string {
  const trimmed = path.replace(/\/+$/, "");
  return trimmed.slice(trimmed.lastIndexOf("/") + 1);
}

/**
 * Working files are bare names directly inside the local data directory. Ids
 * in their names come from project files other people wrote, so anything that
 * could leave the directory is refused before a command is sent.
 */
export function isSafeWorkingFileName(name: string): boolean {
  return /^[A-Za-z0-9._-]+$/.test(name) && !name.includes("..") && name !== ".";
}

function checkWorkingFileName(name: string): void {
  if (!isSafeWorkingFileName(name)) throw new Error(`unsafe working file name ${JSON.stringify(name)}`);
}

// The local data directory does not change while the program runs, so it is
// asked for once; a failed answer is asked for again next time.
let dataDirectory: Promise<string> | null = null;

async function localDataDirectory(): Promise<string> {
  dataDirectory ??= invoke<string>("plugin:path|resolve_directory", { directory: "AppLocalData" });
  try {
    return await dataDirectory;
  } catch (e) {
    dataDirectory = null;
    throw e;
  }
}

/** A working file's path: its bare name (checked safe) directly inside the local data directory. */
async function workingFilePath(fileName: string): Promise<string> {
  const dir = await localDataDirectory();
  return `${dir.replace(/\/+$/, "")}/${fileName}`;
}

/** The shell's refusal to read a named pipe, a device or a socket: it reads regular files only. */
const notRegularFile = "Not a regular file";
const isNotRegularFile = (error: unknown) => error instanceof Error && error.message === notRegularFile;

/** What the writer is told when the file chosen is a named pipe, a device or a socket. */
export const notRegularFileMessage = (name: string) =>
  `"${name}" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.`;

export async function readText(path: string): Promise<string> {
  return invoke<string>("plugin:fs|read_text_file", { path });
}

/** How a working file is written: a journal append goes in the shell's lane for them, never behind other files' writes. */
export interface WriteOptions {
  journal?: boolean;
}

async function writeText(path: string, contents: string, options: WriteOptions = {}): Promise<void> {
  const args = options.journal ? { path, journal: true } : { path };
  await invokeWithText("plugin:fs|write_text_file", args, "contents", contents);
}

/**
 * Writes a working file and answers its path; on a first run the directory is
 * created and the write tried once more.
 */
async function writeWorkingFile(fileName: string, contents: string, options?: WriteOptions): Promise<string> {
  const path = await workingFilePath(fileName);
  try {
    await writeText(path, contents, options);
  } catch {
    // A failure to create the directory shows in the second write's error.
    await invoke("plugin:fs|mkdir", { path: await localDataDirectory(), recursive: true }).catch(() => undefined);
    await writeText(path, contents, options);
  }
  return path;
}

// Writes and removals of one working file run one at a time, and of those
// waiting only the newest runs: overlapping autosaves always end with the
// latest value. A caller whose operation was overtaken is answered when the
// newer one has landed.

type LaneResult = { status: "done" } | { status: "superseded" } | { status: "failed"; error: unknown };
type Settle = (result: LaneResult) => void;

interface Lane {
  queued: { run: () => Promise<void>; settle: Settle } | null;
  overtaken: Settle[];
  drained: Promise<void>;
}

const lanes = new Map<string, Lane>();

function inLane(fileName: string, run: () => Promise<void>): Promise<LaneResult> {
  return new Promise((settle) => {
    const lane = lanes.get(fileName);
    if (lane) {
      if (lane.queued) lane.overtaken.push(lane.queued.settle);
      lane.queued = { run, settle };
      return;
    }
    const fresh: Lane = { queued: { run, settle }, overtaken: [], drained: Promise.resolve() };
    lanes.set(fileName, fresh);
    fresh.drained = drain(fileName, fresh);
  });
}

async function drain(fileName: string, lane: Lane): Promise<void> {
  while (lane.queued) {
    const { run, settle } = lane.queued;
    const overtaken = lane.overtaken;
    lane.queued = null;
    lane.overtaken = [];
    let result: LaneResult;
    try {
      await run();
      result = { status: "done" };
    } catch (error) {
      result = { status: "failed", error };
    }
    settle(result);
    for (const s of overtaken) s({ status: "superseded" });
  }
  lanes.delete(fileName);
}

/** A read waits for the writes of the same file already issued. */
async function settledLane(fileName: string): Promise<void> {
  await lanes.get(fileName)?.drained;
}

function toJson(value: unknown): string {
  const text = JSON.stringify(value);
  if (text === undefined) throw new TypeError("value cannot be written as JSON");
  return text;
}

/** Whether working files can be kept at all: only inside the desktop program, not in a plain browser. */
export function hasWorkingFiles(): boolean {
  return isDesktop();
}

/** The text of a working file as stored, or null when it is missing or unreadable (no log). */
export async function vantryReadJsonText(fileName: string): Promise<string | null> {
  try {
    checkWorkingFileName(fileName);
    await settledLane(fileName);
    return await readText(await workingFilePath(fileName));
  } catch {
    return null;
  }
}

export async function vantryReadJson<T = unknown>(fileName: string): Promise<T | null> {
  const text = await vantryReadJsonText(fileName);
  if (text === null) return null;
  try {
    return JSON.parse(text) as T;
  } catch {
    return null;
  }
}

/** Whether a shell error tells that the disk, or the user's share of it, is full. */
export function isNoSpaceError(error: unknown): boolean {
  const text = error instanceof Error ? error.message : String(error);
  return /no space left on device|ENOSPC|disk quota exceeded|EDQUOT/i.test(text);
}

/**
 * Writes a working file from its JSON text, as given: the caller that already
 * holds the text spares serialising it again. Answers whether it was written
 * (or overtaken by a later write of the same file); a failure is logged and
 * handed to `onFailure` for callers that tell the writer of a full disk.
 */
export async function vantryWriteJsonText(
  fileName: string,
  text: string,
  onFailure?: (error: unknown) => void,
  options?: WriteOptions,
): Promise<boolean> {
  try {
    checkWorkingFileName(fileName);
    const result = await inLane(fileName, async () => {
      await writeWorkingFile(fileName, text, options);
    });
    if (result.status === "failed") throw result.error;
    return true;
  } catch (e) {
    console.error("Vantry write json error:", e);
    onFailure?.(e);
    return false;
  }
}

export async function vantryWriteJson(
  fileName: string,
  value: unknown,
  onFailure?: (error: unknown) => void,
): Promise<void> {
  let text: string;
  try {
    text = toJson(value);
  } catch (e) {
    console.error("Vantry write json error:", e);
    onFailure?.(e);
    return;
  }
  await vantryWriteJsonText(fileName, text, onFailure);
}

export async function vantryRemoveFile(fileName: string): Promise<void> {
  try {
    checkWorkingFileName(fileName);
    const result = await inLane(fileName, async () => {
      const path = await workingFilePath(fileName);
      // A file that is already gone is what the caller wanted.
      await invoke("plugin:fs|remove", { path }).catch(() => undefined);
    });
    if (result.status === "failed") throw result.error;
  } catch (e) {
    console.error("Vantry remove file error:", e);
  }
}

async function saveDialog(defaultPath: string, filter: DialogFilter): Promise<string | null> {
  const answer = await invoke<unknown>("plugin:dialog|save", { defaultPath, filters: [filter] });
  return typeof answer === "string" ? answer : null;
}

/** Open dialog for one file; a cancelled dialog or any answer but a single path gives null. */
export async function openOneFile(filter: DialogFilter): Promise<string | null> {
  const answer = await invoke<unknown>("plugin:dialog|open", {
    multiple: false,
    directory: false,
    filters: [filter],
  });
  return typeof answer === "string" ? answer : null;
}

/** The shell's refusal of a write whose file has changed since its stamp was taken. */
const changedOnDisk = "changed on disk: ";

/** Project files larger than this are read this many bytes at a time. */
export const projectPartBytes = 1024 * 1024;

/**
 * A large file's text, read a part at a time: one answer of many megabytes
 * would hold the window while the engine hands it to the page, where parts
 * leave it drawing between them. A file that changed meanwhile is read again;
 * bytes that are not UTF-8 are refused, as a text read refuses them.
 */
async function readTextInParts(path: string, measured: FileStat): Promise<{ text: string; stamp: string }> {
  let seen = measured;
  for (let attempt = 0; ; attempt++) {
    // The text is given as the file holds it, a byte order mark included, as a whole read gives it.
    const decoder = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true });
    let text = "";
    for (let offset = 0; offset < seen.size; offset += projectPartBytes) {
      const part = fromBase64(await invoke<string>("plugin:fs|read_file", { path, offset, length: projectPartBytes }));
      text += decoder.decode(part, { stream: true });
    }
    text += decoder.decode();
    const after = await invoke<FileStat>("plugin:fs|stat", { path });
    if (after.stamp === seen.stamp) return { text, stamp: after.stamp };
    if (attempt === 2) throw new Error("the file kept changing while it was read");
    seen = after;
  }
}

/**
 * A project file's text with its stamp (null when the shell gives none). The
 * stamp is taken before the text is read: a save landing in between leaves
 * an older stamp, so the next save asks rather than replacing it unseen. A
 * large file is read in parts, and again while it changes under the read.
 */
async function readProjectText(path: string): Promise<{ content: string; stamp: string | null }> {
  const measured = await invoke<FileStat>("plugin:fs|stat", { path }).catch(() => null);
  if (measured?.isFile && measured.stamp && measured.size > projectPartBytes) {
    const { text, stamp } = await readTextInParts(path, measured);
    return { content: text, stamp };
  }
  return { content: await readText(path), stamp: measured?.stamp ?? null };
}

/**
 * Writes a project file, only over the file whose stamp is `expectedStamp`
 * (null: over whatever is there), and answers the stamp of the file written.
 */
async function writeProjectText(path: string, text: string, expectedStamp: string | null): Promise<string | null> {
  const stamp = await invokeWithText<unknown>("plugin:fs|write_text_file", { path, expectedStamp }, "contents", text);
  return typeof stamp === "string" ? stamp : null;
}

/** A project file as read or written: what a later save to its path checks it against. */
export interface StampedFile {
  /** Changes whenever the file is written or replaced; null when unknown, and a save then asks nothing. */
  stamp: string | null;
}

/** The shell's refusal of a name picked in a file dialog: a name that is not UTF-8 text cannot be written to. */
const pickedNameNotUtf8 = "the chosen name is not UTF-8 text: ";

/** A save the shell refused before anything was written, with its message for the writer. */
export interface RefusedSave {
  refused: string;
}

/**
 * Writes a project through the save dialog: the file written, null when the
 * dialog was cancelled or the write failed, or the shell's refusal of the
 * name picked, which the writer is told (a cancel is not).
 */
export async function vantrySaveFile(text: string, defaultPath: string): Promise<(ChosenFile & StampedFile) | RefusedSave | null> {
  try {
    const path = await saveDialog(defaultPath, PROJECT_FILTER);
    if (path === null) return null;
    // The writer chose this path in the save dialog and agreed to replace it.
    const stamp = await writeProjectText(path, text, null);
    return { name: fileNameOf(path), path, stamp };
  } catch (e) {
    console.error("Vantry save error:", e);
    if (e instanceof Error && e.message.startsWith(pickedNameNotUtf8)) return { refused: e.message };
    return null;
  }
}

/** The size of the file at the path, in bytes. */
async function fileSize(path: string): Promise<number> {
  return (await invoke<{ size: number }>("plugin:fs|stat", { path })).size;
}

/** Whether the file is larger than `maxBytes`, asked only when there is a bound. */
const overBound = async (path: string, maxBytes: number) => maxBytes !== Infinity && (await fileSize(path)) > maxBytes;

/** The path of a project file chosen in the open dialog, nothing read; null when cancelled or failed. */
export async function vantryChooseProjectFile(): Promise<string | null> {
  try {
    return await openOneFile(PROJECT_FILTER);
  } catch (e) {
    console.error("Vantry open error:", e);
    return null;
  }
}

export async function vantryOpenFile(): Promise<OpenedFile | null> {
  try {
    const path = await openOneFile(PROJECT_FILTER);
    if (path === null) return null;
    return { name: fileNameOf(path), path, content: await readText(path) };
  } catch (e) {
    console.error("Vantry open error:", e);
    return null;
  }
}

/** An outline file whose text could not be read or decoded, with the message the writer is shown as it is. */
export interface UnreadableOutline {
  unreadable: string;
}

/** The message for an outline in an encoding the import cannot decode. */
export const outlineEncodingMessage = (encoding: string) =>
  `This file is written in the ${encoding} encoding, which the import cannot read. Save it as UTF-8 and import it again.`;
/** The message for an outline whose bytes are not text of its encoding. */
export const outlineBytesMessage = (encoding: string) =>
  `This file is not valid ${encoding} text, so it could not be read. Save it as UTF-8 and import it again.`;

/** The encoding an XML text declares at its start (`<?xml … encoding="…"?>`). */
function declaredEncoding(head: string): string | null {
  return /^\uFEFF?<\?xml[^>]*?\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["']/.exec(head)?.[1] ?? null;
}

const notUtf8 = "stream did not contain valid UTF-8";

/**
 * An outline file's bytes as text: by its byte-order mark, else (for XML) the
 * encoding its declaration names, else UTF-8; the message to show when the
 * bytes cannot be read that way.
 */
export function decodeOutlineBytes(bytes: Uint8Array): string | UnreadableOutline {
  const marks: [number[], string][] = [
    [[0xef, 0xbb, 0xbf], "UTF-8"],
    [[0xff, 0xfe], "UTF-16LE"],
    [[0xfe, 0xff], "UTF-16BE"],
  ];
  const mark = marks.find(([m]) => m.every((b, i) => bytes[i] === b));
  // UTF-16 without a mark still begins "<?" with a zero byte beside each character.
  const unmarked = bytes[0] === 0x3c && bytes[1] === 0 ? "UTF-16LE" : bytes[0] === 0 && bytes[1] === 0x3c ? "UTF-16BE" : null;
  const encoding = mark?.[1] ?? unmarked ?? declaredEncoding(String.fromCharCode(...bytes.subarray(0, 256))) ?? "UTF-8";
  let decoder: TextDecoder;
  try {
    decoder = new TextDecoder(/^utf-?16$/i.test(encoding) ? "utf-16le" : encoding, { fatal: true });
  } catch {
    return { unreadable: outlineEncodingMessage(encoding) };
  }
  try {
    return decoder.decode(mark ? bytes.subarray(mark[0].length) : bytes);
  } catch {
    return { unreadable: outlineBytesMessage(encoding) };
  }
}

/**
 * An outline file's text. Most are UTF-8 and come as text; one that is not,
 * that holds zero bytes (UTF-16) or that declares another encoding is read
 * as bytes and decoded.
 */
async function readOutlineText(path: string): Promise<string | UnreadableOutline> {
  let text: string | null = null;
  try {
    text = await readText(path);
  } catch (e) {
    if (!(e instanceof Error && e.message === notUtf8)) throw e;
  }
  const declared = text === null ? null : declaredEncoding(text.slice(0, 256));
  if (text !== null && !text.includes("\0") && (declared === null || /^utf-?8$/i.test(declared))) return text;
  return decodeOutlineBytes(fromBase64(await invoke<string>("plugin:fs|read_file", { path })));
}

/** The chosen outline export, or "too-large" (and nothing read) when it is larger than `maxBytes`. */
export async function vantryOpenScrivenerFile(maxBytes = Infinity): Promise<NamedText | UnreadableOutline | "too-large" | null> {
  let path: string | null = null;
  try {
    path = await openOneFile(OUTLINE_FILTER);
    if (path === null) return null;
    if ((await fileSize(path)) > maxBytes) return "too-large";
    const text = await readOutlineText(path);
    return typeof text === "string" ? { name: fileNameOf(path), content: text } : text;
  } catch (e) {
    if (path !== null && isNotRegularFile(e)) return { unreadable: notRegularFileMessage(fileNameOf(path)) };
    console.error("Vantry open scrivener error:", e);
    return null;
  }
}

export function fromBase64(data: string): Uint8Array {
  const binary = atob(data);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * The file at the path; "not-regular" when it is a named pipe, a device or a
 * socket, which the shell refuses to read; with a bound, "too-large" (and
 * nothing read) when it is larger than `maxBytes`.
 */
export type ProjectText = NamedText & StampedFile;

export async function vantryReadFileAtPath(path: string): Promise<ProjectText | "not-regular" | null>;
export async function vantryReadFileAtPath(path: string, maxBytes: number): Promise<ProjectText | "too-large" | "not-regular" | null>;
export async function vantryReadFileAtPath(path: string, maxBytes = Infinity): Promise<ProjectText | "too-large" | "not-regular" | null> {
  try {
    if (await overBound(path, maxBytes)) return "too-large";
    return { name: fileNameOf(path), ...(await readProjectText(path)) };
  } catch (e) {
    if (isNotRegularFile(e)) return "not-regular";
    console.error("Vantry read file at path error:", e);
    return null;
  }
}

export async function vantryPathExists(path: string): Promise<boolean> {
  try {
    return (await invoke<unknown>("plugin:fs|exists", { path })) === true;
  } catch {
    return false;
  }
}

/**
 * Saves the project file at its known path, only over the file whose stamp
 * is `expectedStamp` (null: whatever is there): the new stamp once written,
 * "changed" (nothing written) when another window or program has written the
 * file since, false when the write failed.
 */
export async function vantryWriteToPath(text: string, path: string, expectedStamp: string | null): Promise<StampedFile | "changed" | false> {
  try {
    return { stamp: await writeProjectText(path, text, expectedStamp) };
  } catch (e) {
    if (e instanceof Error && e.message.startsWith(changedOnDisk)) return "changed";
    console.error("Vantry write to path error:", e);
    return false;
  }
}

async function saveThroughDialog(
  defaultPath: string,
  filter: DialogFilter,
  write: (path: string) => Promise<void>,
  logText: string,
): Promise<SaveOutcome> {
  try {
    const path = await saveDialog(defaultPath, filter);
    if (path === null) return "cancelled";
    await write(path);
    return "written";
  } catch (e) {
    console.error(logText, e);
    return "failed";
  }
}

export async function vantrySaveTextFile(
  text: string,
  defaultPath: string,
  filterName: string,
  extensions: string[],
): Promise<SaveOutcome> {
  return saveThroughDialog(
    defaultPath,
    { name: filterName, extensions },
    (path) => writeText(path, text),
    "Vantry save text file error:",
  );
}

function toBase64(bytes: Uint8Array): string {
  // In slices, so that large archives stay within the argument-count limit.
  const SLICE = 0x8000;
  let binary = "";
  for (let i = 0; i < bytes.length; i += SLICE) {
    binary += String.fromCharCode(...bytes.subarray(i, i + SLICE));
  }
  return btoa(binary);
}

export async function vantrySaveBinaryFile(
  bytes: Uint8Array,
  defaultPath: string,
  filterName: string,
  extensions: string[],
): Promise<SaveOutcome> {
  return saveThroughDialog(
    defaultPath,
    { name: filterName, extensions },
    async (path) => {
      await invoke("plugin:fs|write_file", { path, data: toBase64(bytes) });
    },
    "Vantry save binary file error:",
  );
}

/** What the writer is told when the print page could not be written or opened. */
export const printPageNotWritten = "The print page could not be written, so there is nothing to print.";
export function printPageNotOpened(path: string): string {
  return `The print page could not be opened in your default application. It was saved as ${path} — open that file in a web browser to print it.`;
}

/**
 * Writes the print page and opens it with the default application, where it
 * prints itself; when either fails the writer is told, with where the page
 * is when only the opening failed. Answers once the page is written: the
 * shell answers the opening only when the application has shown the page or
 * failed to, which can take seconds, so that answer is not waited for. The
 * kind is the caller's label and changes nothing. When a newer print export
 * overtakes this one, only the newer page is opened.
 */
export async function vantryExportHtmlAndPrint(html: string, _kind: string): Promise<void> {
  let path = "";
  try {
    const result = await inLane(PRINT_PAGE, async () => {
      path = await writeWorkingFile(PRINT_PAGE, html);
    });
    if (result.status === "failed") throw result.error;
    if (result.status === "superseded") return;
  } catch (e) {
    console.error("Vantry export HTML error:", e);
    window.alert(printPageNotWritten);
    return;
  }
  invoke("open_file_with_default_app", { path }).catch((e: unknown) => {
    console.error("Vantry export HTML error:", e);
    window.alert(printPageNotOpened(path));
  });
}

async function openDashboard(): Promise<void> {
  const { label } = DASHBOARD_WINDOW;
  try {
    const labels = await invoke<string[]>("plugin:window|get_all_windows");
    if (labels.includes(label)) {
      await invoke("plugin:window|show", { label });
      await invoke("plugin:window|set_focus", { label });
      return;
    }
    try {
      await invoke("plugin:webview|create_webview_window", { options: DASHBOARD_WINDOW });
    } catch (e) {
      console.error("Dashboard window error:", e);
    }
  } catch (e) {
    console.error("Vantry open dashboard error:", e);
  }
}

// Requests run one after another, so that two quick clicks make one window
// and the second brings it forward.
let dashboardTurn: Promise<void> = Promise.resolve();

export async function vantryOpenDashboard(): Promise<void> {
  const turn = dashboardTurn.then(openDashboard);
  dashboardTurn = turn;
  await turn;
}
