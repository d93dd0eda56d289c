// The run parser every compile output reads beat notes and matter pages
// with: paragraphs of text runs carrying bold, italic and underline.

import { parseInertFragment } from "../text/inertHtml";
import { lineBlockTags, looksLikeHtml, unreadTags } from "../text/noteText";

export interface Run {
  /** As found, whitespace kept. */
  text: string;
  b: boolean;
  i: boolean;
  u: boolean;
}

export type Paragraph = Run[];

type Format = Pick<Run, "b" | "i" | "u">;

// Control characters (other than tab and line ends) and lone surrogates come
// in with pasted and imported prose; no output format can hold them.
const unwritable = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

function formatOf(element: Element, inherited: Format): Format {
  const tag = element.tagName;
  const style = element instanceof HTMLElement ? element.style : null;
  const weight = style?.fontWeight ?? "";
  const bold = tag === "B" || tag === "STRONG" || weight === "bold" || weight === "bolder" || Number(weight) >= 600;
  const italic = tag === "I" || tag === "EM" || style?.fontStyle === "italic";
  const decoration = `${style?.textDecorationLine ?? ""} ${style?.textDecoration ?? ""}`;
  const underline = tag === "U" || decoration.includes("underline");
  return { b: inherited.b || bold, i: inherited.i || italic, u: inherited.u || underline };
}

function hasText(paragraph: Paragraph): boolean {
  return paragraph.some((run) => run.text.trim() !== "");
}

// A compile reads each note twice (its words when listed, its runs when
// written); the parse is kept for notes seen lately.
const memoLimit = 2000;
const memo = new Map<string, readonly Paragraph[]>();

/** The paragraphs of a note: HTML by its blocks and line breaks, plain text one paragraph per non-empty line. */
export function htmlToRuns(html: string | null | undefined): readonly Paragraph[] {
  if (!html) return [];
  const known = memo.get(html);
  if (known) return known;
  const paragraphs = parse(html);
  if (memo.size >= memoLimit) memo.delete(memo.keys().next().value!);
  memo.set(html, paragraphs);
  return paragraphs;
}

function parse(html: string): Paragraph[] {
  if (!looksLikeHtml(html)) {
    return html
      .replace(unwritable, "")
      .split(/\r?\n/)
      .map((line) => line.trim())
      .filter(Boolean)
      .map((line) => [{ text: line, b: false, i: false, u: false }]);
  }
  const paragraphs: Paragraph[] = [];
  let current: Paragraph = [];
  const end = () => {
    if (hasText(current)) paragraphs.push(current);
    current = [];
  };
  const walk = (node: Node, format: Format) => {
    if (node.nodeType === Node.TEXT_NODE) {
      const text = (node.nodeValue ?? "").replace(unwritable, "");
      if (text) current.push({ text, ...format });
      return;
    }
    if (!(node instanceof Element)) return;
    if (node.tagName === "BR") {
      end();
      return;
    }
    if (unreadTags.has(node.tagName)) return;
    const block = lineBlockTags.has(node.tagName);
    if (block) end();
    const inner = formatOf(node, format);
    node.childNodes.forEach((child) => walk(child, inner));
    if (block) end();
  };
  parseInertFragment(html).childNodes.forEach((child) => walk(child, { b: false, i: false, u: false }));
  end();
  return paragraphs;
}

/** A paragraph's text: its runs joined and trimmed. */
export function paragraphText(paragraph: Paragraph): string {
  return paragraph
    .map((run) => run.text)
    .join("")
    .trim();
}
