// Reader Debt: how many open promises the reader carries at each scene.

import type { CSSProperties } from "react";
import { insight, plural, type Insight } from "./insights";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { readerDebt, type ReaderDebt } from "./threads";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

export function debtInsights(debt: ReaderDebt): Insight[] {
  const lines: Insight[] = [];
  if (debt.quiet.length >= 4) {
    lines.push(
      insight(
        "warn",
        `${counted(debt.quiet.length, "scene")} ${debt.quiet.length === 1 ? "passes" : "pass"} without a new promise`,
        ` (from scene ${debt.quiet.start + 1}). A long stretch with nothing new raised is where a middle starts to sag.`,
      ),
    );
  }
  if (debt.end > 0) {
    lines.push(
      insight(
        "crit",
        `${debt.end} promise${debt.end === 1 ? " remains" : "s remain"} open at the last scene.`,
        " These are threads the reader is still waiting on when the book ends.",
      ),
    );
  }
  if (debt.peak >= 6) {
    lines.push(
      insight(
        "info",
        `The reader carries ${debt.peak} open threads at the peak`,
        ` (scene ${debt.peakRow + 1}). Heavy but fine if they pay off soon after; worth watching if it climbs late.`,
      ),
    );
  }
  if (debt.end === 0 && debt.quiet.length < 4) {
    lines.push(insight("good", "Steady promise cadence and a clean close.", " New questions keep arriving and everything resolves by the end."));
  }
  return lines;
}

const debtOf = perModel((model) => readerDebt(model.threads, model.rowOfSlot, model.rows.length));

export function ReaderDebtView({ model, openScene }: ReportViewProps) {
  const n = model.rows.length;
  const debt = debtOf(model);
  const header = (
    <SectionHeader
      title="Reader Debt"
      subtitle="How many unresolved promises the reader is carrying at each scene: open plants and unanswered questions, as each is raised and paid off. The shape of the line is the shape of the reader's suspense."
    />
  );
  if (debt.items === 0) {
    return (
      <>
        {header}
        <EmptyText>No plants, pay-offs or story questions with a raised scene yet. Add them from the board and mark where each is planted and paid off.</EmptyText>
      </>
    );
  }
  const quiet = debt.quiet.length >= 4 ? debt.quiet : null;
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Peak debt", value: debt.peak, sub: debt.peakRow >= 0 ? `at scene ${debt.peakRow + 1}` : undefined },
          { label: "Unresolved at the end", value: debt.end, sub: debt.end === 0 ? "everything resolves" : "loops still open" },
          { label: "Promises tracked", value: debt.items, sub: "plants + questions" },
          { label: "Longest quiet run", value: debt.quiet.length, unit: ` ${plural(debt.quiet.length, "scene")}`, sub: debt.quiet.length >= 4 ? "no new promise raised" : "healthy cadence" },
        ]}
      />
      <Panel title="Open promises across the book" note="taller = the reader is holding more · click a scene" dark>
        <div className="rh-debt-bars">
          {debt.points.map((point, k) => {
            const quietRow = quiet !== null && k >= quiet.start && k < quiet.start + quiet.length;
            return (
              // One element a scene, its bar and its mark drawn by its style: a long book has thousands.
              <button
                type="button"
                key={k}
                className={`rh-debt-col${quietRow ? " rh-debt-quiet" : ""}${point.opened > 0 ? " rh-debt-opens" : ""}`}
                style={{ "--debt": `${Math.round((point.debt / debt.max) * 100)}%` } as CSSProperties}
                title={`Scene ${k + 1} · ${point.debt} open`}
                data-scene={k}
                onClick={() => openScene(k)}
              />
            );
          })}
        </div>
        <div className="rh-debt-axis">
          <span>Scene 1</span>
          <span>Scene {n}</span>
        </div>
      </Panel>
      <Panel title="Reading">
        <Insights lines={debtInsights(debt)} />
      </Panel>
    </>
  );
}
