// The detail of a selected technique, as "/api/techniques/<id>" answers it,
// and the chips the detail panel shows for its pacing and load.

import { isRecord, textOf } from "../serviceJson";

export interface TechniqueDetail {
  id: number;
  name: string;
  techniqueNumber: string;
  categoryName: string;
  storyStage: string;
  lensColor: string;
  definition: string;
  powerSuspense: number | null;
  powerEmpathy: number | null;
  powerLogic: number | null;
  pacingDelta: string;
  cognitiveLoad: string;
  relatedTechniques: { id: number; name: string; techniqueNumber: string }[];
}

const power = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : null);

export function techniqueDetailOf(body: unknown): TechniqueDetail | null {
  const d = isRecord(body) && isRecord(body.data) ? body.data : null;
  if (d === null || typeof d.id !== "number") return null;
  const related = (Array.isArray(d.relatedTechniques) ? d.relatedTechniques : [])
    .filter((r): r is Record<string, unknown> => isRecord(r) && typeof r.id === "number")
    .slice(0, 20)
    .map((r) => ({ id: r.id as number, name: textOf(r.name), techniqueNumber: textOf(r.techniqueNumber) }));
  return {
    id: d.id,
    name: textOf(d.name),
    techniqueNumber: textOf(d.techniqueNumber),
    categoryName: textOf(d.categoryName),
    storyStage: textOf(d.storyStage),
    lensColor: textOf(d.lensColor),
    definition: textOf(d.definition),
    powerSuspense: power(d.powerSuspense),
    powerEmpathy: power(d.powerEmpathy),
    powerLogic: power(d.powerLogic),
    pacingDelta: textOf(d.pacingDelta),
    cognitiveLoad: textOf(d.cognitiveLoad),
    relatedTechniques: related,
  };
}

export const pacingChips: Readonly<Record<string, { label: string; color: string }>> = {
  Acceleration: { label: "▲ Acceleration", color: "#16a34a" },
  Deceleration: { label: "▼ Deceleration", color: "#0ea5e9" },
  Static: { label: "— Static", color: "#d97706" },
};

export const loadColors: Readonly<Record<string, string>> = { Low: "#16a34a", Medium: "#d97706", High: "#ef4444" };
