// XML from imported files through the web view's own parser. Engines report
// a malformed document differently (WebKit and Chromium put a parsererror
// element inside it, others make it the root), so any such element counts.

export function parseXml(text: string): XMLDocument | null {
  let doc: XMLDocument;
  try {
    doc = new DOMParser().parseFromString(text, "application/xml");
  } catch {
    return null;
  }
  if (!doc.documentElement || doc.getElementsByTagNameNS("*", "parsererror").length > 0) return null;
  return doc;
}
