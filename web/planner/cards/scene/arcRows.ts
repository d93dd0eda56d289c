// How a card lists its linked questions, plants and knowledge items: order,
// type label and colour, the card's role in each, and the counts on the
// footer buttons.

import {
  plantPayoffMatchesCard,
  storyQuestionMatchesCard,
  type KnowledgeItemAnchors,
  type PlantPayoffAnchors,
  type StoryQuestionAnchors,
} from "../../records/codecs/cardLinks";
import {
  arcTypeColor,
  arcTypeLabel,
  isClosedArcStatus,
  knowledgeItemTypes,
  plantPayoffTypes,
  storyQuestionTypes,
  type ArcKind,
} from "../../records/arcRecords";
import { counted } from "../../text/counted";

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

export type { ArcKind };

export function arcTypeStyle(kind: ArcKind, type: string | undefined): { label: string; color: string } {
  return { label: arcTypeLabel(kind, type), color: arcTypeColor(kind, type) };
}

const typeOrder: Record<ArcKind, readonly string[]> = {
  sq: storyQuestionTypes.map((entry) => entry.type),
  pp: plantPayoffTypes.map((entry) => entry.type),
  kn: knowledgeItemTypes.map((entry) => entry.type),
};

/** Questions and plants by their type order (unknown types last, list order kept); knowledge as listed. */
export function orderedArcItems<T extends { type?: string }>(kind: ArcKind, items: readonly T[]): T[] {
  if (kind === "kn") return [...items];
  const order = typeOrder[kind];
  const rank = (item: T) => {
    const n = order.indexOf(item.type ?? "");
    return n < 0 ? order.length : n;
  };
  return items.map((item, n) => ({ item, n })).sort((a, b) => rank(a.item) - rank(b.item) || a.n - b.n).map(({ item }) => item);
}

export function isDropped(status: string | undefined): boolean {
  return status === "dropped";
}

/** Answered, paid off or resolved: the items a card marks with "✓". */
export function isDone(status: string | undefined): boolean {
  return isClosedArcStatus(status) && !isDropped(status);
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
  return counted(count, noun);
}
