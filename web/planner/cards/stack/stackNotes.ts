// How a stacked card's note is shown and edited, by the card's kind. Time
// Craft and Note/List notes are structured texts that only their codecs
// write; a note from the beat writer is HTML carrying its beat-id marker,
// which a plain-text field would drop on the first keystroke.

import { looksLikeHtml } from "../../text/noteText";
import type { SceneKind } from "../scene/cardKinds";

export type StackNoteView = "timeCraft" | "list" | "formatted" | "plain";

export function stackNoteView(kind: SceneKind, note: string | null | undefined): StackNoteView {
  if (kind === "timeCraft") return "timeCraft";
  if (kind === "noteList") return "list";
  return looksLikeHtml(note) ? "formatted" : "plain";
}

/** The beat writer edits prose: a list or a Time Craft card's structure is never handed to it whole. */
export const writerEditsNote = (view: StackNoteView) => view !== "list";
