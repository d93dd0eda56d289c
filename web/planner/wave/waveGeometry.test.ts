// @vitest-environment node
import { heatmapCellColor, heatmapValues } from "./heatmapCells";
import {
  actNameLabels,
  actNames,
  chartWidth,
  dragMarkerPosition,
  guidePoints,
  mainCurves,
  otherTrackPaths,
  pressurePoints,
  sensePoints,
  slotLeft,
  type WaveSlot,
} from "./waveGeometry";

const card = (fields: Partial<{ pacingDelta: string; cognitiveLoad: string; powerSuspense: number }> = {}): WaveSlot => fields;
const ys = (points: readonly { y: number }[]) => points.map((p) => p.y);

describe("story wave geometry", () => {
  it.each([
    ["all Static gives a flat Speed line at 53", [card({ pacingDelta: "Static" }), card({ pacingDelta: "Static" })], "speed", [53, 53]],
    ["Acceleration and Deceleration", [card({ pacingDelta: "Acceleration" }), card({ pacingDelta: "Deceleration" })], "speed", [13, 93]],
    ["Tension 3 at 59, 5 at 19, 1 at 99, none at 59", [card({ powerSuspense: 3 }), card({ powerSuspense: 5 }), card({ powerSuspense: 1 }), card()], "tension", [59, 19, 99, 59]],
    ["Demand by load, missing at the midline", [card({ cognitiveLoad: "High" }), card({ cognitiveLoad: "Low" }), card()], "demand", [16, 96, 56]],
    ["empty slots are skipped", [card({ pacingDelta: "Static" }), null, card({ pacingDelta: "Acceleration" })], "speed", [53, 13]],
  ] as const)("%s", (_name, slots, curve, expected) => {
    expect(ys(mainCurves(slots)[curve])).toEqual(expected);
  });

  it("draws a grey dot for every slot without a pacing value", () => {
    const dots = mainCurves([card({ pacingDelta: "Static" }), null, card({ pacingDelta: "Bogus" })]).speedDots;
    expect(dots.map((d) => [d.x, d.y, d.hasValue])).toEqual([[100, 53, true], [300, 53, false], [500, 53, false]]);
  });

  it.each([
    ["0 is a point without a dot", [0], [{ x: 100, y: 90, dot: false }]],
    ["0.5 is a dotted point at 50", [0.5], [{ x: 100, y: 50, dot: true }]],
    ["missing draws nothing", [null], []],
  ])("Pressure %s", (_name, values, expected) => {
    expect(pressurePoints([card()], values)).toEqual(expected);
  });

  it("has no Pressure point for an empty slot with a value", () => {
    expect(pressurePoints([null], [1])).toEqual([]);
  });

  it.each([
    ["sight", 56],
    ["sound", 59],
    ["smell", 53],
    ["taste", 62],
    ["touch", 50],
  ] as const)("sense %s is offset from 16 + (1 - v) × 80", (kind, y) => {
    expect(ys(sensePoints([card(), null], [0.5, 0.5], kind))).toEqual([y]);
  });

  it("shifts points and the width by the story-marker offsets; an empty chart has no width and no NaN", () => {
    const offsets = [0, 28, 28];
    expect([0, 1, 2].map((i) => slotLeft(i, 3, offsets))).toEqual([0, 228, 428]);
    expect(chartWidth(3, offsets)).toBe(628);
    expect(mainCurves([card(), card(), card()], offsets).speed.map((p) => p.x)).toEqual([100, 328, 528]);
    expect(chartWidth(0, offsets)).toBe(0);
    expect(guidePoints([0.5], 0, offsets)).toEqual([]);
    expect(mainCurves([])).toEqual({ speed: [], demand: [], tension: [], speedDots: [] });
  });

  it("draws the guide curve at 16 + 80 × g over the drawn slots", () => {
    expect(ys(guidePoints([0, 1, null, 0.25], 3))).toEqual([16, 96]);
  });

  it("draws other tracks from their filled slots, with their inline offsets, and never the active one", () => {
    const source = [card(), card(), null, card({ pacingDelta: "Acceleration" }), card()];
    const tracks = [{ slotIndices: [0, 1] }, { slotIndices: [2, 3, 4] }];
    const paths = otherTrackPaths(tracks, 0, source, [null, [0, 0, 2]]);
    expect(paths).toHaveLength(1);
    expect(paths[0].speed).toBe("M 300 13 C 570 13 630 53 900 53");
  });

  it("keeps a track's paths while its points stay, wherever its slots moved, and draws again the track that changed", () => {
    const kept = new Map();
    const source = [card(), card({ pacingDelta: "Static" }), card(), card({ pacingDelta: "Acceleration" })];
    const first = otherTrackPaths([{ slotIndices: [0, 1] }, { slotIndices: [2, 3] }], null, source, null, kept);
    // A blank slot inserted into the first track, at its end, moves the second track's slots.
    const after = [card(), card({ pacingDelta: "Static" }), null, card(), card({ pacingDelta: "Acceleration" })];
    const second = otherTrackPaths([{ slotIndices: [0, 1, 2] }, { slotIndices: [3, 4] }], null, after, null, kept);
    expect(second[0]).toBe(first[0]);
    expect(second[1]).toBe(first[1]);
    const changed = [card({ pacingDelta: "Acceleration" }), ...after.slice(1)];
    const third = otherTrackPaths([{ slotIndices: [0, 1, 2] }, { slotIndices: [3, 4] }], null, changed, null, kept);
    expect(third[0]).not.toBe(first[0]);
    expect(third[0]).toEqual(otherTrackPaths([{ slotIndices: [0, 1, 2] }], null, changed)[0]);
    expect(third[1]).toBe(first[1]);
  });
});

describe("act names", () => {
  it.each([
    ["four markers and no labels", 4, null, ["Act I", "Act II", "Act III", "Act IV", "Act V"]],
    ["two markers and three labels", 2, ["Setup", "Turn", "Fall"], ["Setup", "Turn", "Fall"]],
    ["two markers and a blank label", 2, ["Setup", "", "Fall"], ["Setup", "Part 2", "Fall"]],
    ["no markers", 0, null, ["Story"]],
  ])("%s", (_name, markers, labels, expected) => {
    expect(actNames(markers, labels)).toEqual(expected);
  });

  it("names the ninth act in decimal", () => {
    expect(actNames(8, null)[8]).toBe("Act 9");
  });

  it("centres each name in its act, whole where it fits", () => {
    expect(actNameLabels([2, 3], 5, ["Setup", "Turn", "Fall"])).toEqual([
      { x: 200, text: "Setup", name: "Setup" },
      { x: 500, text: "Turn", name: "Turn" },
      { x: 800, text: "Fall", name: "Fall" },
    ]);
  });

  it("keeps names of acts that share an edge apart: a narrow act's name is cut or left out", () => {
    // Acts VII and VIII of a chart whose markers crowd its end: VII gets no width at all, VIII little.
    const names = actNames(7, null);
    const labels = actNameLabels([1, 2, 3, 4, 5, 6, 6], 7, names, null);
    expect(labels.map((l) => l.name)).not.toContain("Act VII");
    const narrow = actNameLabels([1], 2, ["Ordinary World", "Call to Adventure"], null, 40 / 200);
    expect(narrow.map((l) => l.text)).toEqual(["Ordi…", "Call…"]);
    for (const label of [...labels, ...narrow]) expect(label.text.length * 6.2).toBeLessThanOrEqual(200);
  });
});

describe("act marker drag", () => {
  it.each([
    ["lands on the edge under the pointer", [3, 6], 0, 4 * 200 + 30, 10, null, 4],
    ["an occupied position is refused", [3, 6], 0, 6 * 200, 10, null, null],
    ["cannot cross its neighbour", [3, 6], 0, 8 * 200, 10, null, 5],
    ["cannot cross its left neighbour", [3, 6], 1, 1 * 200, 10, null, 4],
    ["kept within 1 .. count - 1", [3], 0, -500, 10, null, 1],
    ["with offsets, lands on the slot under the pointer", [2], 0, 5 * 200 + 3 * 28 + 10, 10, [0, 0, 28, 28, 56, 84, 84, 84, 84, 84], 5],
    ["a one-slot wave never moves", [1], 0, 0, 1, null, null],
    ["no room between neighbours", [2, 3, 4], 1, 600, 10, null, 3],
  ])("%s", (_name, markers, index, x, count, offsets, expected) => {
    expect(dragMarkerPosition(markers, index, x, count, offsets)).toBe(expected);
  });
});

describe("heatmap", () => {
  it.each([
    ["Acceleration", card({ pacingDelta: "Acceleration" }), 0, "rgba(14,165,233,0.94)"],
    ["Static", card({ pacingDelta: "Static" }), 0, "rgba(14,165,233,0.53)"],
    ["Medium demand", card({ cognitiveLoad: "Medium" }), 1, "rgba(245,158,11,0.53)"],
    ["Tension 2", card({ powerSuspense: 2 }), 2, "rgba(239,68,68,0.33)"],
    ["Tension 9 is clamped", card({ powerSuspense: 9 }), 2, "rgba(239,68,68,0.94)"],
    ["a filled slot without a value", card(), 0, "rgba(44,62,80,0.05)"],
    ["an empty slot", null, 1, "rgba(44,62,80,0.02)"],
  ])("%s", (_name, slot, row, color) => {
    expect(heatmapCellColor(row, heatmapValues(slot)[row], slot !== null)).toBe(color);
  });
});
