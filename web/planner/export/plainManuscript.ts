// The manuscript as plain text: notice, title, front pages, chapters with
// their headings and separators, "THE END" and the back pages.

import type { CompileInput } from "./compileBeats";
import { chapterHeading, draftNotice, type MatterPage } from "./compileSettings";
import { htmlToRuns, paragraphText } from "./htmlRuns";
import { appendAll } from "../records/lists";

function paragraphTexts(html: string): string[] {
  return htmlToRuns(html).map(paragraphText);
}

export function plainManuscript(input: CompileInput): string {
  const { meta } = input;
  const lines: string[] = [];
  if (input.watermark) lines.push(draftNotice(input.watermark).toUpperCase(), "");
  lines.push(input.title.toUpperCase());
  if (meta.author.trim()) lines.push(`by ${meta.author.trim()}`);
  lines.push("");
  const pagesOf = (kind: MatterPage["kind"]) => meta.pages.filter((page) => page.kind === kind);
  for (const page of pagesOf("front")) appendAll(lines, [...paragraphTexts(page.html), ""]);
  input.chapters.forEach((chapter, n) => {
    const heading = chapterHeading(chapter.name, n + 1, meta.headingStyle);
    if (heading.length) appendAll(lines, ["", ...heading, ""]);
    chapter.beats.forEach((beat, b) => {
      if (b > 0) lines.push("", meta.separator === "hash" ? "#" : "", "");
      appendAll(lines, paragraphTexts(beat.html));
    });
  });
  lines.push("", "THE END");
  for (const page of pagesOf("back")) appendAll(lines, ["", ...paragraphTexts(page.html)]);
  return lines.join("\n");
}
