// Draft Progress: the word history as a burn-up against the target and the
// deadline, with the pace kept and the pace needed.

import { formatCount } from "../records/textFormat";
import { draftProgress } from "./manuscript";
import { useReportProject } from "./reportProject";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Panel, SectionHeader, Tiles } from "./widgets";

export function ProgressView(_props: ReportViewProps) {
  const project = useReportProject();
  const header = (
    <SectionHeader title="Draft Progress" subtitle="Words written over time against your target and deadline, with the pace you need to land it." />
  );
  const target = project?.board.targetWordCount ?? null;
  const progress = project ? draftProgress(project.board.wordHistory, target, project.board.targetDeadline) : null;
  if (!progress || !target) {
    return (
      <>
        {header}
        <EmptyText>
          {!target && "Set a target word count and deadline (in the writing goals) to track burn-up here. "}
          {!progress && "Draft progress builds up once there are at least two days of writing history."}
        </EmptyText>
      </>
    );
  }
  const { points, current, daysToDeadline, daysToFinish, margin } = progress;
  const first = points[0].day;
  const last = points[points.length - 1].day;
  const history = last - first;
  const g = daysToDeadline !== null ? Math.max(history + daysToDeadline + 2, 10) : history + 2;
  const x = (day: number) => 46 + ((day - first) / g) * 936;
  const y = (words: number) => 18 + (1 - words / target) * 268;
  const line = (pts: { day: number; words: number }[]) => pts.map((p) => `${x(p.day).toFixed(1)},${y(p.words).toFixed(1)}`).join(" ");
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Words written", value: formatCount(current), unit: `/${Math.round(target / 1000)}k`, sub: `${Math.round((current / target) * 100)}% of target` },
          { label: "7-day pace", value: formatCount(progress.pace), unit: "/day", sub: "words per day" },
          {
            label: "Projected finish",
            value: margin === null ? "—" : Math.abs(margin),
            unit: margin === null ? undefined : margin >= 0 ? " days early" : " days late",
            sub: "at current pace",
          },
          {
            label: "Pace floor",
            value: progress.floor === null ? "—" : formatCount(progress.floor),
            unit: progress.floor === null ? undefined : "/day",
            sub: "to hit the deadline",
          },
        ]}
      />
      <Panel title="Burn-up to target" note={`cumulative words · target ${formatCount(target)}`}>
        <svg className="rh-chart" viewBox="0 0 1000 320" role="img" aria-label="Burn-up to target">
          {[0, 0.25, 0.5, 0.75, 1].map((share) => (
            <g key={share}>
              <line className="rh-guide" x1={46} x2={982} y1={y(target * share)} y2={y(target * share)} />
              <text className="rh-axis-label" x={40} y={y(target * share) + 4} textAnchor="end">
                {formatCount(Math.round(target * share))}
              </text>
            </g>
          ))}
          {daysToDeadline !== null && <line className="rh-deadline" x1={x(last + daysToDeadline)} x2={x(last + daysToDeadline)} y1={18} y2={286} />}
          <polyline className="rh-line" fill="none" points={line(points)} data-written />
          {daysToFinish !== null && (
            <polyline className="rh-projected" fill="none" points={line([points[points.length - 1], { day: last + daysToFinish, words: target }])} />
          )}
          {daysToDeadline !== null && (
            <polyline className="rh-required" fill="none" points={line([points[points.length - 1], { day: last + daysToDeadline, words: target }])} />
          )}
        </svg>
        <div className="rh-legend">
          <span className="rh-legend-item"> Written</span>
          <span className="rh-legend-item"> Projected</span>
          <span className="rh-legend-item"> Required pace</span>
        </div>
      </Panel>
    </>
  );
}
