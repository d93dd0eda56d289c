// Note HTML is parsed in a document without a browsing context, so parsing
// loads no image, runs no script and fires no handler.

let inertDocument: Document | null = null;

function inertDoc(): Document {
  inertDocument ??= document.implementation.createHTMLDocument("");
  return inertDocument;
}

/** The fragment parsed from the HTML inside the inert document. */
export function parseInertFragment(html: string): DocumentFragment {
  const template = inertDoc().createElement("template");
  template.innerHTML = html;
  return template.content;
}

/** The HTML of a fragment's children. */
export function serializeFragment(fragment: DocumentFragment): string {
  const holder = inertDoc().createElement("div");
  holder.append(fragment);
  return holder.innerHTML;
}

/** Replaces an element by its children, moved in one fragment however many they are. */
export function unwrapElement(element: Element): void {
  const children = element.ownerDocument.createDocumentFragment();
  while (element.firstChild) children.append(element.firstChild);
  element.replaceWith(children);
}
