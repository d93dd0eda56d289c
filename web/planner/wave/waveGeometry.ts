// Where the story wave draws its points, curves and act markers. The chart
// has one 200-pixel column per drawn slot, shifted right by the story markers
// shown between cards; a smaller y is drawn higher.

import { defaultActLabels } from "../records/boardIndexes";
import { speedCurveY, tensionCurveY, weightCurveY } from "../records/palettes";
import type { SenseKind } from "../records/palettes";
import { smoothPath, type WavePoint } from "../records/wavePath";

export const waveHeight = 140;
export const waveSlotWidth = 200;
export const waveMidline = 56;

/** The card values the wave reads, with the slot's overrides applied; any of them may be missing. */
interface WaveCard {
  pacingDelta?: unknown;
  cognitiveLoad?: unknown;
  powerSuspense?: unknown;
  lensColor?: unknown;
}

export type WaveSlot = WaveCard | null;

const offsetAt = (offsets: readonly number[] | null | undefined, i: number) => {
  const v = offsets?.[i];
  return typeof v === "number" && Number.isFinite(v) ? v : 0;
};

/** Left edge of drawn slot i among `count`. */
export function slotLeft(i: number, count: number, markerXOffsets?: readonly number[] | null): number {
  if (count <= 0) return waveSlotWidth * i;
  return waveSlotWidth * i + offsetAt(markerXOffsets, Math.min(i, count - 1));
}

/** The chart's width; an empty chart has none. */
export function chartWidth(count: number, markerXOffsets?: readonly number[] | null): number {
  return count <= 0 ? 0 : slotLeft(count - 1, count, markerXOffsets) + waveSlotWidth;
}

const centre = (i: number, count: number, offsets?: readonly number[] | null) => slotLeft(i, count, offsets) + waveSlotWidth / 2;

const lookupY = (table: Readonly<Record<string, number>>, value: unknown) =>
  typeof value === "string" && Object.hasOwn(table, value) ? table[value] : waveMidline;

const speedY = (card: WaveSlot) => (card ? lookupY(speedCurveY, card.pacingDelta) : waveMidline) - 3;
const demandY = (card: WaveSlot) => (card ? lookupY(weightCurveY, card.cognitiveLoad) : waveMidline);
const tensionY = (card: WaveSlot) =>
  (card && typeof card.powerSuspense === "number" ? tensionCurveY(card.powerSuspense) : waveMidline) + 3;

interface WaveDot extends WavePoint {
  /** The slot has a value for the curve; a slot without one gets a small grey dot. */
  hasValue: boolean;
}

export interface MainCurves {
  speed: WavePoint[];
  demand: WavePoint[];
  tension: WavePoint[];
  /** One per drawn slot. */
  speedDots: WaveDot[];
}

const hasPacing = (card: WaveSlot) => !!card && typeof card.pacingDelta === "string" && Object.hasOwn(speedCurveY, card.pacingDelta);

/** Speed, Demand and Tension through the filled slots, and the Speed dots of every slot. */
export function mainCurves(slots: readonly WaveSlot[], markerXOffsets?: readonly number[] | null): MainCurves {
  const f = slots.length;
  const curves: MainCurves = { speed: [], demand: [], tension: [], speedDots: [] };
  slots.forEach((card, i) => {
    const x = centre(i, f, markerXOffsets);
    curves.speedDots.push(hasPacing(card) ? { x, y: speedY(card), hasValue: true } : { x, y: 53, hasValue: false });
    if (!card) return;
    curves.speed.push({ x, y: speedY(card) });
    curves.demand.push({ x, y: demandY(card) });
    curves.tension.push({ x, y: tensionY(card) });
  });
  return curves;
}

export interface ValuePoint extends WavePoint {
  /** Drawn as a dot. */
  dot: boolean;
}

const valueOf = (values: readonly (number | null | undefined)[] | null | undefined, i: number) => {
  const v = values?.[i];
  return typeof v === "number" && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : null;
};

/** Pressure (0 to 1 per slot) where the slot has a card and a value; a dot only above 0. */
export function pressurePoints(
  slots: readonly WaveSlot[],
  pressure: readonly (number | null | undefined)[] | null | undefined,
  markerXOffsets?: readonly number[] | null,
): ValuePoint[] {
  const points: ValuePoint[] = [];
  slots.forEach((card, i) => {
    const p = valueOf(pressure, i);
    if (!card || p === null) return;
    points.push({ x: centre(i, slots.length, markerXOffsets), y: 16 + (1 - p) * 80 - 6, dot: p > 0 });
  });
  return points;
}

const senseOffsets: Readonly<Record<SenseKind, number>> = { sight: 0, sound: 3, smell: -3, taste: 6, touch: -6 };

export function sensePoints(
  slots: readonly WaveSlot[],
  values: readonly (number | null | undefined)[] | null | undefined,
  kind: SenseKind,
  markerXOffsets?: readonly number[] | null,
): WavePoint[] {
  const points: WavePoint[] = [];
  slots.forEach((card, i) => {
    const v = valueOf(values, i);
    if (!card || v === null) return;
    points.push({ x: centre(i, slots.length, markerXOffsets), y: 16 + (1 - v) * 80 + senseOffsets[kind] });
  });
  return points;
}

/** The template's guide curve over the drawn slots. */
export function guidePoints(
  guide: readonly (number | null | undefined)[] | null | undefined,
  count: number,
  markerXOffsets?: readonly number[] | null,
): WavePoint[] {
  const points: WavePoint[] = [];
  for (let i = 0; i < count; i++) {
    const g = valueOf(guide, i);
    if (g !== null) points.push({ x: centre(i, count, markerXOffsets), y: 16 + 80 * g });
  }
  return points;
}

/** A track as the wave knows it: its slots' board indices. */
export interface WaveTrack {
  slotIndices: readonly number[];
}

export interface TrackPaths {
  speed: string;
  demand: string;
  tension: string;
}

/** A track's paths with the points they were drawn through: x, then the Speed, Demand and Tension y of each filled slot. */
export interface KeptTrackPaths {
  points: number[];
  paths: TrackPaths;
}

const samePoints = (a: readonly number[], b: readonly number[]) => a.length === b.length && a.every((v, i) => v === b[i]);

/**
 * Speed, Demand and Tension paths of every track but the active one, from its
 * filled slots. With `kept` (by track position), a track whose points are as
 * they were keeps its paths, so an edit in one track draws only that track's.
 */
export function otherTrackPaths(
  tracks: readonly WaveTrack[],
  activeTrackIdx: number | null,
  sourceSlots: readonly WaveSlot[],
  trackInlineOffsets?: readonly (readonly number[] | null | undefined)[] | null,
  kept?: Map<number, KeptTrackPaths>,
): TrackPaths[] {
  const paths: TrackPaths[] = [];
  tracks.forEach((track, t) => {
    if (t === activeTrackIdx) return;
    const points: number[] = [];
    track.slotIndices.forEach((slot, local) => {
      const card = sourceSlots[slot] ?? null;
      if (card) points.push((local + offsetAt(trackInlineOffsets?.[t], local)) * waveSlotWidth + 100, speedY(card), demandY(card), tensionY(card));
    });
    if (points.length < 8) return;
    const known = kept?.get(t);
    if (known && samePoints(known.points, points)) {
      paths.push(known.paths);
      return;
    }
    const curve = (offset: number) => {
      const curvePoints: WavePoint[] = [];
      for (let i = 0; i < points.length; i += 4) curvePoints.push({ x: points[i], y: points[i + offset] });
      return smoothPath(curvePoints);
    };
    const drawn = { speed: curve(1), demand: curve(2), tension: curve(3) };
    kept?.set(t, { points, paths: drawn });
    paths.push(drawn);
  });
  return paths;
}

/** The area under the Speed curve down to the chart's foot; none for fewer than two points. */
export function speedArea(points: readonly WavePoint[]): string {
  if (points.length < 2) return "";
  return `${smoothPath(points)} L ${points[points.length - 1].x} ${waveHeight} L ${points[0].x} ${waveHeight} Z`;
}

/** The names of the acts between the markers: the default names, else "Part {n}". */
export function actNames(markerCount: number, labels: readonly string[] | null | undefined): string[] {
  const count = markerCount + 1;
  const names = defaultActLabels(count, labels);
  return Array.from({ length: count }, (_, i) => names[i] || `Part ${i + 1}`);
}

/** The room one character of an act name takes at the chart's 10-pixel type, a little over its average. */
const actNameCharWidth = 6.2;
/** Space kept clear between an act's name and the markers either side. */
const actNameGap = 8;

export interface ActNameLabel {
  /** The centre of the name, between the act's edges on the chart. */
  x: number;
  /** What fits there: the whole name, or its start and "…". */
  text: string;
  name: string;
}

/**
 * Each act's name where it is drawn: centred between consecutive marker edges
 * and the chart's ends, cut with "…" to the act's width, and left out when
 * the act is too narrow for even a letter of it, so no two names run into
 * one another. `scale` turns the wave's 200-pixel columns into the chart's.
 */
export function actNameLabels(
  markers: readonly number[],
  count: number,
  names: readonly string[],
  markerXOffsets?: readonly number[] | null,
  scale = 1,
): ActNameLabel[] {
  const edges = [0, ...markers.map((m) => slotLeft(m, count, markerXOffsets)), chartWidth(count, markerXOffsets)].map((x) => x * scale);
  const labels: ActNameLabel[] = [];
  edges.slice(1).forEach((right, i) => {
    const name = names[i] ?? "";
    const characters = Math.floor((right - edges[i] - actNameGap) / actNameCharWidth);
    if (!name || characters < 2) return;
    const text = name.length <= characters ? name : name.slice(0, characters - 1).trimEnd() + "…";
    labels.push({ x: (edges[i] + right) / 2, text, name });
  });
  return labels;
}

/**
 * The slot edge nearest to the pointer's x in the chart, mapped back through
 * the slot edges so story-marker offsets are taken into account.
 */
function edgeNearest(x: number, count: number, markerXOffsets?: readonly number[] | null): number {
  let best = 0;
  for (let i = 1; i <= count; i++) {
    if (Math.abs(x - slotLeft(i, count, markerXOffsets)) < Math.abs(x - slotLeft(best, count, markerXOffsets))) best = i;
  }
  return best;
}

/**
 * The position a dragged act marker takes: the edge under the pointer within
 * 1 .. count - 1; refused (null) when another marker holds that edge, and
 * otherwise kept strictly between its neighbours so the markers stay in
 * ascending order. Null too when there is no room to move.
 */
export function dragMarkerPosition(
  markers: readonly number[],
  index: number,
  pointerX: number,
  count: number,
  markerXOffsets?: readonly number[] | null,
): number | null {
  const low = index > 0 ? Math.max(1, markers[index - 1] + 1) : 1;
  const high = index < markers.length - 1 ? Math.min(count - 1, markers[index + 1] - 1) : count - 1;
  if (low > high) return null;
  const edge = Math.min(count - 1, Math.max(1, edgeNearest(pointerX, count, markerXOffsets)));
  if (markers.some((m, j) => j !== index && m === edge)) return null;
  return Math.min(high, Math.max(low, edge));
}
