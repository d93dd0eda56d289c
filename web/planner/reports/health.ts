// Story Health: one readiness score from four weighted factors, its band and
// the short list of things to look at.

import { insight, plural, type Insight } from "./insights";
import { perModel, type ReportModel } from "./reportModel";
import { isDrafted, type ActSummary, type SceneRow } from "./sceneRows";
import { isDangling } from "./threads";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

interface HealthFactor {
  label: string;
  value: number;
  note: string;
  weight: number;
  on: boolean;
}

export interface Health {
  factors: HealthFactor[];
  score: number;
  band: string;
}

/** The rows that hold the highest intensity, in order. */
function peakRows(rows: readonly SceneRow[]): SceneRow[] {
  const values = rows.map((row) => row.intensity).filter((v): v is number => v !== null);
  if (values.length === 0) return [];
  const top = largest(values);
  return rows.filter((row) => row.intensity === top);
}

/** The peak lies in the last act or the one before it. */
function peakIsLate(peaks: readonly SceneRow[], acts: readonly ActSummary[]): boolean {
  return peaks.some((row) => row.act >= acts.length - 1);
}

const filledPurpose = (row: SceneRow) => !!(row.purpose.goal && row.purpose.conflict && row.purpose.outcome);

export function healthBand(score: number): string {
  if (score >= 85) return "Submission ready";
  if (score >= 65) return "Developing draft";
  if (score >= 40) return "Early draft";
  return "Outline stage";
}

/** Shown in the header of every report and in Story Health itself. */
export const storyHealth = perModel((model: ReportModel): Health => {
  const { rows, drafted, threads, acts, hasCurve } = model;
  const n = rows.length;
  const purposed = rows.filter(filledPurpose).length;
  const paid = threads.filter((t) => t.status === "paid").length;
  const percent = (part: number, whole: number) => (whole > 0 ? Math.round((part / whole) * 100) : 0);
  const factors: HealthFactor[] = [
    { label: "Draft complete", value: percent(drafted, n), note: `${drafted} / ${counted(n, "scene")}`, weight: 0.32, on: n > 0 },
    { label: "Scene purpose filled", value: percent(purposed, n), note: `${purposed} / ${n}`, weight: 0.24, on: n > 0 },
    {
      label: "Threads resolved",
      value: percent(paid, threads.length),
      note: `${paid} / ${threads.length}`,
      weight: 0.26,
      on: threads.length > 0,
    },
    {
      label: "Pacing shape",
      value: peakIsLate(peakRows(rows), acts) ? 85 : 55,
      note: hasCurve ? "climax placement" : "no curve set",
      weight: 0.18,
      on: hasCurve,
    },
  ];
  const on = factors.filter((f) => f.on);
  const weights = on.reduce((sum, f) => sum + f.weight, 0) || 1;
  const score = Math.round(on.reduce((sum, f) => sum + f.value * f.weight, 0) / weights);
  return { factors, score, band: healthBand(score) };
});

export function healthInsights(model: ReportModel): Insight[] {
  const { rows, drafted, threads, acts, hasCurve } = model;
  const lines: Insight[] = [];
  if (hasCurve) {
    const peaks = peakRows(rows);
    const late = peakIsLate(peaks, acts);
    const first = peaks[0];
    lines.push(
      insight(
        late ? "good" : "warn",
        late ? "Climax lands late." : "Your peak isn't near the end.",
        ` The highest-intensity scene${peaks.length > 1 ? "s are" : " is"} “${first.title}” (${first.intensity}/100)` +
          (late ? "." : " — worth checking the build to the finish."),
      ),
    );
  }
  const dangling = threads.filter(isDangling);
  if (dangling.length > 0) {
    const names = dangling.slice(0, 2).map((t) => t.name).join(", ");
    lines.push(
      insight(
        "crit",
        `${dangling.length} dangling ${plural(dangling.length, "thread")}.`,
        ` ${names}${dangling.length > 2 ? " and more" : ""} never resolve.`,
      ),
    );
  }
  if (drafted < rows.length) {
    const empty = acts.filter((act) => !act.rows.some(isDrafted));
    lines.push(
      insight(
        "info",
        `${rows.length - drafted} of ${counted(rows.length, "scene")} still to write.`,
        ` ${empty.length > 0 ? empty.map((act) => act.label).join(", ") : "Spread across the book."}`,
      ),
    );
  }
  if (lines.length === 0) {
    lines.push(insight("good", "Nothing urgent.", " Threads resolve, scenes are drafted, and the shape holds."));
  }
  return lines;
}
