// Writing stages and the writing/research mode of a card, as stored in the
// board's `statuses`/`stackStatuses` and `slotModes`/`stackModes` arrays.

export interface StageStyle {
  label: string;
  short: string;
  glyph: string;
  color: string;
  textColor: string;
}

export interface WritingStage extends StageStyle {
  key: string;
}

export const writingStages: readonly WritingStage[] = [
  { key: "wip", label: "WIP", short: "WIP", glyph: "●", color: "#94a3b8", textColor: "#64748b" },
  { key: "draft1", label: "Draft 1", short: "D1", glyph: "◌", color: "#fbbf24", textColor: "#b45309" },
  { key: "draft2", label: "Draft 2", short: "D2", glyph: "◌", color: "#f59e0b", textColor: "#a16207" },
  { key: "draft3", label: "Draft 3", short: "D3", glyph: "◌", color: "#d97706", textColor: "#92400e" },
  { key: "done", label: "Done", short: "Done", glyph: "✓", color: "#22c55e", textColor: "#16a34a" },
];

const stageByKey: ReadonlyMap<string, WritingStage> = new Map(writingStages.map((s) => [s.key, s]));

/** Keys written by older boards and the stage each now reads as. */
const legacyStageMap: Readonly<Record<string, string>> = {
  progress: "wip",
  draft: "draft1",
  revising: "draft2",
};

/** The current key for a stored stage; unknown keys pass through unchanged. */
export function mapLegacyStage(stage: string | null | undefined): string | null {
  if (typeof stage !== "string" || stage === "") return null;
  return Object.hasOwn(legacyStageMap, stage) ? legacyStageMap[stage] : stage;
}

export type CardMode = "writing" | "research";

/** Any stored value other than "research" reads as writing. */
export function readCardMode(mode: unknown): CardMode {
  return mode === "research" ? "research" : "writing";
}

/** Shown in place of the stage on a research card. */
export const researchStage: StageStyle = {
  label: "Research",
  short: "Res",
  glyph: "⌕",
  color: "#b61010",
  textColor: "#b61010",
};

/** What a card shows as its stage: research wins over any stored stage. */
export function shownStage(stage: string | null | undefined, mode: unknown): StageStyle | null {
  if (readCardMode(mode) === "research") return researchStage;
  const key = mapLegacyStage(stage);
  return key === null ? null : (stageByKey.get(key) ?? null);
}

/** A research card keeps no stage, so switching to research clears it. */
export function stageForMode(mode: CardMode, stage: string | null): string | null {
  return mode === "research" ? null : stage;
}
