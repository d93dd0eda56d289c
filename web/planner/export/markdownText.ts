// Text written into Markdown so that every reader shows it as it was typed:
// each character that Markdown or HTML would read as markup is escaped, and
// a text's paragraphs stay apart.

// Every ASCII punctuation character may be escaped with a backslash; these
// are the ones that can start markup inside a line, in CommonMark and in the
// common extensions (tables, strikeout, sub- and superscript, maths, attributes).
const inlineMarkup = /[\\`*_{}[\]<>#|~^$&]/g;

/** Text inside a line (a heading, a list item, a labelled value): one line, its markup characters escaped. */
export function markdownInline(text: string): string {
  return text
    .trim()
    .replace(/\s*(?:\r\n|\r|\n)\s*/g, " ")
    .replace(inlineMarkup, "\\$&");
}

/** A line standing as a paragraph: escaped as inside a line, and a start that would open a list, an underline, a definition or a title escaped too. */
export function markdownLine(text: string): string {
  return markdownInline(text)
    .replace(/^[-+=:%]/, "\\$&")
    .replace(/^(\d+)([.)])/, "$1\\$2");
}

/**
 * Paragraphs as lines with a blank line between them. With a prefix (a
 * quotation's "> "), every paragraph starts with it and the lines between
 * hold it trimmed, so the paragraphs stay in one quotation.
 */
export function markdownParagraphs(paragraphs: readonly string[], prefix = ""): string[] {
  return paragraphs.flatMap((paragraph, at) => [...(at > 0 ? [prefix.trimEnd()] : []), prefix + markdownLine(paragraph)]);
}

/** The paragraphs of a plain text: its lines that are not blank, trimmed. */
export function textParagraphs(text: string): string[] {
  return text
    .split(/\r\n|\r|\n/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
}

/** A code span holding the text as it is: fenced by more backquotes than any run inside it. */
export function markdownCode(text: string): string {
  const line = text.replace(/\s*(?:\r\n|\r|\n)\s*/g, " ");
  const longest = Math.max(0, ...(line.match(/`+/g) ?? []).map((run) => run.length));
  const fence = "`".repeat(longest + 1);
  const padded = longest > 0 ? ` ${line} ` : line;
  return `${fence}${padded}${fence}`;
}
