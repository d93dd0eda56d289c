// The story records a beat offers for tagging: the questions and plants
// anchored at it, and one motivation item per character of the beat.

import { arcTypeColor, type PlantPayoff, type StoryQuestion } from "../../records/arcRecords";

/** A record as the tag menu lists it and a tag remembers it. */
export interface MarkerItem {
  id: string;
  label: string;
  color: string;
  /** The record's type key. */
  subtype: string;
}

/** The beat the writer is on. */
export interface MarkerBeat {
  slotIdx: number;
  cardUid?: string | null;
}

const markerLabelLength = 70;

/** The text cut to `max` characters and "…"; counted by code points, so no emoji is cut in half. */
export function cutLabel(text: string, max = markerLabelLength): string {
  const points = Array.from(text);
  return points.length > max ? points.slice(0, max).join("") + "…" : text;
}

type Anchors = Pick<StoryQuestion, "cardUid" | "stageCardUids" | "endCardUid" | "stackIdx">;

/**
 * By uid when the beat has one; without one by slot, and then only for an
 * item whose start is not on a stacked card.
 */
function anchoredAt(item: Anchors, slots: readonly (number | null | undefined)[], beat: MarkerBeat): boolean {
  const uid = beat.cardUid;
  if (uid) return item.cardUid === uid || item.endCardUid === uid || (item.stageCardUids ?? []).includes(uid);
  if (typeof item.stackIdx === "number") return false;
  return slots.includes(beat.slotIdx);
}

const notDropped = (item: { status?: string }) => item.status !== "dropped";

export function markerSqsFor(questions: readonly StoryQuestion[], beat: MarkerBeat): MarkerItem[] {
  return questions
    .filter((q) => notDropped(q) && anchoredAt(q, [q.raisedAt, q.answeredAt, ...(q.stages ?? [])], beat))
    .map((q) => ({ id: q.id, label: cutLabel(q.text ?? ""), color: arcTypeColor("sq", q.type), subtype: q.type }));
}

export function markerPlantsFor(plants: readonly PlantPayoff[], beat: MarkerBeat): MarkerItem[] {
  return plants
    .filter((p) => notDropped(p) && anchoredAt(p, [p.plantedAt, p.payoffAt, ...(p.appearances ?? [])], beat))
    .map((p) => ({ id: p.id, label: cutLabel(p.name ?? ""), color: arcTypeColor("pp", p.type), subtype: p.type }));
}

/** One item per named character: "char-" and the name lower-cased, runs of whitespace as "-". */
export function motivationItems(chars: readonly string[]): MarkerItem[] {
  return chars
    .filter((name) => name.trim() !== "")
    .map((name) => ({ id: `char-${name.toLowerCase().replace(/\s+/g, "-")}`, label: name, color: "#3b82f6", subtype: "character" }));
}
