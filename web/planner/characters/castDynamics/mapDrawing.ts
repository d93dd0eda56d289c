// What the Character Map draws for its relationships: each pair's line or
// curve with its width and label, placed in drawing order clear of the
// labels before it, and a polygon for three or more characters.

import type { Relationship } from "../../records/relationshipRecords";
import { labelSize, pairKey, pairPaths, pathData, placeLabel, polygonOf, wrapLabel, type LabelBox, type Point } from "./mapLayout";

interface MapLabelPlace {
  at: Point;
  box: { w: number; h: number };
  lines: string[];
}

export function mapDrawing(drawn: readonly { r: Relationship; members: string[] }[], positions: Readonly<Record<string, Point>>, shared: ReadonlyMap<string, number>) {
  const placed: LabelBox[] = [];
  const byPair = new Map<string, { r: Relationship; members: string[] }[]>();
  for (const d of drawn) {
    if (d.members.length !== 2) continue;
    const key = pairKey(d.members[0], d.members[1]);
    byPair.set(key, [...(byPair.get(key) ?? []), d]);
  }
  const lines = [...byPair.values()].flatMap((group) =>
    group.map(({ r, members }, i) => {
      const [a, b] = members;
      const path = pairPaths(a, positions[a], b, positions[b], group.length)[i];
      const text = wrapLabel(r.label || members.join(", "));
      const box = labelSize(text);
      const at = placeLabel(path, box, placed);
      placed.push({ ...at, ...box });
      const label: MapLabelPlace = { at, box, lines: text };
      return { r, members, d: pathData(path), label, width: 2 + Math.min(0.28 * (shared.get(pairKey(a, b)) ?? 0), 2.5) };
    }),
  );
  const polygons = drawn
    .filter(({ members }) => members.length > 2)
    .map(({ r, members }) => {
      const { points, centre } = polygonOf(members.map((m) => positions[m]));
      const text = wrapLabel(r.label || members.join(", "));
      const label: MapLabelPlace = { at: centre, box: labelSize(text), lines: text };
      return { r, members, points, label };
    });
  return { lines, polygons };
}
