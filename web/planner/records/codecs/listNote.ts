// The note text of a Note/List card: compact JSON {"t": type, "i": items}.

export interface ListItem {
  x: string;
  c: boolean;
}

export interface ListNote {
  t: string;
  i: ListItem[];
}

export interface ListNoteType {
  t: string;
  menuLabel: string;
  menuSubtitle: string;
  footerLabel: string;
  checkbox: boolean;
}

export const listNoteTypes: readonly ListNoteType[] = [
  { t: "note", menuLabel: "Note", menuSubtitle: "Free-form text", footerLabel: "Note", checkbox: false },
  { t: "bullet", menuLabel: "Bullet points", menuSubtitle: "Free-form list", footerLabel: "Bullets", checkbox: false },
  { t: "check", menuLabel: "Checkboxes", menuSubtitle: "Track completion", footerLabel: "Checkboxes", checkbox: true },
  { t: "num", menuLabel: "Numbered", menuSubtitle: "Ordered sequence", footerLabel: "Numbered", checkbox: false },
  { t: "scene", menuLabel: "Scene Requirements", menuSubtitle: "Pre-built checklist", footerLabel: "Scene Req.", checkbox: true },
  { t: "research", menuLabel: "Research", menuSubtitle: "Items to look up", footerLabel: "Research", checkbox: true },
  { t: "cont", menuLabel: "Continuity", menuSubtitle: "Things to verify", footerLabel: "Continuity", checkbox: true },
];

const typeByKey = new Map(listNoteTypes.map((type) => [type.t, type]));

export function listNoteType(t: string): ListNoteType | undefined {
  return typeByKey.get(t);
}

/** Types outside the table carry tick boxes, like most of the table. */
export function isCheckboxListType(t: string): boolean {
  return typeByKey.get(t)?.checkbox ?? true;
}

const sceneRequirementsChecklist: readonly string[] = [
  "Goal established",
  "Conflict introduced",
  "Stakes clear",
  "Setting grounded",
  "Character voice distinct",
  "Scene advances plot or character",
];

function emptyItem(): ListItem {
  return { x: "", c: false };
}

// Note texts come from project files other people wrote: read each item
// defensively so that a malformed one never reaches a card as a non-string.
function readItem(raw: unknown): ListItem | null {
  if (typeof raw === "string") return { x: raw, c: false };
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return null;
  const { x, c } = raw as Record<string, unknown>;
  const text = typeof x === "string" ? x : typeof x === "number" || typeof x === "boolean" ? String(x) : "";
  return { x: text, c: c === true };
}

/** The list held by a note text, or `null` when the text is not a list. */
export function parseListNote(text: string | null | undefined): ListNote | null {
  if (typeof text !== "string" || text === "") return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return null;
  const { t, i } = parsed as Record<string, unknown>;
  if (typeof t !== "string" || !Array.isArray(i)) return null;
  const items = i.map(readItem).filter((item): item is ListItem => item !== null);
  if (t === "note") {
    // A free-text note has exactly one item; fold any extras into it rather than drop them.
    return { t, i: [{ x: items.map((item) => item.x).join("\n"), c: false }] };
  }
  return { t, i: items };
}

export function encodeListNote(t: string, items: readonly ListItem[]): string {
  return JSON.stringify({ t, i: items.map(({ x, c }) => ({ x, c })) });
}

/** The items a list keeps when the user picks `newType` in the chooser. */
export function itemsForListType(newType: string, current: readonly ListItem[]): ListItem[] {
  if (newType === "note") return [emptyItem()];
  if (newType === "scene" && current.length === 0) {
    return sceneRequirementsChecklist.map((x) => ({ x, c: false }));
  }
  return current.length > 0 ? current.map(({ x, c }) => ({ x, c })) : [emptyItem()];
}
