// Where the Character Map puts things: characters on a circle or a grid,
// the zoom about the pointer, the lines and curves between a pair, wrapped
// labels placed clear of each other, and the rectangles of groups.

import { largest, smallest } from "../../records/lists";

export interface Point {
  x: number;
  y: number;
}

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface MapView {
  x: number;
  y: number;
  k: number;
}

/** The canvas size assumed until the canvas is measured. */
export const defaultCanvas = { width: 900, height: 600 } as const;

const minZoom = 0.18;
const maxZoom = 4;

/** A stored position counts only with finite coordinates; any other is unplaced. */
export const isPlaced = (p: Point | undefined): p is Point => p !== undefined && Number.isFinite(p.x) && Number.isFinite(p.y);

/** Each name on a circle of radius 0.3 × the smaller side, the first at the top, clockwise. */
export function circlePositions(names: readonly string[], width: number, height: number): Record<string, Point> {
  const r = 0.3 * Math.min(width, height);
  return Object.fromEntries(
    names.map((name, i) => {
      const angle = (2 * Math.PI * i) / names.length - Math.PI / 2;
      return [name, { x: width / 2 + r * Math.cos(angle), y: height / 2 + r * Math.sin(angle) }];
    }),
  );
}

/** Per pair of characters ("a\u0000b", names in order), the number of slots both stand in. */
export function sharedScenes(names: readonly string[], sceneChars: readonly (readonly string[] | null)[]): Map<string, number> {
  const known = new Set(names);
  const pairs = new Map<string, number>();
  for (const chars of sceneChars) {
    const present = [...new Set(chars ?? [])].filter((n) => known.has(n)).sort();
    for (let i = 0; i < present.length; i++)
      for (let j = i + 1; j < present.length; j++) {
        const key = pairKey(present[i], present[j]);
        pairs.set(key, (pairs.get(key) ?? 0) + 1);
      }
  }
  return pairs;
}

export const pairKey = (a: string, b: string) => (a < b ? `${a}\u0000${b}` : `${b}\u0000${a}`);

/** The grid of "Auto-arrange": heaviest first (the sum of shared scenes over every pair), rows filled left to right, the last row centred. */
export function autoArrange(names: readonly string[], sceneChars: readonly (readonly string[] | null)[], width: number, height: number): Record<string, Point> {
  const n = names.length;
  if (n === 0) return {};
  if (n === 1) return { [names[0]]: { x: width / 2, y: height / 2 } };
  const weight = new Map<string, number>(names.map((name) => [name, 0]));
  for (const [key, count] of sharedScenes(names, sceneChars)) {
    for (const name of key.split("\u0000")) weight.set(name, (weight.get(name) ?? 0) + count);
  }
  const order = names.map((name, i) => ({ name, i })).sort((a, b) => weight.get(b.name)! - weight.get(a.name)! || a.i - b.i);
  const cols = Math.ceil(Math.sqrt(n));
  const rows = Math.ceil(n / cols);
  const mx = Math.min(160, 0.18 * width);
  const my = Math.min(130, 0.2 * height);
  const dx = cols > 1 ? (width - 2 * mx) / (cols - 1) : 0;
  const dy = rows > 1 ? (height - 2 * my) / (rows - 1) : 0;
  const lastCount = n - (rows - 1) * cols;
  const out: Record<string, Point> = Object.fromEntries(
    order.map(({ name }, k) => {
      const row = Math.floor(k / cols);
      const col = k % cols;
      const shift = row === rows - 1 ? ((cols - lastCount) * dx) / 2 : 0;
      return [name, { x: cols > 1 ? mx + col * dx + shift : width / 2, y: rows > 1 ? my + row * dy : height / 2 }];
    }),
  );
  return out;
}

export const clampZoom = (k: number) => Math.min(maxZoom, Math.max(minZoom, k));

/** The view zoomed by one wheel step (× 1.12 up, × 0.88 down), the point under the pointer kept where it is. */
export function zoomAbout(view: MapView, pointer: Point, deltaY: number): MapView {
  const k = clampZoom(view.k * (deltaY < 0 ? 1.12 : 0.88));
  const wx = (pointer.x - view.x) / view.k;
  const wy = (pointer.y - view.y) / view.k;
  return { x: pointer.x - wx * k, y: pointer.y - wy * k, k };
}

/** A line (no control point) or a quadratic curve between two characters. */
export interface PairPath {
  from: Point;
  to: Point;
  control: Point | null;
}

/**
 * The paths of m relationships between one pair: the i-th offset along the
 * normal by (i − (m − 1)/2) × spacing, the normal taken from the
 * alphabetically first name to the second, so both directions agree. Two
 * characters at one point get a fixed normal.
 */
export function pairPaths(nameA: string, a: Point, nameB: string, b: Point, m: number): PairPath[] {
  const [first, second] = nameA <= nameB ? [a, b] : [b, a];
  const dx = second.x - first.x;
  const dy = second.y - first.y;
  const d = Math.hypot(dx, dy);
  const normal = d > 0 ? { x: -dy / d, y: dx / d } : { x: 0, y: -1 };
  const spacing = Math.min(180, Math.max(70, 0.18 * d));
  const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  return Array.from({ length: m }, (_, i) => {
    const offset = (i - (m - 1) / 2) * spacing;
    return { from: a, to: b, control: offset === 0 ? null : { x: mid.x + normal.x * offset, y: mid.y + normal.y * offset } };
  });
}

export function pathData({ from, to, control }: PairPath): string {
  return control ? `M ${from.x} ${from.y} Q ${control.x} ${control.y} ${to.x} ${to.y}` : `M ${from.x} ${from.y} L ${to.x} ${to.y}`;
}

export function pointAt({ from, to, control }: PairPath, t: number): Point {
  const c = control ?? { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
  const u = 1 - t;
  return { x: u * u * from.x + 2 * u * t * c.x + t * t * to.x, y: u * u * from.y + 2 * u * t * c.y + t * t * to.y };
}

/** Lines of at most 21 characters, at most three; a third line holds the rest cut to 24. */
export function wrapLabel(label: string): string[] {
  const words = label.trim().split(/\s+/).filter(Boolean).flatMap((w) => w.match(/.{1,21}/gu) ?? []);
  const lines: string[] = [];
  let i = 0;
  while (i < words.length && lines.length < 2) {
    let line = words[i++];
    while (i < words.length && line.length + 1 + words[i].length <= 21) line += ` ${words[i++]}`;
    lines.push(line);
  }
  if (i < words.length) lines.push(words.slice(i).join(" ").slice(0, 24));
  return lines;
}

export const labelSize = (lines: readonly string[]) => ({
  w: Math.max(44, 6.1 * largest(lines.map((l) => l.length), 0) + 16),
  h: 15 * lines.length + 8,
});

export interface LabelBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

const boxesOverlap = (a: LabelBox, b: LabelBox) =>
  Math.abs(a.x - b.x) < (a.w + b.w) / 2 + 6 && Math.abs(a.y - b.y) < (a.h + b.h) / 2 + 4;

const labelSpots = [0.5, 0.38, 0.62, 0.28, 0.72, 0.18, 0.82];

/** A pair's label centre: the first spot along its path clear of the boxes placed so far, else the middle. */
export function placeLabel(path: PairPath, size: { w: number; h: number }, placed: readonly LabelBox[]): Point {
  for (const t of labelSpots) {
    const p = pointAt(path, t);
    if (!placed.some((box) => boxesOverlap({ ...p, ...size }, box))) return p;
  }
  return pointAt(path, 0.5);
}

/** The members' points in the order of their angle about their centre, and that centre. */
export function polygonOf(points: readonly Point[]): { points: Point[]; centre: Point } {
  const centre = { x: points.reduce((s, p) => s + p.x, 0) / points.length, y: points.reduce((s, p) => s + p.y, 0) / points.length };
  const sorted = [...points].sort((a, b) => Math.atan2(a.y - centre.y, a.x - centre.x) - Math.atan2(b.y - centre.y, b.x - centre.x));
  return { points: sorted, centre };
}

const minGroupSide = 90;

/** A group's box about its members: 56 beyond them left, right and above, 96 below, at least 90 each way. */
export function groupRect(points: readonly Point[]): Rect | null {
  if (points.length === 0) return null;
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const x = smallest(xs) - 56;
  const y = smallest(ys) - 56;
  return { x, y, w: Math.max(minGroupSide, largest(xs) + 56 - x), h: Math.max(minGroupSide, largest(ys) + 96 - y) };
}

export type Handle = "n" | "s" | "e" | "w" | "ne" | "nw" | "se" | "sw";
export const handles: readonly Handle[] = ["nw", "n", "ne", "e", "se", "s", "sw", "w"];

/** The box with the handle's edges moved by (dx, dy); the opposite edges stay and no side goes below 90. */
export function resizeRect(rect: Rect, handle: Handle, dx: number, dy: number): Rect {
  let { x, y, w, h } = rect;
  if (handle.includes("e")) w = Math.max(minGroupSide, w + dx);
  if (handle.includes("s")) h = Math.max(minGroupSide, h + dy);
  if (handle.includes("w")) {
    const nw = Math.max(minGroupSide, w - dx);
    x += w - nw;
    w = nw;
  }
  if (handle.includes("n")) {
    const nh = Math.max(minGroupSide, h - dy);
    y += h - nh;
    h = nh;
  }
  return { x, y, w, h };
}
