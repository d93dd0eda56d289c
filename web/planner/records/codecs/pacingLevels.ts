// The Speed, Demand and Tension levels (0 to 3) drawn as dots on every card,
// read from a card's wave values and written back by the level editors.

import type { CognitiveLoad, PacingDelta, TechniqueCard } from "../cardRecord";

export type Level = 0 | 1 | 2 | 3;

export const levelDotColors = {
  speed: "#0ea5e9",
  demand: "#f59e0b",
  tension: "#ef4444",
} as const;

const speedValues: readonly (PacingDelta | null)[] = [null, "Deceleration", "Static", "Acceleration"];
const demandValues: readonly (CognitiveLoad | null)[] = [null, "Low", "Medium", "High"];
const tensionValues: readonly (number | null)[] = [null, 2, 3, 5];

function levelOf<T>(values: readonly (T | null)[], value: T | null): Level {
  const level = value === null ? 0 : values.indexOf(value);
  return (level > 0 ? level : 0) as Level;
}

export function speedLevel(card: Pick<TechniqueCard, "pacingDelta">): Level {
  return levelOf(speedValues, card.pacingDelta);
}

export function demandLevel(card: Pick<TechniqueCard, "cognitiveLoad">): Level {
  return levelOf(demandValues, card.cognitiveLoad);
}

export function tensionLevel(card: Pick<TechniqueCard, "powerSuspense">): Level {
  const value = card.powerSuspense;
  if (typeof value !== "number" || !(value >= 1)) return 0;
  if (value < 3) return 1;
  return value < 4 ? 2 : 3;
}

export const pacingDeltaForLevel = (level: Level): PacingDelta | null => speedValues[level];
export const cognitiveLoadForLevel = (level: Level): CognitiveLoad | null => demandValues[level];
export const powerSuspenseForLevel = (level: Level): number | null => tensionValues[level];

