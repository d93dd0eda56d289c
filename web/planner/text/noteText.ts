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

const lineBlockTags = new Set([
  "ADDRESS", "ARTICLE", "ASIDE", "BLOCKQUOTE", "DD", "DIV", "DL", "DT", "FIGCAPTION", "FIGURE", "FOOTER",
  "H1", "H2", "H3", "H4", "H5", "H6", "HEADER", "HR", "LI", "OL", "P", "PRE", "SECTION", "TABLE", "TR", "UL",
]);
const unreadTags = new Set(["SCRIPT", "STYLE", "TEMPLATE"]);

/**
 * The text of a note with one line per block and per line break, so
 * paragraphs stay apart where `htmlToText` runs them together; a plain note
 * unchanged.
 */
const linesMemo = new Map<string, string>();

export function htmlToLines(note: string | null | undefined): string {
  if (!note) return "";
  if (!looksLikeHtml(note)) return note;
  const known = linesMemo.get(note);
  if (known !== undefined) return known;
  let text = "";
  const endLine = () => {
    if (text !== "" && !text.endsWith("\n")) text += "\n";
  };
  const walk = (node: Node) => {
    for (const child of Array.from(node.childNodes)) {
      if (child.nodeType === Node.TEXT_NODE) text += (child as Text).data;
      if (child.nodeType !== Node.ELEMENT_NODE) continue;
      const tag = (child as Element).tagName;
      if (tag === "BR") text += "\n";
      else if (unreadTags.has(tag)) continue;
      else if (lineBlockTags.has(tag)) {
        endLine();
        walk(child);
        endLine();
      } else walk(child);
    }
  };
  walk(parseInertFragment(note));
  const lines = text.endsWith("\n") ? text.slice(0, -1) : text;
  if (linesMemo.size > textMemoLimit) linesMemo.clear();
  linesMemo.set(note, lines);
  return lines;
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
