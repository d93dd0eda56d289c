// What changed in a beat since it was opened, line by line and word by word.
// Both texts are taken by one rule (one line per block), so an untouched note
// compares equal whether it was opened as plain text or as HTML.

import { editorHtmlForNote } from "../../board/beatNote";
import { cleanEditorHtml } from "../../text/editorHtml";
import { escapeHtmlText, htmlToText } from "../../text/noteText";
import { tokenDiff, tokensOf } from "./tokenDiff";

export type TrackedChanges = { kind: "empty" } | { kind: "unchanged" } | { kind: "changed"; html: string };

const insStyle = "background:#d1fae5;text-decoration:none";
const delStyle = "background:#fee2e2;text-decoration:line-through";

/** The opened note's text, one line per block. */
export function openedNoteLines(note: string | null | undefined): string {
  return htmlToText(editorHtmlForNote(note));
}

/** The editor's text, one line per block. */
export function editorLines(editorHtml: string): string {
  return htmlToText(cleanEditorHtml(editorHtml));
}

const ins = (text: string) => `<ins style="${insStyle}">${escapeHtmlText(text)}</ins>`;
const del = (text: string) => `<del style="${delStyle}">${escapeHtmlText(text)}</del>`;

function lineHtml(before: string | undefined, after: string | undefined): string {
  if (before === undefined) return ins(after ?? "");
  if (after === undefined) return del(before);
  if (before === after) return escapeHtmlText(before);
  return tokenDiff(tokensOf(before), tokensOf(after))
    .map((part) => (part.kind === "ins" ? ins(part.text) : part.kind === "del" ? del(part.text) : escapeHtmlText(part.text)))
    .join("");
}

export function trackChanges(before: string, after: string): TrackedChanges {
  if (!before.trim() && !after.trim()) return { kind: "empty" };
  if (before.trim() === after.trim()) return { kind: "unchanged" };
  const old = before.split("\n");
  const now = after.split("\n");
  const lines: string[] = [];
  for (let i = 0; i < Math.max(old.length, now.length); i++) {
    const html = lineHtml(old[i], now[i]);
    lines.push(`<p>${html || "&nbsp;"}</p>`);
  }
  return { kind: "changed", html: lines.join("") || "<p>&nbsp;</p>" };
}
