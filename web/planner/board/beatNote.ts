import type { CardUidMap } from "../store/cardUids";
import { extractBeatId, newBeatId, stripBeatId, withBeatId } from "../records/beatId";
import type { BeatWriterRequest } from "./beatWriterRequest";
import { cleanEditorHtml } from "../text/editorHtml";
import { parseInertFragment, serializeFragment } from "../text/inertHtml";
import { looksLikeHtml, plainNoteToHtml } from "../text/noteText";
import { sanitizeHtml } from "../text/sanitizeHtml";

// A beat's note on its way into the editor and back.

/** What the editor is filled with: sanitised HTML without the marker, or a plain note as paragraphs. */
export function editorHtmlForNote(note: string | null | undefined): string {
  if (!note) return "";
  return looksLikeHtml(note) ? sanitizeHtml(stripBeatId(note)) : plainNoteToHtml(note);
}

/** The beat's id: the note's marker, else a new one. */
export function beatIdForNote(note: string | null | undefined): string {
  return extractBeatId(note) ?? newBeatId();
}

const blockTags = new Set(["P", "DIV", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL", "BLOCKQUOTE", "HR", "BR"]);

/**
 * Text typed into an empty editor sits bare at its top level (the paragraph
 * separator applies only from the first Enter); each run of such text and
 * inline markup becomes a paragraph, as every other line of the note is.
 */
function wrapLooseText(html: string): string {
  const fragment = parseInertFragment(html);
  let paragraph: HTMLParagraphElement | null = null;
  for (const node of Array.from(fragment.childNodes)) {
    const isBlock = node.nodeType === Node.ELEMENT_NODE && blockTags.has((node as Element).tagName);
    const isBlank = node.nodeType === Node.TEXT_NODE && !(node as Text).data.trim() && !paragraph;
    const isMarker = node.nodeType === Node.ELEMENT_NODE && (node as Element).hasAttribute("data-beat-id");
    if (isBlock || isBlank || isMarker || node.nodeType === Node.COMMENT_NODE) {
      paragraph = null;
      continue;
    }
    if (!paragraph) {
      paragraph = node.ownerDocument!.createElement("p");
      node.parentNode!.insertBefore(paragraph, node);
    }
    paragraph.append(node);
  }
  return serializeFragment(fragment);
}

/** The note to store for the editor's HTML: without transient highlights, in paragraphs, with the beat's marker. */
export function noteFromEditor(html: string, beatId: string): string {
  return withBeatId(wrapLooseText(cleanEditorHtml(html)), beatId);
}

export interface BeatPos {
  slotIdx: number;
  stackIdx: number;
}

/**
 * Where the request's beat is now. A card that moved since the writer opened
 * is found by its uid; a card that is gone is nowhere (null), so its prose is
 * never written onto whatever card took its place. Without a uid or a map the
 * request's own position stands.
 */
export function currentBeatPos(request: BeatWriterRequest, positions: CardUidMap | null): BeatPos | null {
  const opened = { slotIdx: request.slotIdx, stackIdx: request.stackIdx ?? -1 };
  if (!request.cardUid || !positions) return opened;
  const now = positions.get(request.cardUid);
  if (!now) return null;
  return { slotIdx: now.slotIdx, stackIdx: now.stackIdx ?? -1 };
}

/**
 * The callback that stores the note of the request's beat: the request's own
 * while the beat is where it was opened, else the one of a request built for
 * the place the card moved to; null when the card is gone.
 */
export function noteWriterFor(
  request: BeatWriterRequest,
  positions: CardUidMap | null,
  buildRequest?: (slot: number, stack: number) => BeatWriterRequest | null,
): ((note: string) => void) | null {
  const pos = currentBeatPos(request, positions);
  if (!pos) return null;
  if (pos.slotIdx === request.slotIdx && pos.stackIdx === (request.stackIdx ?? -1)) return request.onNoteChange;
  return buildRequest?.(pos.slotIdx, pos.stackIdx)?.onNoteChange ?? null;
}
