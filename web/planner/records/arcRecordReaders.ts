// Readers that make stored or received arc records well-formed: project
// files, reloads, collaboration copies and dashboard messages are outside
// input. Lists become lists, texts strings, bad anchors null; unknown types
// and statuses are kept for the tables' fallbacks to show.

import { readAnchors, writeAnchors } from "./arcAnchors";
import {
  arcNoteColors,
  panelArcId,
  type ArcItem,
  type ArcKind,
  type ArcNote,
  type ArcNotes,
  type KnowledgeItem,
  type PlantPayoff,
  type StoryQuestion,
} from "./arcRecords";

type Raw = { readonly [key: string]: unknown };

const isMap = (v: unknown): v is Raw => typeof v === "object" && v !== null && !Array.isArray(v);

function text(v: unknown): string {
  if (typeof v === "string") return v;
  return typeof v === "number" || typeof v === "boolean" ? String(v) : "";
}

const nonEmptyText = (v: unknown, fallback: string) => (typeof v === "string" && v !== "" ? v : fallback);
const textList = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === "string") : []);

/** Notes keyed by decimal slot index only, colours of the temperature set only; empty entries go. */
function readArcNotes(v: unknown): ArcNotes | undefined {
  if (!isMap(v)) return undefined;
  const entries: [string, ArcNote][] = [];
  for (const [key, value] of Object.entries(v)) {
    if (!/^\d+$/.test(key) || !isMap(value)) continue;
    const note = text(value.note);
    const color = typeof value.color === "string" && arcNoteColors.includes(value.color) ? value.color : null;
    if (note.trim() !== "" || color !== null) entries.push([String(Number(key)), { note, color }]);
  }
  return entries.length > 0 ? Object.fromEntries(entries) : undefined;
}

const defaults: Readonly<Record<ArcKind, { textField: "text" | "name"; type: string }>> = {
  sq: { textField: "text", type: "central" },
  pp: { textField: "name", type: "object" },
  kn: { textField: "name", type: "reveal" },
};

/** One record of a kind, well-formed; `id` is "" when it had none. */
function readArcItem(kind: ArcKind, raw: Raw): ArcItem {
  const d = defaults[kind];
  const base: Record<string, unknown> = {
    id: typeof raw.id === "string" ? raw.id : "",
    [d.textField]: text(raw[d.textField]),
    type: nonEmptyText(raw.type, d.type),
    status: nonEmptyText(raw.status, "open"),
    notes: text(raw.notes),
    charNames: Array.isArray(raw.charNames) ? textList(raw.charNames) : null,
  };
  if (Array.isArray(raw.plannerIds)) base.plannerIds = textList(raw.plannerIds);
  const arcNotes = readArcNotes(raw.arcNotes);
  if (arcNotes) base.arcNotes = arcNotes;
  if (kind === "kn") base.corrects = typeof raw.corrects === "string" && raw.corrects !== "" ? raw.corrects : null;
  return writeAnchors(kind, base as unknown as ArcItem, readAnchors(kind, raw as unknown as ArcItem));
}

/**
 * A list of a kind, or undefined when the value is not a list. Entries that
 * are not objects are left out; a missing or repeated id gets a fresh one,
 * since an edit replaces its item by id.
 */
export function readArcList(kind: ArcKind, value: unknown): ArcItem[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const seen = new Set<string>();
  return value.filter(isMap).map((raw) => {
    const item = readArcItem(kind, raw);
    let id = item.id;
    while (id === "" || seen.has(id)) id = panelArcId(kind);
    seen.add(id);
    return id === item.id ? item : { ...item, id };
  });
}

export const readStoryQuestions = (value: unknown) => readArcList("sq", value) as StoryQuestion[] | undefined;
export const readPlantPayoffs = (value: unknown) => readArcList("pp", value) as PlantPayoff[] | undefined;
export const readKnowledgeItems = (value: unknown) => readArcList("kn", value) as KnowledgeItem[] | undefined;
