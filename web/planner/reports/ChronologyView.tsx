// Story Chronology: the scenes on the in-story calendar from their dates,
// with the span, the longest gap, the busiest day and whether reading order
// follows story order.

import { insight, type Insight } from "./insights";
import { chronology, formatCalendarDay } from "./manuscript";
import { perModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

const chronologyOf = perModel((model) => chronology(model.rows));

export function ChronologyView({ model, openScene }: ReportViewProps) {
  const header = (
    <SectionHeader
      title="Story Chronology"
      subtitle="Your scenes placed on the in-story calendar from their beat dates. Reveals time gaps, busy days, and whether reading order matches chronological order."
    />
  );
  const chrono = chronologyOf(model);
  if (!chrono) {
    return (
      <>
        {header}
        <EmptyText>Fewer than two scenes have a readable in-story date. Add dates to beats to build the timeline.</EmptyText>
      </>
    );
  }
  const title = (row: number) => model.rows[row].title;
  const { gap, span } = chrono;
  const readings: Insight[] = [
    chrono.linear
      ? insight("good", "Reading order matches story order.", " The story runs straight through — no flashbacks detected.")
      : insight("info", "Non-linear structure.", " Scenes are told out of chronological sequence — flashbacks or intercutting."),
    insight("info", `The clock spans ${counted(span, "day")}`, ` across ${counted(chrono.points.length, "dated scene")}.`),
  ];
  if (gap && gap.days > 1) {
    readings.push(
      insight("warn", `Largest jump: ${counted(gap.days, "day")}`, ` between “${title(gap.from)}” and “${title(gap.to)}”. Make sure the reader feels the elapsed time.`),
    );
  }
  const x = (offset: number) => 22 + (offset / Math.max(1, span)) * 956;
  const stacked = new Map<number, number>();
  const gapStart = gap ? chrono.points.find((point) => point.row === gap.from)!.offset : 0;
  return (
    <>
      {header}
      <Tiles
        tiles={[
          { label: "Story spans", value: span, unit: " days", sub: `${formatCalendarDay(chrono.first)} – ${formatCalendarDay(chrono.last)}` },
          { label: "Longest gap", value: gap?.days ?? 0, unit: " days", sub: gap ? `${title(gap.from)} → ${title(gap.to)}` : "—" },
          {
            label: "Reading order",
            value: chrono.linear ? "Linear" : "Non-linear",
            sub: chrono.linear ? "narrative = chronological" : "flashbacks / jumps present",
          },
          { label: "Busiest day", value: chrono.busiest.count, unit: " sc", sub: "on one story date" },
        ]}
      />
      <Panel title="In-story timeline" note="each mark is a scene">
        <svg className="rh-chart" viewBox="0 0 1000 190" role="img" aria-label="In-story timeline">
          {gap && gap.days > 0 && <rect className="rh-gap" x={x(gapStart)} y={20} width={x(gapStart + gap.days) - x(gapStart)} height={150} />}
          <line className="rh-axis" x1={22} x2={978} y1={170} y2={170} />
          {chrono.points.map((point) => {
            const level = stacked.get(point.offset) ?? 0;
            stacked.set(point.offset, level + 1);
            return (
              <circle
                key={point.row}
                className="rh-point"
                cx={x(point.offset)}
                cy={160 - level * 15}
                r={6}
                data-scene={point.row}
                data-offset={point.offset}
                onClick={() => openScene(point.row)}
              >
                <title>{`${title(point.row)} · ${point.date}`}</title>
              </circle>
            );
          })}
        </svg>
      </Panel>
      <Insights lines={readings} />
    </>
  );
}
