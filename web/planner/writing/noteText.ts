import { parseInertFragment } from "./inertHtml";

// A note is either plain text or an HTML fragment; these helpers tell the two
// apart and turn either into what readers need.

export function looksLikeHtml(text: string | null | undefined): boolean {
  if (!text) return false;
  const trimmed = text.trim();
  return trimmed.startsWith("<") || trimmed.includes("</") || trimmed.includes("<br");
}

const textMemoLimit = 4000;
const textMemo = new Map<string, string>();

/** The text content of an HTML note (paragraphs run together); a plain note unchanged. */
export function htmlToText(note: string | null | undefined): string {
  if (!note) return "";
  if (!looksLikeHtml(note)) return note;
  const known = textMemo.get(note);
  if (known !== undefined) return known;
  const text = parseInertFragment(note).textContent ?? "";
  if (textMemo.size > textMemoLimit) textMemo.clear();
  textMemo.set(note, text);
  return text;
}

/** The plain text of a note, HTML or not; "" for none. */
export function notePlainText(note: string | null | undefined): string {
  return htmlToText(note);
}

export function escapeHtmlText(text: string | null | undefined): string {
  return (text ?? "").replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
}

/** A plain note as editor HTML: one paragraph per line, a lone `br` per empty line. */
export function plainNoteToHtml(text: string | null | undefined): string {
  if (!text) return "";
  return text
    .split("\n")
    .map((line) => (line === "" ? "<br>" : `<p>${escapeHtmlText(line)}</p>`))
    .join("");
}
