// The stack card's three dot columns: each click advances its value one step
// round a fixed cycle; a value outside the cycle steps to "none".

import type { TechniqueCard } from "../../records/cardRecord";
import { demandLevel, speedLevel, tensionLevel, type Level } from "../../records/codecs/pacingLevels";

export type CycleColumn = "speed" | "weight" | "tension";

type CycleField = "pacingDelta" | "cognitiveLoad" | "powerSuspense";

interface Cycle {
  label: string;
  field: CycleField;
  steps: readonly (string | number | null)[];
  level: (card: TechniqueCard) => Level;
}

export const cycleColumns: Readonly<Record<CycleColumn, Cycle>> = {
  speed: { label: "Speed", field: "pacingDelta", steps: [null, "Acceleration", "Static", "Deceleration"], level: speedLevel },
  weight: { label: "Weight", field: "cognitiveLoad", steps: [null, "High", "Medium", "Low"], level: demandLevel },
  tension: { label: "Tension", field: "powerSuspense", steps: [null, 2, 3, 5], level: tensionLevel },
};

/** The card with one column advanced a step. */
export function cycled(card: TechniqueCard, column: CycleColumn): TechniqueCard {
  const { field, steps } = cycleColumns[column];
  const at = steps.indexOf(card[field] ?? null);
  const next = at < 0 ? null : steps[(at + 1) % steps.length];
  return { ...card, [field]: next };
}
