import { replaceFindMarks } from "../text/editorHtml";
import { transientClasses } from "../text/noteMarkup";

// Find in the editors: each match is wrapped in a mark numbered over the whole root.

function escapePattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

function textNodesOutsideMarks(root: Element): Text[] {
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const mark = node.parentElement?.closest("mark");
    const markBelowRoot = mark && mark !== root && root.contains(mark);
    if (!markBelowRoot) nodes.push(node as Text);
  }
  return nodes;
}

/** Marks every literal, case-insensitive occurrence of the query; the number of marks. */
export function highlightMatches(root: Element, query: string | null | undefined): number {
  if (!query || !query.trim()) return 0;
  const pattern = new RegExp(escapePattern(query), "gi");
  const doc = root.ownerDocument;
  let index = 0;
  for (const node of textNodesOutsideMarks(root)) {
    const text = node.data;
    const matches = Array.from(text.matchAll(pattern));
    if (matches.length === 0) continue;
    const pieces = doc.createDocumentFragment();
    let at = 0;
    for (const match of matches) {
      const start = match.index;
      if (start > at) pieces.append(text.slice(at, start));
      const mark = doc.createElement("mark");
      mark.className = transientClasses.find;
      mark.dataset.findIdx = String(index++);
      mark.textContent = match[0];
      pieces.append(mark);
      at = start + match[0].length;
    }
    if (at < text.length) pieces.append(text.slice(at));
    node.replaceWith(pieces);
  }
  return index;
}

export function clearMatchHighlights(root: Element): void {
  replaceFindMarks(root);
}

/** Makes the match at that position the current one and scrolls it into view. */
export function setCurrentMatch(root: Element, index: number): void {
  const marks = root.querySelectorAll(`mark.${transientClasses.find}, mark.${transientClasses.findCurrent}`);
  marks.forEach((mark, position) => {
    mark.className = position === index ? transientClasses.findCurrent : transientClasses.find;
  });
  marks[index]?.scrollIntoView?.({ block: "nearest", behavior: "smooth" });
}
