// Text escapes, number formats, stage labels and the short hash of the
// collaboration fingerprint.

// Characters XML 1.0 does not allow anywhere in a document, even escaped:
// control characters other than tab and line ends, U+FFFE, U+FFFF and lone surrogates.
const forbiddenXmlChars = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

/** Escaped for XML element text, with the characters XML forbids left out. */
export function escapeXmlText(text: string): string {
  return text.replace(forbiddenXmlChars, "").replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
}

export function escapeXmlAttr(text: string): string {
  return escapeXmlText(text).replaceAll('"', "&quot;");
}

/** Escaped for any place in an XML document: element text and attributes in either quotes. */
export function escapeXml(text: string): string {
  return escapeXmlAttr(text).replaceAll("'", "&apos;");
}

export function escapeAmpLt(text: string | null | undefined): string {
  return (text ?? "").replaceAll("&", "&amp;").replaceAll("<", "&lt;");
}

/** The number with the grouping of the user's locale. */
export function formatCount(value: number): string {
  return value.toLocaleString();
}

/** Reading time at 250 words a minute: "<1 min", "12 min" or "2h 05m". */
export function formatReadingTime(words: number): string {
  const minutes = Math.floor(words / 250 + 0.5);
  if (minutes < 1) return "<1 min";
  if (minutes < 60) return `${minutes} min`;
  return `${Math.floor(minutes / 60)}h ${String(minutes % 60).padStart(2, "0")}m`;
}

export interface StageDescription {
  label: string;
  done: boolean;
}

const stageLabels: Readonly<Record<string, string>> = {
  done: "Done",
  draft3: "Draft 3",
  draft2: "Draft 2",
  draft1: "Draft 1",
  draft: "Draft 1",
  revising: "Revising",
  wip: "In progress",
  progress: "In progress",
};

/** The report label of a writing stage key; only "done" counts as done. */
export function describeStage(key: string | null | undefined): StageDescription {
  const label = key && Object.hasOwn(stageLabels, key) ? stageLabels[key] : "Not started";
  return { label, done: key === "done" };
}

export function cognitiveLoadScore(load: string | null | undefined): number {
  return load === "High" ? 3 : load === "Medium" ? 2 : load === "Low" ? 1 : 0;
}

export function firstName(name: string): string {
  return name.trim().split(/\s+/)[0] ?? "";
}

/** Compact JSON text, or "null" for a value without a JSON form. */
export function jsonText(value: unknown): string {
  try {
    return JSON.stringify(value) ?? "null";
  } catch {
    return "null";
  }
}

/** djb2-xor over UTF-16 code units, unsigned 32-bit, in base 36. */
export function hashString36(text: string): string {
  let h = 5381;
  for (let i = 0; i < text.length; i++) {
    h = ((Math.imul(h, 33) >>> 0) ^ text.charCodeAt(i)) >>> 0;
  }
  return h.toString(36);
}
