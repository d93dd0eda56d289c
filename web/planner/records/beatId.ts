import { beatIdAttribute } from "../text/noteMarkup";

// A beat's prose carries its identity in a hidden empty span at the start of
// the note, so its saved versions follow it wherever the beat moves.

const validBeatId = /^[A-Za-z0-9-]+$/;
const beatIdSpan = () => /<span\b[^>]*?\bdata-beat-id\s*=\s*(["'])([A-Za-z0-9-]+)\1[^>]*>\s*<\/span>/gi;

export function extractBeatId(note: string | null | undefined): string | null {
  if (!note) return null;
  const match = beatIdSpan().exec(note);
  return match ? match[2] : null;
}

export function stripBeatId(html: string | null | undefined): string {
  return (html ?? "").replace(beatIdSpan(), "");
}

export function newBeatId(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") return crypto.randomUUID();
  return `b-${Date.now()}-${Math.random().toString(36).slice(2, 10).padEnd(8, "0")}`;
}

function beatIdMarker(id: string): string {
  return `<span ${beatIdAttribute}="${id}" style="display:none"></span>`;
}

/**
 * The note to store for an editor's HTML: the marker first when the beat has
 * content, none when it was emptied. Only a well-formed id is written, so an
 * id can never change the markup around it.
 */
export function withBeatId(html: string | null | undefined, id: string | null | undefined): string {
  const stripped = stripBeatId(html);
  const hasText = stripped.replace(/<[^>]*>/g, "").trim() !== "";
  if (id && validBeatId.test(id) && (hasText || stripped.includes("beat-marker"))) return beatIdMarker(id) + stripped;
  return stripped;
}
