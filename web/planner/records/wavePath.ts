// The smooth curve through a row of points used by every wave drawing.

export interface WavePoint {
  x: number;
  y: number;
}

/** SVG path data: a cubic segment per step with control points 45 % of the step in from each end. */
export function smoothPath(points: readonly WavePoint[]): string {
  if (points.length < 2) return "";
  let path = `M ${points[0].x} ${points[0].y}`;
  for (let i = 1; i < points.length; i++) {
    const a = points[i - 1];
    const o = points[i];
    const r = (o.x - a.x) * 0.45;
    path += ` C ${a.x + r} ${a.y} ${o.x - r} ${o.y} ${o.x} ${o.y}`;
  }
  return path;
}
