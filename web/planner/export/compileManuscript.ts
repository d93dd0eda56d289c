// One compile: the input the writers receive, the chosen writer, and the
// file saved through the save dialog.

import { vantrySaveBinaryFile, type SaveOutcome } from "../../platform/desktopBridge";
import type { CompileChapter, CompileInput } from "./compileBeats";
import { compileFileName, type CompileSettings, type MatterPage, type Watermark } from "./compileSettings";
import { writeDocx } from "./docxWriter";
import { writeEpub } from "./epubWriter";
import { plainManuscript } from "./plainManuscript";

export type CompileFormat = "docx" | "epub" | "txt";

export interface CompileRequest {
  /** The title as typed in the dialog. */
  title: string;
  plannerName: string;
  meta: CompileSettings;
  pages: MatterPage[];
  chapters: CompileChapter[];
  watermark: Watermark | null;
}

/** The title typed, else the board's name, else "Untitled", so no title or label comes out empty. */
export function compileInput(request: CompileRequest): CompileInput {
  const title = request.title.trim() || request.plannerName.trim() || "Untitled";
  return { title, meta: { ...request.meta, pages: request.pages }, chapters: request.chapters, watermark: request.watermark };
}

/** @public The browser tests build their sample files with it. */
export function compiledBytes(input: CompileInput, format: CompileFormat, cover: string | null): Uint8Array {
  if (format === "docx") return writeDocx(input);
  if (format === "epub") return writeEpub(input, cover);
  return new TextEncoder().encode(plainManuscript(input));
}

export async function compileAndSave(input: CompileInput, format: CompileFormat, cover: string | null): Promise<SaveOutcome> {
  const bytes = compiledBytes(input, format, cover);
  return vantrySaveBinaryFile(bytes, compileFileName(input.title, format), format.toUpperCase(), [format]);
}
