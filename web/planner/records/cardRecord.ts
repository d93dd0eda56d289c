// The card record the board shows, and how the service's technique and
// psychology records become one.

import { cardHexColor } from "./cardColor";
import { psychCardBoardId } from "./cardIdentity";

export type PacingDelta = "Acceleration" | "Static" | "Deceleration";
export type CognitiveLoad = "High" | "Medium" | "Low";

export interface TechniqueCard {
  id: number;
  name: string;
  techniqueNumber: string;
  categoryName: string;
  lensColor: string | null;
  pacingDelta: PacingDelta | null;
  cognitiveLoad: CognitiveLoad | null;
  powerSuspense: number | null;
  definition: string;
  /** Per-run identity of a placed card; never stored. */
  uid?: string;
}

/** The fields of the service's `Technique` that the board reads. */
export interface TechniqueSource {
  id: number;
  name: string;
  techniqueNumber?: string | null;
  categoryName?: string | null;
  lensColor?: string | null;
  pacingDelta?: string | null;
  cognitiveLoad?: string | null;
  powerSuspense?: number | null;
  definition?: string | null;
}

/** The fields of the service's `PsychCard` that the board reads. */
export interface PsychCardSource {
  id: number;
  title: string;
  cardNum?: string | null;
  lensName?: string | null;
  lensColor?: string | null;
  definition?: string | null;
  powerLogic?: number | null;
  powerEmpathy?: number | null;
  powerSuspense?: number | null;
}

const pacingDeltas: readonly PacingDelta[] = ["Acceleration", "Static", "Deceleration"];
const cognitiveLoads: readonly CognitiveLoad[] = ["High", "Medium", "Low"];

// Service records are outside input: every field is checked for its type,
// and text stays text (the cards render it as text, never as markup).
function text(value: unknown): string {
  if (typeof value === "string") return value;
  return typeof value === "number" && Number.isFinite(value) ? String(value) : "";
}

function finiteOrNull(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

function oneOf<T extends string>(allowed: readonly T[], value: unknown): T | null {
  return allowed.includes(value as T) ? (value as T) : null;
}

export function normaliseCard(technique: TechniqueSource): TechniqueCard {
  return {
    id: technique.id,
    name: text(technique.name),
    techniqueNumber: text(technique.techniqueNumber),
    categoryName: text(technique.categoryName),
    lensColor: cardHexColor(technique.lensColor),
    pacingDelta: oneOf(pacingDeltas, technique.pacingDelta),
    cognitiveLoad: oneOf(cognitiveLoads, technique.cognitiveLoad),
    powerSuspense: finiteOrNull(technique.powerSuspense),
    definition: text(technique.definition),
  };
}

/** A psychology power (1 to 9) in thirds: 1 to 3, 4 to 6, 7 and above; 0 or missing is none. */
function powerThird<T>(power: unknown, low: T, middle: T, high: T): T | null {
  const value = finiteOrNull(power);
  if (value === null || value <= 0) return null;
  if (value <= 3) return low;
  return value <= 6 ? middle : high;
}

export function psychCardToCard(card: PsychCardSource): TechniqueCard {
  return {
    id: psychCardBoardId(card.id),
    name: text(card.title),
    techniqueNumber: text(card.cardNum),
    categoryName: text(card.lensName),
    lensColor: cardHexColor(card.lensColor),
    pacingDelta: powerThird<PacingDelta>(card.powerLogic, "Deceleration", "Static", "Acceleration"),
    cognitiveLoad: powerThird<CognitiveLoad>(card.powerEmpathy, "Low", "Medium", "High"),
    powerSuspense: finiteOrNull(card.powerSuspense),
    definition: text(card.definition),
  };
}
