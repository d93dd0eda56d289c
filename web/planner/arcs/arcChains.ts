// What the chain views draw: an item's steps as a chain of slots, the strip's
// geometry along the board's guide wave, the role colours and labels, and
// the three gauges of a step's card.

import { demandLevel, speedLevel, tensionLevel, type Level } from "../records/codecs/pacingLevels";
import type { TechniqueCard } from "../records/cardRecord";
import { readAnchors } from "../records/arcAnchors";
import { arcTypeColor, type ArcItem, type ArcKind, type StoryQuestion } from "../records/arcRecords";
import { counted } from "../text/counted";

export type ChainRole = "start" | "middle" | "end";

export interface ChainStep {
  role: ChainRole;
  slot: number;
}

/**
 * The chain of an item, by slot only (a step in a stack stands at its slot).
 * A question keeps raised, developments and answered in that order whatever
 * the slots; plants and knowledge are put in slot order, one step a slot.
 */
export function chainSteps(kind: ArcKind, item: ArcItem): ChainStep[] {
  const { start, steps, end } = readAnchors(kind, item);
  const middle = steps.filter((slot) => slot !== start && slot !== end);
  if (kind === "sq") {
    return [
      ...(start !== null ? [{ role: "start" as const, slot: start }] : []),
      ...[...middle].sort((a, b) => a - b).map((slot) => ({ role: "middle" as const, slot })),
      ...(end !== null ? [{ role: "end" as const, slot: end }] : []),
    ];
  }
  const all: ChainStep[] = [
    ...(start !== null ? [{ role: "start" as const, slot: start }] : []),
    ...middle.map((slot) => ({ role: "middle" as const, slot })),
    ...(end !== null ? [{ role: "end" as const, slot: end }] : []),
  ];
  const seen = new Set<number>();
  return all
    .sort((a, b) => a.slot - b.slot)
    .filter((step) => {
      if (seen.has(step.slot)) return false;
      seen.add(step.slot);
      return true;
    });
}

export const stepPitch = 212;
export const cardWidth = 200;
export const stripHeight = 56;

export const stripWidth = (steps: number) => Math.max(stepPitch * steps - 12, 400);
export const stepX = (i: number) => stepPitch * i + 100;

/** The guide value 0 is the top of the board's wave, 1 its bottom; no value sits at mid height. */
export function stepY(value: number | null | undefined): number {
  return typeof value === "number" && Number.isFinite(value) ? 5 + 46 * value : stripHeight / 2;
}

export interface Point {
  x: number;
  y: number;
}

/** The joining curve: one cubic segment a step, its control points at a third and two thirds of the way, each at its own end's height. */
export function chainCurve(points: readonly Point[]): string {
  if (points.length < 2) return "";
  let path = `M ${points[0].x} ${points[0].y}`;
  for (let i = 1; i < points.length; i++) {
    const [a, b] = [points[i - 1], points[i]];
    const dx = b.x - a.x;
    path += ` C ${a.x + dx / 3} ${a.y} ${a.x + (2 * dx) / 3} ${b.y} ${b.x} ${b.y}`;
  }
  return path;
}

const roleWords: Readonly<Record<ArcKind, Record<ChainRole, string>>> = {
  sq: { start: "RAISED", middle: "DEVELOPS", end: "ANSWERED" },
  pp: { start: "PLANTED", middle: "APPEARS", end: "PAID OFF" },
  kn: { start: "INTRODUCED", middle: "ACTIVE", end: "RESOLVED" },
};

export interface RoleLook {
  label: string;
  color: string;
  /** Dark text on the light middle colours of plants and knowledge. */
  darkText: boolean;
}

export function roleLook(kind: ArcKind, type: string, role: ChainRole): RoleLook {
  const label = roleWords[kind][role];
  if (role === "end") return { label, color: "#22c55e", darkText: false };
  if (role === "start") return { label, color: kind === "sq" ? "#f59e0b" : arcTypeColor(kind, type), darkText: false };
  if (kind === "sq") return { label, color: arcTypeColor(kind, type), darkText: false };
  return { label, color: kind === "pp" ? "rgba(255,255,255,0.5)" : "rgba(200,200,200,0.6)", darkText: true };
}

export interface Gauges {
  pace: Level;
  load: Level;
  power: Level;
}

export function cardGauges(card: Pick<TechniqueCard, "pacingDelta" | "cognitiveLoad" | "powerSuspense">): Gauges {
  return { pace: speedLevel(card), load: demandLevel(card), power: tensionLevel(card) };
}

export const gaugeColors = { pace: "#0ea5e9", load: "#f59e0b", power: "#ef4444" } as const;

export interface StatusPill {
  text: string;
  color: string;
}

export function statusPill(kind: ArcKind, status: string): StatusPill {
  if (status === "answered" || status === "paid-off" || status === "resolved") {
    return { text: status === "answered" ? "✓ Answered" : status === "paid-off" ? "✓ Paid Off" : "✓ Resolved", color: "#22c55e" };
  }
  if (status === "dropped") return { text: "– Dropped", color: "#94a3b8" };
  return { text: "◌ Open", color: kind === "kn" ? "#a78bfa" : "#f59e0b" };
}

export const emptyChainTexts: Readonly<Record<ArcKind, string>> = {
  sq: "No scenes associated yet. Link this question in the Story Questions panel.",
  pp: "No scenes associated yet. Link this item in the Plant & Payoff panel.",
  kn: "No scenes associated yet. Link this item in the Knowledge panel.",
};

export const sceneCountText = (n: number) => `${counted(n, "scene")} in chain`;

export const itemText = (kind: ArcKind, item: ArcItem) =>
  (kind === "sq" ? (item as StoryQuestion).text : (item as { name: string }).name) ?? "";
