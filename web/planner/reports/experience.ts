// Reader Experience: the four per-scene signals and what their runs and
// peaks say.

import { cardCache } from "../store/cardCache";
import type { CardId } from "../records/cardIdentity";
import { senseKinds } from "../records/palettes";
import { cognitiveLoadScore } from "../records/textFormat";
import { insight, plural, type Insight } from "./insights";
import type { ReportModel, SenseCounts } from "./reportModel";
import { longestRun } from "./sceneRows";
import { largest } from "../records/lists";

export interface SceneSignals {
  load: number;
  pacing: string | null;
}

export type CardLookup = (id: CardId) => { cognitiveLoad: string | null; pacingDelta: string | null } | undefined;

const cachedCard: CardLookup = (id) => cardCache.get(id);

export function sceneSignals(model: ReportModel, lookup: CardLookup = cachedCard): SceneSignals[] {
  return model.rows.map((row) => {
    const card = row.tech === null ? undefined : lookup(row.tech);
    return { load: cognitiveLoadScore(card?.cognitiveLoad), pacing: card?.pacingDelta ?? null };
  });
}

/** Sensory words of the row over all five senses. */
export const rowSenseTotal = (senses: SenseCounts, k: number): number => senseKinds.reduce((sum, { key }) => sum + senses[key][k], 0);

/** The position of the last row holding the highest intensity, -1 without a curve. */
export function lastPeak(model: ReportModel): number {
  let best = -1;
  model.rows.forEach((row, k) => {
    if (row.intensity !== null && (best === -1 || row.intensity >= (model.rows[best].intensity ?? 0))) best = k;
  });
  return best;
}

export function experienceInsights(model: ReportModel, signals: readonly SceneSignals[]): Insight[] {
  const { rows } = model;
  const lines: Insight[] = [];
  if (signals.some((s) => s.load > 0)) {
    const run = longestRun(signals, (s) => s.load === 3);
    lines.push(
      run.length >= 3
        ? insight(
            "warn",
            `${run.length} high-load scenes in a row`,
            ` (${rows[run.start].title} onward). Consecutive high-effort scenes are where readers tire — consider a breather.`,
          )
        : insight("good", "Cognitive load is well spaced.", " No run of three or more high-load scenes."),
    );
  }
  if (signals.some((s) => s.pacing !== null)) {
    const run = longestRun(signals, (s) => s.pacing === "Deceleration");
    if (run.length >= 3) {
      lines.push(insight("warn", `${run.length} decelerating scenes in a row`, ` from ${rows[run.start].title}. That is where a middle sags.`));
    }
  }
  const { senses } = model;
  if (senses && model.hasSenses) {
    const totals = senseKinds.map((sense) => ({ ...sense, words: senses[sense.key].reduce((a, b) => a + b, 0) }));
    const most = totals.filter((s) => s.words > 0).reduce((a, b) => (b.words > a.words ? b : a));
    const least = totals.reduce((a, b) => (b.words < a.words ? b : a));
    const dry = rows.filter((_, k) => rowSenseTotal(senses, k) === 0).length;
    lines.push(
      insight(
        "info",
        `${most.label} dominates the sensory texture;`,
        ` ${least.label.toLowerCase()} is your least-used sense. ` +
          (dry > 0 ? `${dry} ${plural(dry, "scene has", "scenes have")} no sensory detail at all.` : "Every scene engages at least one sense."),
      ),
    );
  }
  if (model.hasCurve) {
    const top = largest(rows.map((row) => row.intensity ?? -1));
    const first = rows.find((row) => row.intensity === top)!;
    lines.push(insight("good", `Intensity peaks at “${first.title}”`, ` (${top}/100).`));
  }
  // While the sensory words are being counted, they may yet apply.
  if (lines.length === 0 && senses) {
    lines.push(insight("info", "Add a guide curve, techniques, and sensory detail to your scenes to light up these tracks."));
  }
  return lines;
}
