// Placeholder signatures of the desktop bridge; the module is being written.
// Every function is asynchronous and swallows its own failures.

export interface ChosenFile {
  name: string;
  path: string;
}

export interface OpenedFile extends ChosenFile {
  content: string;
}

export interface ScrivPackage {
  name: string;
  scrivxXml: string;
  rtfByUuid: Record<string, string>;
}

export type SaveOutcome = "written" | "cancelled" | "failed";

const pending = (fn: string) => Promise.reject(new Error(`${fn}: desktop bridge not available yet`));

export async function vantryReadJson<T = unknown>(_fileName: string): Promise<T | null> {
  return null;
}
export async function vantryWriteJson(_fileName: string, _value: unknown): Promise<void> {}
export async function vantryRemoveFile(_fileName: string): Promise<void> {}
export async function vantrySaveFile(_text: string, _defaultPath: string): Promise<ChosenFile | null> {
  return null;
}
export async function vantryOpenFile(): Promise<OpenedFile | null> {
  return null;
}
export async function vantryOpenScrivenerFile(): Promise<{ name: string; content: string } | null> {
  return null;
}
export async function vantryReadScrivPackage(): Promise<ScrivPackage | null> {
  return pending("vantryReadScrivPackage");
}
export async function vantryReadFileAtPath(_path: string): Promise<{ name: string; content: string } | null> {
  return null;
}
export async function vantryPathExists(_path: string): Promise<boolean> {
  return false;
}
export async function vantryWriteToPath(_text: string, _path: string): Promise<boolean> {
  return false;
}
export async function vantrySaveTextFile(
  _text: string,
  _defaultPath: string,
  _filterName: string,
  _extensions: string[],
): Promise<SaveOutcome> {
  return "failed";
}
export async function vantrySaveBinaryFile(
  _bytes: Uint8Array,
  _defaultPath: string,
  _filterName: string,
  _extensions: string[],
): Promise<SaveOutcome> {
  return "failed";
}
export async function vantryExportHtmlAndPrint(_html: string, _kind: string): Promise<void> {}
export async function vantryOpenDashboard(): Promise<void> {}
