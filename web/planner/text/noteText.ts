import { parseInertFragment } from "./inertHtml";

// A note is either plain text or an HTML fragment; these helpers tell the two
// apart and turn either into what readers need.

export function looksLikeHtml(text: string | null | undefined): boolean {
  if (!text) return false;
  const trimmed = text.trim();
  return trimmed.startsWith("<") || trimmed.includes("</") || trimmed.includes("<br");
}

/**
 * The elements that end a line of a note's text, as line breaks do, so
 * paragraphs, headings, list items and table cells never run together into
 * one word, whoever reads the note.
 */
export const lineBlockTags: ReadonlySet<string> = new Set([
  "ADDRESS", "ARTICLE", "ASIDE", "BLOCKQUOTE", "DD", "DIV", "DL", "DT", "FIGCAPTION", "FIGURE", "FOOTER",
  "H1", "H2", "H3", "H4", "H5", "H6", "HEADER", "HR", "LI", "OL", "P", "PRE", "SECTION", "TABLE", "TD", "TH", "TR", "UL",
]);
/** Elements whose content is no text of the note. */
export const unreadTags: ReadonlySet<string> = new Set(["SCRIPT", "STYLE", "TEMPLATE"]);

function textOfFragment(fragment: DocumentFragment): string {
  // Pieces joined once at the end, and the last character kept aside: asking
  // a string built by appending for its end flattens it each time, which
  // made a long imported document take minutes.
  const parts: string[] = [];
  let last = "";
  const add = (piece: string) => {
    if (piece === "") return;
    parts.push(piece);
    last = piece[piece.length - 1];
  };
  const endLine = () => {
    if (last !== "" && last !== "\n") add("\n");
  };
  const walk = (node: Node) => {
    for (const child of Array.from(node.childNodes)) {
      if (child.nodeType === Node.TEXT_NODE) add((child as Text).data);
      if (child.nodeType !== Node.ELEMENT_NODE) continue;
      const tag = (child as Element).tagName;
      if (tag === "BR") add("\n");
      else if (unreadTags.has(tag)) continue;
      else if (lineBlockTags.has(tag)) {
        endLine();
        walk(child);
        endLine();
      } else walk(child);
    }
  };
  walk(fragment);
  const text = parts.join("");
  return last === "\n" ? text.slice(0, -1) : text;
}

const textMemoLimit = 4000;
const textMemo = new Map<string, string>();

/**
 * The text of a note: an HTML note with a line break after every block and
 * at every line break, entities decoded; a plain note unchanged.
 */
export function htmlToText(note: string | null | undefined): string {
  if (!note) return "";
  if (!looksLikeHtml(note)) return note;
  const known = textMemo.get(note);
  if (known !== undefined) return known;
  const text = textOfFragment(parseInertFragment(note));
  if (textMemo.size > textMemoLimit) textMemo.clear();
  textMemo.set(note, text);
  return text;
}

/** A note's text on one line, for previews and searches: every run of white space one space. */
export function noteLine(note: string | null | undefined): string {
  return htmlToText(note).replace(/\s+/g, " ").trim();
}

/**
 * The opening of a text, at most `max` characters: the whole text when it
 * fits, else its whole words that fit followed by "…", so a preview never
 * stops mid-word without a mark.
 */
export function textOpening(text: string, max: number): string {
  if (text.length <= max) return text;
  const room = text.slice(0, max - 1);
  const cut = text[max - 1] === " " ? room : room.replace(/\s+\S*$/, "");
  return (cut || room).trimEnd() + "…";
}

/** A note's paragraphs: each line of its text that is not blank, trimmed. */
export function noteParagraphs(note: string | null | undefined): string[] {
  return htmlToText(note)
    .split(/\r\n|\r|\n/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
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
