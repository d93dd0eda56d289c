import { describe, expect, it } from "vitest";
import {
  autoArrange,
  circlePositions,
  clampZoom,
  groupRect,
  labelSize,
  pairPaths,
  placeLabel,
  pointAt,
  resizeRect,
  wrapLabel,
  zoomAbout,
  type Point,
} from "./mapLayout";

const round = (p: Point) => ({ x: Math.round(p.x * 100) / 100, y: Math.round(p.y * 100) / 100 });
const rounded = (ps: Record<string, Point>) => Object.fromEntries(Object.entries(ps).map(([k, p]) => [k, round(p)]));

describe("circle layout", () => {
  it.each([
    [["A"], { A: { x: 450, y: 120 } }],
    [["A", "B", "C", "D"], { A: { x: 450, y: 120 }, B: { x: 630, y: 300 }, C: { x: 450, y: 480 }, D: { x: 270, y: 300 } }],
  ])("places %j on a circle of 0.3 × the smaller side, first at the top", (names, expected) => {
    expect(rounded(circlePositions(names, 900, 600))).toEqual(expected);
  });
});

describe("Auto-arrange", () => {
  // 1000 × 500: margins min(160, 180) = 160 and min(130, 100) = 100.
  const grid = (n: number, scenes: string[][] = []) => {
    const names = Array.from({ length: n }, (_, i) => `C${i}`);
    return rounded(autoArrange(names, scenes, 1000, 500));
  };
  it("puts a single character in the centre", () => {
    expect(grid(1)).toEqual({ C0: { x: 500, y: 250 } });
  });
  it("lays two side by side at the margins, on the middle row", () => {
    expect(grid(2)).toEqual({ C0: { x: 160, y: 250 }, C1: { x: 840, y: 250 } });
  });
  it("fills five into three columns and two rows, the last row centred", () => {
    expect(grid(5)).toEqual({
      C0: { x: 160, y: 100 }, C1: { x: 500, y: 100 }, C2: { x: 840, y: 100 },
      C3: { x: 330, y: 400 }, C4: { x: 670, y: 400 },
    });
  });
  it("fills ten into four columns and three rows, the last two centred", () => {
    const g = grid(10);
    expect([g.C0, g.C3, g.C4, g.C7].map((p) => p.x)).toEqual([160, 840, 160, 840]);
    expect([g.C0.y, g.C4.y, g.C8.y]).toEqual([100, 250, 400]);
    expect([g.C8.x, g.C9.x]).toEqual([386.67, 613.33]);
  });
  it("puts the characters who share the most scenes first", () => {
    const g = grid(3, [["C2", "C1"], ["C2", "C1"], ["C2", "C0"], ["C2", "Gone"]]);
    expect([g.C2, g.C1, g.C0].map((p) => p.x)).toEqual([160, 840, 500]);
  });
});

describe("relationships of one pair", () => {
  const a = { x: 0, y: 0 };
  const b = { x: 1000, y: 0 };
  it.each([
    [1, [null]],
    [2, [{ x: 500, y: -90 }, { x: 500, y: 90 }]],
    [3, [{ x: 500, y: -180 }, null, { x: 500, y: 180 }]],
  ])("%i relationship(s): a line, then curves on both sides", (m, controls) => {
    expect(pairPaths("Ann", a, "Bo", b, m).map((p) => p.control && round(p.control))).toEqual(controls);
  });
  it("takes the normal from the alphabetically first name, whichever end is drawn first", () => {
    const there = pairPaths("Ann", a, "Bo", b, 2).map((p) => p.control);
    const back = pairPaths("Bo", b, "Ann", a, 2).map((p) => p.control);
    expect(back).toEqual(there);
  });
  it("spaces curves by 0.18 × the distance between 70 and 180", () => {
    expect(pairPaths("A", a, "B", { x: 100, y: 0 }, 2)[1].control).toEqual({ x: 50, y: 35 });
  });
  it("gives finite curves for two characters on one spot", () => {
    const paths = pairPaths("A", a, "B", a, 3);
    expect(paths.every((p) => p.control === null || (Number.isFinite(p.control.x) && Number.isFinite(p.control.y)))).toBe(true);
  });
});

describe("labels", () => {
  it.each([
    ["Rivals", ["Rivals"]],
    ["Sworn enemies since the war", ["Sworn enemies since", "the war"]],
    ["one two three four five six seven eight nine ten eleven twelve", ["one two three four", "five six seven eight", "nine ten eleven twelve"]],
    ["aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm", ["aaaa bbbb cccc dddd", "eeee ffff gggg hhhh", "iiii jjjj kkkk llll mmmm".slice(0, 24)]],
    ["aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn", ["aaaa bbbb cccc dddd", "eeee ffff gggg hhhh", "iiii jjjj kkkk llll mmmm"]],
  ])("wraps %j at 21 characters, the third line cut to 24", (label, lines) => {
    expect(wrapLabel(label)).toEqual(lines);
  });
  it("sizes the box by its longest line and its line count", () => {
    expect(labelSize(["ab"])).toEqual({ w: 44, h: 23 });
    expect(labelSize(["abcdefghij", "x"])).toEqual({ w: 77, h: 38 });
  });
  it("moves a label along its line past a box already there, else keeps the middle", () => {
    const path = pairPaths("A", { x: 0, y: 0 }, "B", { x: 1000, y: 0 }, 1)[0];
    const size = { w: 60, h: 23 };
    expect(placeLabel(path, size, [])).toEqual({ x: 500, y: 0 });
    expect(placeLabel(path, size, [{ x: 500, y: 0, w: 60, h: 23 }])).toEqual(pointAt(path, 0.38));
    const everywhere = [0.5, 0.38, 0.62, 0.28, 0.72, 0.18, 0.82].map((t) => ({ ...pointAt(path, t), ...size }));
    expect(placeLabel(path, size, everywhere)).toEqual({ x: 500, y: 0 });
  });
});

describe("zoom", () => {
  it.each([
    [1, -1, 1.12],
    [1, 1, 0.88],
    [3.9, -1, 4],
    [0.19, 1, 0.18],
  ])("from %f by a wheel of %i goes to %f", (k, delta, expected) => {
    expect(zoomAbout({ x: 0, y: 0, k }, { x: 0, y: 0 }, delta).k).toBeCloseTo(expected);
  });
  it("keeps the point under the pointer in place", () => {
    const view = zoomAbout({ x: 40, y: 20, k: 1 }, { x: 240, y: 120 }, -1);
    expect([(240 - view.x) / view.k, (120 - view.y) / view.k].map((v) => Math.round(v * 1e6) / 1e6)).toEqual([200, 100]);
  });
  it("clamps between 0.18 and 4", () => {
    expect([clampZoom(0.01), clampZoom(9), clampZoom(1)]).toEqual([0.18, 4, 1]);
  });
});

describe("group box", () => {
  it("widens the members' box by 56 on three sides and 96 below", () => {
    expect(groupRect([{ x: 100, y: 100 }, { x: 300, y: 200 }])).toEqual({ x: 44, y: 44, w: 312, h: 252 });
  });
  it("gives one member its margins all round", () => {
    expect(groupRect([{ x: 100, y: 100 }])).toEqual({ x: 44, y: 44, w: 112, h: 152 });
  });
  it.each([
    ["se", 50, 30, { x: 0, y: 0, w: 250, h: 230 }],
    ["nw", 20, 10, { x: 20, y: 10, w: 180, h: 190 }],
    ["w", 500, 0, { x: 110, y: 0, w: 90, h: 200 }],
    ["n", 0, 500, { x: 0, y: 110, w: 200, h: 90 }],
    ["e", -500, 0, { x: 0, y: 0, w: 90, h: 200 }],
  ] as const)("resizing by the %s handle clamps at 90", (handle, dx, dy, expected) => {
    expect(resizeRect({ x: 0, y: 0, w: 200, h: 200 }, handle, dx, dy)).toEqual(expected);
  });
});
