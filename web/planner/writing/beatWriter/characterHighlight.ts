import { unwrapElement } from "../../text/inertHtml";
import { transientClasses } from "../../text/noteMarkup";

// The "Characters" button: every whole-word occurrence of a scene
// character's name is wrapped in a highlight span. Word edges are letters and
// digits of any script, so "Zoë" and "Élise" are found whole and "Ann" is not
// found inside "Anna".

function escapePattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

function characterNamePattern(names: readonly string[]): RegExp | null {
  const alternatives = names
    .map((name) => name.trim())
    .filter(Boolean)
    // Longer names first, so "Ann Lee" wins over "Ann".
    .sort((a, b) => b.length - a.length)
    .map(escapePattern);
  if (alternatives.length === 0) return null;
  return new RegExp(`(?<![\\p{L}\\p{N}_])(?:${alternatives.join("|")})(?![\\p{L}\\p{N}_])`, "giu");
}

function textNodesToMark(root: Element): Text[] {
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const inside = node.parentElement?.closest(`mark, span.${transientClasses.character}`);
    if (!inside || inside === root || !root.contains(inside)) nodes.push(node as Text);
  }
  return nodes;
}

/** Wraps every occurrence of the names; the number of spans made. */
export function highlightCharacters(root: Element, names: readonly string[]): number {
  const pattern = characterNamePattern(names);
  if (!pattern) return 0;
  const doc = root.ownerDocument;
  let made = 0;
  for (const node of textNodesToMark(root)) {
    const text = node.data;
    const matches = Array.from(text.matchAll(pattern));
    if (matches.length === 0) continue;
    const pieces = doc.createDocumentFragment();
    let at = 0;
    for (const match of matches) {
      if (match.index > at) pieces.append(text.slice(at, match.index));
      const span = doc.createElement("span");
      span.className = transientClasses.character;
      span.textContent = match[0];
      pieces.append(span);
      made++;
      at = match.index + match[0].length;
    }
    if (at < text.length) pieces.append(text.slice(at));
    node.replaceWith(pieces);
  }
  return made;
}

export function clearCharacterHighlights(root: Element): void {
  for (const span of Array.from(root.querySelectorAll(`span.${transientClasses.character}`))) {
    const parent = span.parentNode;
    unwrapElement(span);
    parent?.normalize();
  }
}
