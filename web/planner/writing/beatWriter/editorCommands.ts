// Small pieces the beat writer's parts share: the board's writing style as
// the writer's two mode toggles, which beat a request is on, and the web
// view's editing commands.

import type { BeatWriterRequest } from "../../board/beatWriterRequest";

export type WritingStyle = "book" | "script" | "plain";

export interface WriterModes {
  book: boolean;
  script: boolean;
}

export function modesOf(style: WritingStyle | null | undefined): WriterModes {
  return { book: !style || style === "book", script: style === "script" };
}

export const styleOf = (modes: WriterModes): WritingStyle => (modes.book ? "book" : modes.script ? "script" : "plain");

/** Which beat a request is on: its card while it has a uid, so a card that moved is still the same beat. */
export function beatKey(request: BeatWriterRequest | null): string | null {
  if (!request) return null;
  return request.cardUid ? `card:${request.cardUid}` : `slot:${request.slotIdx}:${request.stackIdx ?? -1}`;
}

export function runCommand(command: string, value?: string): void {
  try {
    document.execCommand(command, false, value);
  } catch {
    // A command the web view refuses changes nothing.
  }
}
