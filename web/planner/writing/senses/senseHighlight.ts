import type { SenseKind } from "../../records/palettes";
import { transientClasses } from "../../text/noteMarkup";
import { senseColors, senseMatches, senseWordPattern } from "./senseLexicon";

// Clicking a sense in the beat writer wraps each of its words in a
// transient span; the words are found with the count's own word rule, so
// the number of spans is the count the button shows.

function textNodes(root: Element): Text[] {
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
  return nodes;
}

/** Wraps every word of the sense under the root; the spans in document order. */
export function highlightSense(root: Element, sense: SenseKind): HTMLSpanElement[] {
  const spans: HTMLSpanElement[] = [];
  const { bg } = senseColors[sense];
  // Last to first, so splitting a node leaves the offsets still to visit intact.
  for (const node of textNodes(root).reverse()) {
    const runs = Array.from(node.data.matchAll(senseWordPattern)).reverse();
    for (const run of runs) {
      if (!senseMatches(run[0].toLowerCase(), sense)) continue;
      try {
        const range = node.ownerDocument.createRange();
        range.setStart(node, run.index);
        range.setEnd(node, run.index + run[0].length);
        const span = node.ownerDocument.createElement("span");
        span.className = transientClasses.sense;
        span.style.background = bg;
        span.style.borderRadius = "2px";
        span.style.padding = "0 1px";
        range.surroundContents(span);
        spans.push(span);
      } catch {
        // A run the document will not let us wrap stays plain.
      }
    }
  }
  return spans.reverse();
}

/** Marks the span at `index` as the current one and scrolls it into view. */
export function setCurrentSenseHighlight(spans: readonly HTMLElement[], index: number, previous: number, sense: SenseKind): void {
  const colors = senseColors[sense];
  const old = spans[previous];
  if (old && previous !== index) {
    old.style.background = colors.bg;
    old.style.outline = "";
  }
  const current = spans[index];
  if (!current) return;
  current.style.background = colors.bgActive;
  current.style.outline = `1px solid ${colors.outline}`;
  current.scrollIntoView?.({ block: "nearest", behavior: "smooth" });
}
