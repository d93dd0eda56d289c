import { parseInertFragment, serializeFragment, unwrapElement } from "./inertHtml";
import { transientClasses } from "./noteMarkup";

// Highlights that the editors add while the writer works never reach a saved note.

const findMarks = `mark.${transientClasses.find}, mark.${transientClasses.findCurrent}`;

/** Replaces every find mark under the root by a text node of its text. */
export function replaceFindMarks(root: ParentNode): void {
  for (const mark of Array.from(root.querySelectorAll(findMarks))) {
    const parent = mark.parentNode;
    mark.replaceWith(mark.ownerDocument.createTextNode(mark.textContent ?? ""));
    parent?.normalize();
  }
}

/** Editor HTML without find marks and character-name highlights. */
export function cleanEditorHtml(html: string | null | undefined): string {
  if (!html) return "";
  const fragment = parseInertFragment(html);
  replaceFindMarks(fragment);
  for (const span of Array.from(fragment.querySelectorAll(`span.${transientClasses.character}`))) unwrapElement(span);
  return serializeFragment(fragment);
}

/** Unwraps every sensory-word highlight inside the element. */
export function stripSenseHighlights(element: Element): void {
  for (const span of Array.from(element.querySelectorAll(`span.${transientClasses.sense}`))) {
    const parent = span.parentNode;
    unwrapElement(span);
    parent?.normalize();
  }
}
