// Story Health: the readiness gauge and its factors, tiles, the pacing
// fingerprint, open loops, act balance and what to look at.

import { useState, type MouseEvent } from "react";
import { DanglingList } from "./DanglingList";
import { lastPeak } from "./experience";
import { healthInsights, storyHealth } from "./health";
import { perModel, type ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { isDrafted, roman } from "./sceneRows";
import { EmptyText, Insights, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

export function ScoreRing({ score, size }: { score: number; size: number }) {
  const r = size / 2 - size / 10;
  const around = 2 * Math.PI * r;
  return (
    <svg width={size} height={size} viewBox={`0 0 ${size} ${size}`} className="rh-ring" aria-hidden>
      <circle cx={size / 2} cy={size / 2} r={r} className="rh-ring-track" strokeWidth={size / 10} fill="none" />
      <circle
        cx={size / 2}
        cy={size / 2}
        r={r}
        className="rh-ring-value"
        strokeWidth={size / 10}
        fill="none"
        strokeDasharray={`${(around * score) / 100} ${around}`}
        transform={`rotate(-90 ${size / 2} ${size / 2})`}
      />
      <text x="50%" y="50%" dominantBaseline="central" textAnchor="middle" className="rh-ring-text" fontSize={size / 3.2}>
        {score}
      </text>
    </svg>
  );
}

const frame = { width: 1000, height: 200, left: 34, span: 950, top: 12, bottom: 32 };
const pointRadius = 4;
const peakRadius = 7;

interface ChartPoint {
  x: number;
  y: number;
  r: number;
}

/** Circles as one path: two arcs each, all turning the same way, so where they overlap they fill as one. */
const circlesPath = (points: readonly ChartPoint[]) => points.map(({ x, y, r }) => `M${x - r},${y}a${r},${r} 0 1,0 ${2 * r},0a${r},${r} 0 1,0 ${-2 * r},0`).join("");

/**
 * Points closer together than their size, as a long book's are, drawn as
 * one shape before the peak and one after it: thousands of separate circles
 * would each be styled, laid out and painted, most of them under their
 * neighbours. A press or a hover answers the point drawn last under the
 * pointer, as a stack of circles would.
 */
function CrowdedPoints({ points, peak, tipOf, openScene }: { points: readonly ChartPoint[]; peak: number; tipOf: (k: number) => string; openScene: (row: number) => void }) {
  const [tip, setTip] = useState("");
  const pointAt = (event: MouseEvent<SVGGElement>) => {
    const matrix = event.currentTarget.getScreenCTM?.()?.inverse();
    if (!matrix) return -1;
    const at = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix);
    for (let k = points.length - 1; k >= 0; k--) {
      const { x, y, r } = points[k];
      if ((at.x - x) ** 2 + (at.y - y) ** 2 <= r * r) return k;
    }
    return -1;
  };
  return (
    <g
      data-points="crowded"
      onClick={(event) => {
        const k = pointAt(event);
        if (k >= 0) openScene(k);
      }}
      onMouseMove={(event) => {
        const k = pointAt(event);
        setTip(k >= 0 ? tipOf(k) : "");
      }}
    >
      <title>{tip}</title>
      <path d={circlesPath(points.slice(0, Math.max(0, peak)))} className="rh-point" />
      {peak >= 0 && <circle cx={points[peak].x} cy={points[peak].y} r={peakRadius} className="rh-point rh-point-peak" data-scene={peak} />}
      <path d={circlesPath(points.slice(peak + 1))} className="rh-point" />
    </g>
  );
}

const peakOf = perModel(lastPeak);

function PacingFingerprint({ model, openScene }: { model: ReportModel; openScene: (row: number) => void }) {
  const n = model.rows.length;
  const x = (k: number) => (n <= 1 ? frame.left : frame.left + (frame.span * k) / (n - 1));
  const y = (v: number) => frame.top + ((100 - v) / 100) * (frame.height - frame.top - frame.bottom);
  const values = model.rows.map((row) => row.intensity ?? 50);
  const peak = peakOf(model);
  const line = values.map((v, k) => `${k === 0 ? "M" : "L"}${x(k)},${y(v)}`).join(" ");
  const base = y(0);
  const bands = model.acts
    .map((act) => ({ act, first: model.rows.indexOf(act.rows[0]) }))
    .filter((band) => band.first >= 0);
  const tipOf = (k: number) => `${model.rows[k].title} · intensity ${values[k]}`;
  const crowded = n > 1 && frame.span / (n - 1) < 2 * pointRadius;
  return (
    <svg viewBox={`0 0 ${frame.width} ${frame.height}`} className="rh-chart" data-chart="fingerprint">
      {bands.map((band, b) => {
        const start = x(band.first);
        const end = b + 1 < bands.length ? x(bands[b + 1].first) : frame.left + frame.span;
        return (
          <g key={band.act.act}>
            {b % 2 === 1 && <rect x={start} y={frame.top} width={end - start} height={base - frame.top} className="rh-band" />}
            <text x={(start + end) / 2} y={frame.height - 10} textAnchor="middle" className="rh-axis-label">
              Act {roman(b + 1)}
            </text>
          </g>
        );
      })}
      {[0, 25, 50, 75, 100].map((v) => (
        <line key={v} x1={frame.left} x2={frame.left + frame.span} y1={y(v)} y2={y(v)} className="rh-guide" />
      ))}
      <path d={`${line} L${x(n - 1)},${base} L${x(0)},${base} Z`} className="rh-area" />
      <path d={line} className="rh-line" fill="none" />
      {crowded ? (
        <CrowdedPoints points={values.map((v, k) => ({ x: x(k), y: y(v), r: k === peak ? peakRadius : pointRadius }))} peak={peak} tipOf={tipOf} openScene={openScene} />
      ) : (
        values.map((v, k) => (
          <circle
            key={k}
            cx={x(k)}
            cy={y(v)}
            r={k === peak ? peakRadius : pointRadius}
            className={k === peak ? "rh-point rh-point-peak" : "rh-point"}
            data-scene={k}
            onClick={() => openScene(k)}
          >
            <title>{tipOf(k)}</title>
          </circle>
        ))
      )}
    </svg>
  );
}

export function HealthView({ model, openScene, go }: ReportViewProps) {
  const health = storyHealth(model);
  const n = model.rows.length;
  return (
    <>
      <SectionHeader title="Story Health" subtitle="One read on the whole book, computed from everything you have mapped. Every figure opens the scenes behind it." />
      <section className="rh-panel rh-hero">
        <div className="rh-hero-gauge">
          <ScoreRing score={health.score} size={132} />
          <div className="rh-hero-band">{health.band}</div>
        </div>
        <ul className="rh-factors">
          {health.factors.map((factor) => (
            <li key={factor.label} className="rh-factor" data-factor={factor.label}>
              <span className="rh-factor-label">{factor.label}</span>
              <span className="rh-bar">
                <span className="rh-bar-fill" style={{ width: `${factor.on ? factor.value : 0}%` }} />
              </span>
              <span className="rh-factor-value">
                {factor.on ? `${factor.value}%` : "—"} · {factor.note}
              </span>
            </li>
          ))}
        </ul>
      </section>
      <Tiles
        tiles={[
          { label: "Manuscript readiness", value: health.score, unit: "/100", sub: health.band },
          { label: "Drafted", value: model.drafted, unit: `/${n}`, sub: `${counted(n - model.drafted, "scene")} to write` },
          { label: "Open loops", value: model.dangling.length, sub: `${model.threads.length} threads tracked` },
          { label: "Characters", value: model.allChars.length, sub: `${model.presence.length} appear on the page` },
        ]}
      />
      <Panel title="Pacing fingerprint" link={{ label: "Open report →", onClick: () => go("experience") }} dark>
        {model.hasCurve ? <PacingFingerprint model={model} openScene={openScene} /> : <EmptyText>No guide curve set yet.</EmptyText>}
      </Panel>
      <Panel title="Open loops" link={{ label: "Open report →", onClick: () => go("threads") }}>
        <DanglingList model={model} openScene={openScene} emptyText="No dangling threads." />
      </Panel>
      <Panel title="Act balance" note="scenes · words">
        <ul className="rh-acts">
          {model.acts.map((act) => {
            const done = act.rows.filter(isDrafted).length;
            return (
              <li key={act.act} className="rh-act" data-act={act.act}>
                <span className="rh-act-label">{act.label}</span>
                <span className="rh-bar">
                  <span className="rh-bar-fill" style={{ width: `${act.rows.length > 0 ? (done / act.rows.length) * 100 : 0}%` }} />
                </span>
                <span className="rh-act-figures">
                  {act.rows.length} sc{act.words > 0 ? ` · ${(act.words / 1000).toFixed(1)}k` : ""}
                </span>
              </li>
            );
          })}
        </ul>
      </Panel>
      <Panel title="What to look at">
        <Insights lines={healthInsights(model)} />
      </Panel>
    </>
  );
}
