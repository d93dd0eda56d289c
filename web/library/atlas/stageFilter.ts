// What a stage page lists: its techniques narrowed by category, tier and the
// chosen scene goals, and the lines that describe the result.

import type { Technique } from "../cards/cardRecords";
import { difficultyTiers } from "./atlasData";
import { counted } from "../../planner/text/counted";

export type Tier = (typeof difficultyTiers)[number] | "All";

export interface StageFilter {
  category: string | null;
  tier: Tier;
  /** The families of the chosen goals; empty when none are chosen or Scene Mode is off. */
  goalFamilies: ReadonlySet<string>;
}

export function filterStage(techniques: readonly Technique[], filter: StageFilter): Technique[] {
  return techniques.filter(
    (t) =>
      (filter.category === null || t.categoryName === filter.category) &&
      (filter.tier === "All" || t.difficultyTier === filter.tier) &&
      (filter.goalFamilies.size === 0 || filter.goalFamilies.has(t.lensName)),
  );
}

/** A tier's count: the answer's total, else the count among the loaded techniques. */
export function tierCount(tier: Tier, techniques: readonly Technique[], totals: Readonly<Record<string, number>>): number {
  const total = totals[tier];
  if (typeof total === "number") return total;
  return tier === "All" ? techniques.length : techniques.filter((t) => t.difficultyTier === tier).length;
}

export function countLine(count: number, filter: StageFilter): string {
  let line = counted(count, "technique");
  if (filter.category !== null) line += ` in ${filter.category}`;
  if (filter.tier !== "All") line += ` · ${filter.tier}`;
  if (filter.goalFamilies.size > 0) line += " · Scene Mode";
  return line;
}

/** The families in the answer's order, each with its techniques; empty families left out. */
export function byFamily(techniques: readonly Technique[], families: readonly string[]) {
  return families.map((family) => ({ family, techniques: techniques.filter((t) => t.lensName === family) })).filter((g) => g.techniques.length > 0);
}
