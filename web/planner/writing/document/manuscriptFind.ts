// Find and replace across the manuscript's pages: every page is marked with
// the shared find highlights, and the marks are numbered in reading order
// over the whole manuscript.

import { clearMatchHighlights, highlightMatches } from "../findHighlights";
import { transientClasses } from "../../text/noteMarkup";
import { replaceAllMatches } from "../beatWriter/findReplace";

const markSelector = `mark.${transientClasses.find}, mark.${transientClasses.findCurrent}`;

/** Marks every case-insensitive literal occurrence in every page; the number of matches. */
export function markMatches(pages: readonly Element[], query: string): number {
  let count = 0;
  for (const page of pages) {
    clearMatchHighlights(page);
    count += highlightMatches(page, query);
  }
  return count;
}

export function clearMatches(pages: readonly Element[]): void {
  for (const page of pages) clearMatchHighlights(page);
}

/** The marks of all pages in reading order. */
function marksOf(pages: readonly Element[]): HTMLElement[] {
  return pages.flatMap((page) => Array.from(page.querySelectorAll<HTMLElement>(markSelector)));
}

/** Makes the match at that position current, selects it and centres it; its mark. */
export function showMatch(pages: readonly Element[], index: number): HTMLElement | null {
  const marks = marksOf(pages);
  marks.forEach((mark, at) => {
    mark.className = at === index ? transientClasses.findCurrent : transientClasses.find;
  });
  const mark = marks[index];
  if (!mark) return null;
  const range = mark.ownerDocument.createRange();
  range.selectNodeContents(mark);
  const selection = mark.ownerDocument.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
  mark.scrollIntoView?.({ block: "center" });
  return mark;
}

/**
 * Replaces the current match through the editing command that inserts text,
 * so the page's own undo takes it back; the page that changed.
 */
export function replaceMatch(pages: readonly Element[], index: number, replacement: string): HTMLElement | null {
  const mark = marksOf(pages)[index];
  const page = mark?.closest<HTMLElement>("[contenteditable]");
  if (!mark || !page) return null;
  page.focus({ preventScroll: true });
  showMatch(pages, index);
  const inserted = replacement === "" ? document.execCommand("delete") : document.execCommand("insertText", false, replacement);
  if (!inserted) mark.replaceWith(mark.ownerDocument.createTextNode(replacement));
  clearMatchHighlights(page);
  return page;
}

/** Replaces every occurrence in every page; the pages that changed. */
export function replaceEverywhere(pages: readonly Element[], query: string, replacement: string): Element[] {
  const changed: Element[] = [];
  for (const page of pages) {
    clearMatchHighlights(page);
    if (replaceAllMatches(page, query, replacement) > 0) changed.push(page);
  }
  return changed;
}
