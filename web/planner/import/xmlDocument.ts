// XML from imported files through the web view's own parser. Engines report
// a malformed document differently (WebKit and Chromium put a parsererror
// element inside it, others make it the root), so any such element counts.
// Neither OPML nor a binder needs a document type, and the parser expands
// the entities an internal one declares (nested ones a billion times over),
// so a text that declares either is refused before it is parsed.

const declaration = /<!(?:DOCTYPE|ENTITY)/i;

export function parseXml(text: string): XMLDocument | null {
  if (declaration.test(text)) return null;
  let doc: XMLDocument;
  try {
    doc = new DOMParser().parseFromString(text, "application/xml");
  } catch {
    return null;
  }
  if (!doc.documentElement || doc.getElementsByTagNameNS("*", "parsererror").length > 0) return null;
  return doc;
}
