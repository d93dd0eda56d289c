import { transientClasses } from "../../text/noteMarkup";

// Replacing in the writer's find bar. Find itself marks matches with the
// shared find highlights; these change the text under them.

function escapePattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** Replaces the find mark at that position by the replacement text; false when there is none. */
export function replaceMatchAt(root: Element, index: number, replacement: string): boolean {
  const marks = root.querySelectorAll(`mark.${transientClasses.find}, mark.${transientClasses.findCurrent}`);
  const mark = marks[index];
  if (!mark) return false;
  const parent = mark.parentNode;
  mark.replaceWith(root.ownerDocument.createTextNode(replacement));
  parent?.normalize();
  return true;
}

/** Replaces every case-insensitive literal occurrence in every text node; the number replaced. */
export function replaceAllMatches(root: Element, query: string, replacement: string): number {
  if (!query.trim()) return 0;
  const pattern = new RegExp(escapePattern(query), "gi");
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
  let replaced = 0;
  for (const node of nodes) {
    const next = node.data.replace(pattern, () => {
      replaced++;
      return replacement;
    });
    if (next !== node.data) node.data = next;
  }
  return replaced;
}
