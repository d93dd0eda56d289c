// The three arc records of a project (story questions, plants and payoffs,
// story knowledge), the note attached to one step, the fixed type tables and
// the rule that decides which board an item belongs to.
//
// Every item has a start anchor, middle steps and an end anchor. Slots are
// indices into the board's per-slot arrays; stack positions are indices into
// the slot's stack, null for the primary card. Within a run the card uids
// decide where a step is and the slot and stack fields follow them; after a
// load the uids are refilled from the slot and stack fields. Absent optional
// fields read as their empty value.

/** Key information for one arc beat, stored in `arcNotes` under the decimal slot index. */
export interface ArcNote {
  note: string;
  /** One of `arcNoteColors`, or null. */
  color: string | null;
}

/** The "temperature" colours an arc note may carry. */
export const arcNoteColors: readonly string[] = ["#dc2626", "#f97316", "#eab308", "#22c55e", "#06b6d4", "#3b82f6"];

/** Arc notes by slot index ("4" for slot 4); absent when there are none. */
export type ArcNotes = { readonly [slot: string]: ArcNote };

interface ArcItemBase {
  id: string;
  /** Stack position of the start anchor; null for the primary card. */
  stackIdx?: number | null;
  /** Uid of the start-anchor card. */
  cardUid?: string | null;
  /** Uid of each middle step, parallel to the middle-step slots; null when empty. */
  stageCardUids?: readonly (string | null)[] | null;
  /** Uid of the end-anchor card. */
  endCardUid?: string | null;
  notes: string;
  charNames?: readonly string[] | null;
  /** Boards the item belongs to; absent or empty means every board. */
  plannerIds?: readonly string[];
  arcNotes?: ArcNotes;
}

/** A dramatic question raised in one scene, developed in others and answered in a last one. */
export interface StoryQuestion extends ArcItemBase {
  text: string;
  /** A `storyQuestionTypes` type; "central" when new. */
  type: string;
  /** A `StoryQuestionStatus`; "open" when new. */
  status: string;
  raisedAt?: number | null;
  stages?: readonly number[];
  /** Stack position of each middle step, written with the project file; null when there are none. */
  stageStacks?: readonly (number | null)[] | null;
  answeredAt?: number | null;
  answeredStackIdx?: number | null;
}

/** An object, phrase or fact planted, shown again and paid off. */
export interface PlantPayoff extends ArcItemBase {
  name: string;
  /** A `plantPayoffTypes` type; "object" when new. */
  type: string;
  /** A `PlantPayoffStatus`; "open" when new. */
  status: string;
  plantedAt?: number | null;
  appearances?: readonly number[];
  appearanceStacks?: readonly (number | null)[] | null;
  payoffAt?: number | null;
  payoffStackIdx?: number | null;
}

/** Something the reader or a character learns: introduced, kept active and resolved. */
export interface KnowledgeItem extends ArcItemBase {
  name: string;
  /** A `knowledgeItemTypes` type; "reveal" when new. */
  type: string;
  /** A `KnowledgeItemStatus`; "open" when new. */
  status: string;
  raisedAt?: number | null;
  stages?: readonly number[];
  stageStacks?: readonly (number | null)[] | null;
  resolvedAt?: number | null;
  resolvedStackIdx?: number | null;
  /** For a "correction": the id of the "misdirection" item it corrects. */
  corrects?: string | null;
}

/** The three kinds as the page names them. */
export type ArcKind = "sq" | "pp" | "kn";

export type ArcItem = StoryQuestion | PlantPayoff | KnowledgeItem;

/** The project's three lists of arc items. */
export interface ArcLists {
  storyQuestions: readonly StoryQuestion[];
  plantPayoffs: readonly PlantPayoff[];
  knowledgeItems: readonly KnowledgeItem[];
}

/** The list that holds each kind. */
export const arcListOf: Readonly<Record<ArcKind, keyof ArcLists>> = {
  sq: "storyQuestions",
  pp: "plantPayoffs",
  kn: "knowledgeItems",
};

export interface ArcType {
  type: string;
  label: string;
  abbr?: string;
  color: string;
}

export const storyQuestionTypes: readonly ArcType[] = [
  { type: "central", label: "Central", abbr: "Cn", color: "#f59e0b" },
  { type: "theme", label: "Theme", abbr: "Th", color: "#fb7185" },
  { type: "subplot", label: "Sub Plot", abbr: "SP", color: "#a78bfa" },
  { type: "character", label: "Character", abbr: "Ca", color: "#3b82f6" },
];

export const plantPayoffTypes: readonly ArcType[] = [
  { type: "object", label: "Object", abbr: "Ob", color: "#0d9488" },
  { type: "phrase", label: "Phrase", abbr: "Ph", color: "#ea580c" },
  { type: "information", label: "Information", abbr: "In", color: "#3b82f6" },
  { type: "character", label: "Character", abbr: "Ch", color: "#8b5cf6" },
  { type: "symbol", label: "Symbol", abbr: "Sy", color: "#f43f5e" },
  { type: "event", label: "Event", abbr: "Ev", color: "#ef4444" },
  { type: "location", label: "Location", abbr: "Lo", color: "#10b981" },
];

export const knowledgeItemTypes: readonly ArcType[] = [
  { type: "reveal", label: "Reveal", color: "#3b82f6" },
  { type: "confession", label: "Confession", color: "#ec4899" },
  { type: "realisation", label: "Realisation", color: "#f59e0b" },
  { type: "misdirection", label: "Misdirection", color: "#ef4444" },
  { type: "correction", label: "Correction", color: "#22c55e" },
  { type: "reframe", label: "Reframe", color: "#a78bfa" },
  { type: "foreshadowing", label: "Foreshadowing", color: "#fb923c" },
  { type: "unreliable-narrator", label: "Unreliable Narrator", color: "#64748b" },
];

const typeTables: Readonly<Record<ArcKind, { table: readonly ArcType[]; fallbackColor: string }>> = {
  sq: { table: storyQuestionTypes, fallbackColor: "#f59e0b" },
  pp: { table: plantPayoffTypes, fallbackColor: "#0d9488" },
  kn: { table: knowledgeItemTypes, fallbackColor: "#3b82f6" },
};

export function arcTypeOf(kind: ArcKind, type: string | null | undefined): ArcType | undefined {
  return typeTables[kind].table.find((entry) => entry.type === type);
}

/** The accent colour of an item's type, with the kind's fallback for a type not in its table. */
export function arcTypeColor(kind: ArcKind, type: string | null | undefined): string {
  return arcTypeOf(kind, type)?.color ?? typeTables[kind].fallbackColor;
}

/** The label of an item's type, or the raw type for one not in its table. */
export function arcTypeLabel(kind: ArcKind, type: string | null | undefined): string {
  return arcTypeOf(kind, type)?.label ?? type ?? "";
}

/** An item belongs to a board when its `plannerIds` is absent or empty, or names the board. */
export function belongsToBoard(item: { plannerIds?: readonly string[] | null }, boardId: string | null): boolean {
  const ids = item.plannerIds;
  if (!Array.isArray(ids) || ids.length === 0) return true;
  return boardId !== null && ids.includes(boardId);
}

/**
 * The per-board lists that the cards of a board look up also take in an item
 * whose characters include one of the board's slot titles or POV characters,
 * whatever its `plannerIds`.
 */
export function listedOnBoard(
  item: { plannerIds?: readonly string[] | null; charNames?: readonly string[] | null },
  boardId: string | null,
  boardNames: ReadonlySet<string>,
): boolean {
  if (belongsToBoard(item, boardId)) return true;
  return (item.charNames ?? []).some((name) => typeof name === "string" && boardNames.has(name));
}

/** Answered, paid off, resolved or dropped; every other status, unknown ones included, is open. */
export function isClosedArcStatus(status: string | null | undefined): boolean {
  return status === "answered" || status === "paid-off" || status === "resolved" || status === "dropped";
}

/** `<prefix>-<ms>-<r>`: creation time and the base-36 digits of a random number. */
export function timedArcId(prefix: "sq" | "pp" | "kn" | "qa"): string {
  return `${prefix}-${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

/** The id a kind's own panel gives a new item. */
export function panelArcId(kind: ArcKind): string {
  return kind === "sq" ? timedArcId("sq") : crypto.randomUUID();
}

/**
 * The item with the arc note of one slot set. An entry exists only while its
 * note has non-blank text or a colour; without the last one `arcNotes` goes.
 */
export function withArcNote<T extends ArcItem>(item: T, slot: number, note: ArcNote): T {
  const { [String(slot)]: _old, ...others } = item.arcNotes ?? {};
  const keep = note.note.trim() !== "" || note.color !== null;
  const notes: ArcNotes = keep ? { ...others, [String(slot)]: note } : others;
  const { arcNotes: _notes, ...rest } = item;
  return (Object.keys(notes).length > 0 ? { ...rest, arcNotes: notes } : rest) as T;
}
