// The three meters of a palette tile, each a level from 0 (hidden) to 3.

import { demandLevel, speedLevel, tensionLevel, type Level } from "../records/codecs/pacingLevels";
import type { PsychCardSource, TechniqueCard } from "../records/cardRecord";

export interface Meter {
  label: string;
  color: string;
  level: Level;
}

export function techniqueMeters(card: Pick<TechniqueCard, "pacingDelta" | "cognitiveLoad" | "powerSuspense">): Meter[] {
  return [
    { label: "Speed", color: "#0ea5e9", level: speedLevel(card) },
    { label: "Weight", color: "#f59e0b", level: demandLevel(card) },
    { label: "Tension", color: "#ef4444", level: tensionLevel(card) },
  ];
}

/** A psychology power on its 1 to 9 scale: up to 3, up to 6, above. */
function psychPowerLevel(power: number | null | undefined): Level {
  if (typeof power !== "number" || !(power > 0)) return 0;
  return power <= 3 ? 1 : power <= 6 ? 2 : 3;
}

export function psychMeters(card: Pick<PsychCardSource, "powerSuspense" | "powerEmpathy" | "powerLogic">): Meter[] {
  return [
    { label: "Tension", color: "#ef4444", level: psychPowerLevel(card.powerSuspense) },
    { label: "Empathy", color: "#f59e0b", level: psychPowerLevel(card.powerEmpathy) },
    { label: "Logic", color: "#0ea5e9", level: psychPowerLevel(card.powerLogic) },
  ];
}
