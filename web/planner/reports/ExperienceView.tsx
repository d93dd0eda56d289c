// Reader Experience: four per-scene tracks on one scene axis, with the act
// labels under them, and the reading of their runs and peaks.

import { useLayoutEffect, useMemo, useRef, useState, type ReactNode, type RefObject } from "react";
import { senseKinds } from "../records/palettes";
import { experienceInsights, lastPeak, rowSenseTotal, sceneSignals } from "./experience";
import { plural } from "./insights";
import { perModel, type ReportModel, type SenseCounts } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { useSenses } from "./senses/useSenses";
import { useVisibleColumns, type ColumnRange } from "./visibleColumns";
import { EmptyText, Insights, Panel, SectionHeader } from "./widgets";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

/** A scene's column: 48 px, narrowed to as little as `narrowest` so that a short book fits its panel whole. */
const step = 48;
const narrowest = 30;
const loadNames = ["none", "low", "medium", "high"];

const signalsOf = perModel((model) => sceneSignals(model));
const peakOf = perModel(lastPeak);
const mostWordsOf = new WeakMap<SenseCounts, number>();
/** The largest count of one sense in one scene, worked out once per count of the book. */
function mostSenseWords(senses: SenseCounts): number {
  if (!mostWordsOf.has(senses)) mostWordsOf.set(senses, senseKinds.reduce((most, { key }) => largest(senses[key], most), 1));
  return mostWordsOf.get(senses)!;
}
const presentSignals = perModel((model) => {
  const signals = signalsOf(model);
  return { load: signals.some((s) => s.load > 0), pacing: signals.some((s) => s.pacing !== null) };
});

/** The positions of the rows in view, in order. */
const rowsIn = ({ first, end }: ColumnRange) => Array.from({ length: end - first }, (_, j) => first + j);

/**
 * The column pitch for `count` scenes in the scroller's width: the whole
 * book in view when its columns can narrow that far, else the full pitch
 * and the chart scrolls.
 */
function useFittedPitch(scroller: RefObject<HTMLElement | null>, count: number): number {
  // The pitch, not the width, is the state: a long book keeps the full
  // pitch at any width, and its chart is not drawn again for a measure.
  const [pitch, setPitch] = useState(step);
  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const measure = () => setPitch(fittedPitch(element.clientWidth, count));
    measure();
    const resized = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    resized?.observe(element);
    return () => resized?.disconnect();
  }, [scroller, count]);
  return pitch;
}

function fittedPitch(width: number, count: number): number {
  if (width === 0 || count === 0) return step;
  const fitted = Math.floor((width - 32) / count);
  return fitted >= step ? step : fitted >= narrowest ? fitted : step;
}

function Track({
  caption,
  note,
  height,
  width,
  model,
  shown,
  counting = false,
  pitch,
  why,
  children,
}: {
  caption: string;
  note: string;
  height: number;
  width: number;
  model: ReportModel;
  shown: readonly number[];
  /** Drawn without its marks until they are counted. */
  counting?: boolean;
  pitch: number;
  /** What the board lacks, when the track has nothing to draw. */
  why?: string;
  children: ReactNode;
}) {
  return (
    <div className="rh-track" data-track={caption} aria-busy={counting || undefined}>
      <div className="rh-track-caption">
        <b>{caption}</b> <span className="rh-note">{note}</span>
        {why && <span className="rh-track-why"> · {why}</span>}
      </div>
      <svg width={width} height={height} className="rh-chart-strip">
        {shown.map((k) =>
          k > 0 && model.rows[k].act !== model.rows[k - 1].act ? <line key={k} x1={16 + pitch * k} x2={16 + pitch * k} y1={0} y2={height} className="rh-act-sep" /> : null,
        )}
        {children}
      </svg>
    </div>
  );
}

function ActLabels({ model, width, center }: { model: ReportModel; width: number; center: (k: number) => number }) {
  const acts = model.acts.filter((act) => act.rows.length > 0);
  const longest = largest(acts.map((act) => act.label.length), 0);
  const turned = model.acts.length > 6 || longest > 10;
  // Turned labels stand as tall as the longest is long in the font it is
  // drawn in, measured once drawn; seven pixels a letter until then.
  const strip = useRef<SVGSVGElement>(null);
  const [drawnLength, setDrawnLength] = useState<number | null>(null);
  const labels = acts.map((act) => act.label).join("\n");
  useLayoutEffect(() => {
    const texts = [...(strip.current?.querySelectorAll("text") ?? [])];
    if (!turned || texts.length === 0 || typeof texts[0].getComputedTextLength !== "function") return;
    setDrawnLength(largest(texts.map((text) => text.getComputedTextLength()), 0));
  }, [turned, labels]);
  const height = turned ? Math.min(300, drawnLength === null ? 26 + 7 * longest : Math.ceil(drawnLength) + 18) : 22;
  return (
    <svg ref={strip} width={width} height={height} className="rh-chart-strip" data-act-labels={turned ? "turned" : "flat"}>
      {acts.map((act) => {
        const first = model.rows.indexOf(act.rows[0]);
        const x = (center(first) + center(first + act.rows.length - 1)) / 2;
        return (
          <text
            key={act.act}
            x={x}
            y={turned ? 8 : 15}
            textAnchor={turned ? "start" : "middle"}
            transform={turned ? `rotate(90 ${x} 8)` : undefined}
            className="rh-axis-label"
          >
            {act.label}
            <title>{act.label}</title>
          </text>
        );
      })}
    </svg>
  );
}

export function ExperienceView({ model, openScene }: ReportViewProps) {
  const signals = signalsOf(model);
  const n = model.rows.length;
  const scroller = useRef<HTMLDivElement>(null);
  const pitch = useFittedPitch(scroller, n);
  const scale = pitch / step;
  const center = (k: number) => 16 + (k + 0.5) * pitch;
  const width = 32 + pitch * n;
  const peak = peakOf(model);
  const y = (v: number) => 12 + ((100 - v) / 100) * 126;
  const curve = useMemo(
    () => model.rows.flatMap((row, k) => (row.intensity === null ? [] : [`${16 + (k + 0.5) * pitch},${12 + ((100 - row.intensity) / 100) * 126}`])),
    [model, pitch],
  );
  const { load: hasLoad, pacing: hasPacing } = presentSignals(model);
  const senses = useSenses(model);
  const mostWords = senses ? mostSenseWords(senses) : 1;
  const click = (k: number) => () => openScene(k);
  const insights = useMemo(() => experienceInsights(model, signals), [model, signals, senses]);
  // A long book is thousands of columns wide: only those in view are drawn.
  const shown = rowsIn(useVisibleColumns(scroller, n, () => ({ offset: 16, pitch })));
  const none = (what: string) => `no scene's card gives a ${what}: place technique cards on your scenes`;
  const track = { width, model, shown, pitch };
  return (
    <>
      <SectionHeader
        title="Reader Experience"
        subtitle="What each scene does to the reader, read down one shared axis: dramatic intensity, cognitive load, pacing motion, and sensory texture. Where the tracks agree, you have a signal."
      />
      <Panel title="Scene signals" note="aligned by scene · click a scene to open it" dark>
        {n === 0 ? (
          <EmptyText>No scenes yet.</EmptyText>
        ) : (
          <div className="rh-hscroll" ref={scroller}>
            <Track caption="Dramatic intensity" note={model.hasCurve ? "0–100 · guide curve" : "no curve set"} why={model.hasCurve ? undefined : "shape the pacing guide curve on the board"} height={150} {...track}>
              {[0, 50, 100].map((v) => (
                <line key={v} x1={16} x2={width - 16} y1={y(v)} y2={y(v)} className="rh-guide" />
              ))}
              {curve.length > 1 && <polyline points={curve.join(" ")} className="rh-line" fill="none" />}
              {shown.map((k) => {
                const row = model.rows[k];
                return row.intensity === null ? null : (
                  <circle key={k} cx={center(k)} cy={y(row.intensity)} r={k === peak ? 7 : 4} className={k === peak ? "rh-point rh-point-peak" : "rh-point"} data-scene={k} onClick={click(k)}>
                    <title>{`${row.title} · ${row.intensity}`}</title>
                  </circle>
                );
              })}
            </Track>
            <Track caption="Cognitive load" note={hasLoad ? "reader effort per scene" : "no technique load data"} why={hasLoad ? undefined : none("cognitive load")} height={70} {...track}>
              {shown.map((k) => {
                const s = signals[k];
                return (
                  <rect key={k} x={center(k) - 12 * scale} y={64 - (s.load / 3) * 56} width={24 * scale} height={(s.load / 3) * 56} className={s.load === 3 ? "rh-load rh-load-high" : "rh-load"} data-scene={k} onClick={click(k)}>
                    <title>{`${model.rows[k].title} · load ${loadNames[s.load]}`}</title>
                  </rect>
                );
              })}
            </Track>
            <Track caption="Pacing motion" note={hasPacing ? "▲ accelerate · – hold · ▼ decelerate" : "no pacing data"} why={hasPacing ? undefined : none("pacing motion")} height={46} {...track}>
              {shown.map((k) => {
                const s = signals[k];
                const x = center(k);
                const tip = s.pacing === "Acceleration" ? " · accelerate" : s.pacing === "Deceleration" ? " · decelerate" : s.pacing === "Static" ? " · hold" : "";
                const mark =
                  s.pacing === "Acceleration" ? (
                    <path d={`M${x - 8},30 L${x},14 L${x + 8},30 Z`} className="rh-pace-up" />
                  ) : s.pacing === "Deceleration" ? (
                    <path d={`M${x - 8},16 L${x},32 L${x + 8},16 Z`} className="rh-pace-down" />
                  ) : s.pacing === "Static" ? (
                    <line x1={x - 9} x2={x + 9} y1={23} y2={23} className="rh-pace-hold" />
                  ) : (
                    <circle cx={x} cy={23} r={2} className="rh-pace-none" />
                  );
                return (
                  <g key={k} data-scene={k} onClick={click(k)}>
                    <rect x={x - 12 * scale} y={4} width={24 * scale} height={38} fill="transparent" />
                    {mark}
                    <title>{`${model.rows[k].title}${tip}`}</title>
                  </g>
                );
              })}
            </Track>
            <Track
              caption="Sensory texture"
              note={model.hasSenses === false ? "no sensory detail yet" : "words per sense, per scene"}
              why={model.hasSenses === false ? `none of the ${counted(n, "scene")} has a sensory word in its prose` : undefined}
              height={104}
              {...track}
              counting={!senses}
            >
              {senses && shown.map((k) => {
                const row = model.rows[k];
                const total = rowSenseTotal(senses, k);
                return (
                  <g key={k} data-scene={k} onClick={click(k)}>
                    {senseKinds.map((sense, s) => {
                      const words = senses[sense.key][k];
                      const h = words > 0 ? Math.max(2.5, (words / mostWords) * 82) : 2;
                      return (
                        <rect key={sense.key} x={center(k) + (-19 + 7.9 * s) * scale} y={96 - h} width={5 * scale} height={h} fill={sense.color}>
                          <title>{`${row.title} · ${sense.label}: ${words} ${plural(words, "word")}${total > 0 ? ` (${total} sensory total)` : ""}`}</title>
                        </rect>
                      );
                    })}
                  </g>
                );
              })}
            </Track>
            <ActLabels model={model} width={width} center={center} />
            <div className="rh-legend">
              <span className="rh-legend-item rh-legend-line"> Intensity</span>
              <span className="rh-legend-item rh-legend-load"> High load</span>
              <span className="rh-legend-item rh-legend-up"> Accelerate</span>
              {senseKinds.map((sense) => (
                <span key={sense.key} className="rh-legend-item">
                  <i style={{ background: sense.color }} /> {sense.label}
                </span>
              ))}
            </div>
          </div>
        )}
      </Panel>
      <Panel title="Reading">
        <Insights lines={insights} />
      </Panel>
    </>
  );
}
