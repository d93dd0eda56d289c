// How a card lists its linked questions, plants and knowledge items: order,
// type label and colour, the card's role in each, and the counts on the
// footer buttons.

import {
  plantPayoffMatchesCard,
  storyQuestionMatchesCard,
  type KnowledgeItemAnchors,
  type PlantPayoffAnchors,
  type StoryQuestionAnchors,
} from "../codecs/cardLinks";

export interface CardStoryQuestion extends StoryQuestionAnchors {
  id: string;
  text?: string;
  type?: string;
  status?: string;
}

export interface CardPlantPayoff extends PlantPayoffAnchors {
  id: string;
  name?: string;
  type?: string;
  status?: string;
}

export interface CardKnowledgeItem extends KnowledgeItemAnchors {
  id: string;
  name?: string;
  type?: string;
  status?: string;
}

interface TypeStyle {
  type: string;
  label: string;
  color: string;
}

// The arc type tables, as far as the cards draw them.
const questionTypes: readonly TypeStyle[] = [
  { type: "central", label: "Central", color: "#f59e0b" },
  { type: "theme", label: "Theme", color: "#fb7185" },
  { type: "subplot", label: "Sub Plot", color: "#a78bfa" },
  { type: "character", label: "Character", color: "#3b82f6" },
];
const plantTypes: readonly TypeStyle[] = [
  { type: "object", label: "Object", color: "#0d9488" },
  { type: "phrase", label: "Phrase", color: "#ea580c" },
  { type: "information", label: "Information", color: "#3b82f6" },
  { type: "character", label: "Character", color: "#8b5cf6" },
  { type: "symbol", label: "Symbol", color: "#f43f5e" },
  { type: "event", label: "Event", color: "#ef4444" },
  { type: "location", label: "Location", color: "#10b981" },
];
const knowledgeTypes: readonly TypeStyle[] = [
  { type: "reveal", label: "Reveal", color: "#3b82f6" },
  { type: "confession", label: "Confession", color: "#ec4899" },
  { type: "realisation", label: "Realisation", color: "#f59e0b" },
  { type: "misdirection", label: "Misdirection", color: "#ef4444" },
  { type: "correction", label: "Correction", color: "#22c55e" },
  { type: "reframe", label: "Reframe", color: "#a78bfa" },
  { type: "foreshadowing", label: "Foreshadowing", color: "#fb923c" },
  { type: "unreliable-narrator", label: "Unreliable Narrator", color: "#64748b" },
];

export type ArcKind = "sq" | "pp" | "kn";

const tables: Record<ArcKind, { types: readonly TypeStyle[]; fallback: string }> = {
  sq: { types: questionTypes, fallback: "#f59e0b" },
  pp: { types: plantTypes, fallback: "#0d9488" },
  kn: { types: knowledgeTypes, fallback: "#3b82f6" },
};

export function arcTypeStyle(kind: ArcKind, type: string | undefined): { label: string; color: string } {
  const table = tables[kind];
  const found = table.types.find((entry) => entry.type === type);
  return found ?? { label: type ?? "", color: table.fallback };
}

/** Questions and plants by their type order (unknown types last, list order kept); knowledge as listed. */
export function orderedArcItems<T extends { type?: string }>(kind: ArcKind, items: readonly T[]): T[] {
  if (kind === "kn") return [...items];
  const order = tables[kind].types.map((entry) => entry.type);
  const rank = (item: T) => {
    const n = order.indexOf(item.type ?? "");
    return n < 0 ? order.length : n;
  };
  return items.map((item, n) => ({ item, n })).sort((a, b) => rank(a.item) - rank(b.item) || a.n - b.n).map(({ item }) => item);
}

const closedStatus: Record<ArcKind, string> = { sq: "answered", pp: "paid-off", kn: "resolved" };

export function isClosed(kind: ArcKind, status: string | undefined): boolean {
  return status === closedStatus[kind];
}

export function isDropped(status: string | undefined): boolean {
  return status === "dropped";
}

type Role = "start" | "end" | "step";

function roleAt(
  item: { cardUid?: string | null; endCardUid?: string | null; stackIdx?: number | null },
  start: number | null | undefined,
  end: number | null | undefined,
  endStack: number | null | undefined,
  uid: string | null | undefined,
  slotIndex: number,
): Role {
  if (uid) {
    if (item.cardUid === uid) return "start";
    return item.endCardUid === uid ? "end" : "step";
  }
  if (start === slotIndex && (item.stackIdx ?? null) === null) return "start";
  return end === slotIndex && (endStack ?? null) === null ? "end" : "step";
}

const plantRoles: Record<Role, string> = { start: "Planted", end: "Paid Off", step: "Appears" };
const knowledgeRoles: Record<Role, string> = { start: "Introduced", end: "Resolved", step: "Active" };

export function plantRole(item: CardPlantPayoff, uid: string | null | undefined, slotIndex: number): string {
  return plantRoles[roleAt(item, item.plantedAt, item.payoffAt, item.payoffStackIdx, uid, slotIndex)];
}

export function knowledgeRole(item: CardKnowledgeItem, uid: string | null | undefined, slotIndex: number): string {
  return knowledgeRoles[roleAt(item, item.raisedAt, item.resolvedAt, item.resolvedStackIdx, uid, slotIndex)];
}

/** The footer counts: only items anchored at this card, not those linked by a character's name. */
export function anchoredCounts(
  questions: readonly CardStoryQuestion[],
  plants: readonly CardPlantPayoff[],
  uid: string | null | undefined,
  slotIndex: number,
): { questions: number; plants: number } {
  return {
    questions: questions.filter((item) => storyQuestionMatchesCard(item, uid, slotIndex, null)).length,
    plants: plants.filter((item) => plantPayoffMatchesCard(item, uid, slotIndex, null)).length,
  };
}

/** "+ Plant", "1 Plant", "3 Plants". */
export function countLabel(count: number, noun: string): string {
  if (count === 0) return `+ ${noun}`;
  return `${count} ${noun}${count > 1 ? "s" : ""}`;
}
