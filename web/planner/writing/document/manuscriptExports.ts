// The manuscript's two exports: an OPML outline (chapters holding their
// beats, each beat's prose as its note) for outliners, and Markdown.

import { escapeXmlAttr, escapeXmlText } from "../../records/textFormat";
import { cleanFileName } from "../../projects/fileCommands";
import { parseInertFragment } from "../../text/inertHtml";
import { lineBlockTags, noteParagraphs, unreadTags } from "../../text/noteText";

export interface ExportedBeat {
  chapterName: string;
  title: string;
  /** The page's current HTML. */
  html: string;
}

/** The name the save dialog suggests: the board's name without characters file systems refuse, else "document". */
export function exportFileName(boardName: string, extension: "opml" | "md"): string {
  return cleanFileName(boardName, "document", extension);
}

/**
 * Every chapter in order, also those without beats, each beat as an empty
 * outline whose note is its prose: its paragraphs apart by a blank line, as
 * outline readers and the outline import split a note into paragraphs.
 */
export function opmlText(boardName: string, chapters: readonly string[], beats: readonly ExportedBeat[]): string {
  const lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<opml version="2.0">', `  <head><title>${escapeXmlText(boardName)}</title></head>`, "  <body>"];
  for (const chapter of chapters) {
    lines.push(`    <outline text="${escapeXmlAttr(chapter)}">`);
    for (const beat of beats) {
      if (beat.chapterName !== chapter) continue;
      const note = escapeXmlAttr(noteParagraphs(beat.html).join("\n\n")).replace(/\n/g, "&#10;");
      lines.push(`      <outline text="${escapeXmlAttr(beat.title)}" _note="${note}"/>`);
    }
    lines.push("    </outline>");
  }
  lines.push("  </body>", "</opml>");
  return lines.join("\n");
}

function markdownOf(node: Node): string {
  let out = "";
  for (const child of Array.from(node.childNodes)) {
    if (child.nodeType === Node.TEXT_NODE) {
      out += (child as Text).data.replaceAll("\u00a0", " ");
      continue;
    }
    if (child.nodeType !== Node.ELEMENT_NODE) continue;
    const tag = (child as Element).tagName;
    const inner = () => markdownOf(child);
    if (/^H[1-6]$/.test(tag)) out += `\n## ${(child.textContent ?? "").trim()}\n`;
    else if (tag === "STRONG" || tag === "B") out += `**${inner()}**`;
    else if (tag === "EM" || tag === "I") out += `*${inner()}*`;
    else if (tag === "BR") out += "\n";
    // A div is the block an editor makes without a paragraph separator: a paragraph too.
    else if (tag === "P" || tag === "DIV") out += `${inner()}\n\n`;
    else if (tag === "LI") out += `${inner()}\n`;
    // Any other block (a quotation, a table cell) ends its line, so its words never run into the next.
    else if (lineBlockTags.has(tag)) out += `\n${inner()}\n`;
    else if (!unreadTags.has(tag)) out += inner();
  }
  return out;
}

/** A page's HTML as Markdown: headings, emphasis, line breaks and paragraphs kept, other markup dropped. */
export function htmlToMarkdown(html: string): string {
  return markdownOf(parseInertFragment(html)).replace(/\n{3,}/g, "\n\n").trim();
}

/** The board's name as the title, a heading at each change of chapter, the beats' titles when shown, a rule after every beat. */
export function markdownText(boardName: string, beats: readonly ExportedBeat[], withTitles: boolean): string {
  const parts = [`# ${boardName}`];
  let chapter: string | null = null;
  for (const beat of beats) {
    if (beat.chapterName !== chapter) {
      chapter = beat.chapterName;
      parts.push("", `## ${chapter}`, "");
    }
    if (withTitles && beat.title) parts.push(`### ${beat.title}`, "");
    const body = htmlToMarkdown(beat.html);
    if (body) parts.push(`${body}\n`);
    parts.push("", "---", "");
  }
  return parts.join("\n");
}
