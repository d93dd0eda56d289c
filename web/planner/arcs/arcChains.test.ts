// @vitest-environment node
import { cardGauges, chainCurve, chainSteps, stepX, stepY, stripWidth } from "./arcChains";
import type { ArcItem, ArcKind } from "../records/arcRecords";

const base = { id: "a", notes: "", type: "object", status: "open" };
const chain = (kind: ArcKind, item: Partial<ArcItem> & Record<string, unknown>) =>
  chainSteps(kind, { ...base, name: "", text: "", ...item } as ArcItem).map((s) => `${s.role}@${s.slot}`);

describe("chain of steps", () => {
  it.each<[string, ArcKind, Record<string, unknown>, string[]]>([
    ["an answer before the raise still comes last", "sq", { raisedAt: 6, stages: [], answeredAt: 2 }, ["start@6", "end@2"]],
    [
      "question stages sorted, repeats kept, the ends left out",
      "sq",
      { raisedAt: 1, stages: [5, 3, 5, 1, 8], answeredAt: 8 },
      ["start@1", "middle@3", "middle@5", "middle@5", "end@8"],
    ],
    ["a payoff slot among the appearances shows once, as the payoff", "pp", { plantedAt: 1, appearances: [4, 2], payoffAt: 4 }, ["start@1", "middle@2", "end@4"]],
    ["planted and paid off at one slot shows once, as planted", "pp", { plantedAt: 3, appearances: [], payoffAt: 3 }, ["start@3"]],
    [
      "plants are sorted by slot and repeated appearances go",
      "pp",
      { plantedAt: 5, appearances: [7, 2, 7], payoffAt: 9 },
      ["middle@2", "start@5", "middle@7", "end@9"],
    ],
    [
      "stack steps collapse to their slot",
      "kn",
      { raisedAt: 2, stackIdx: 1, stages: [2, 4], stageStacks: [0, null], resolvedAt: 4, resolvedStackIdx: 0 },
      ["start@2", "end@4"],
    ],
    ["no anchors, no steps", "kn", { stages: [] }, []],
  ])("%s", (_, kind, item, expected) => {
    expect(chain(kind, item)).toEqual(expected);
  });
});

describe("strip geometry", () => {
  it.each([
    [1, 400],
    [2, 412],
    [3, 624],
  ])("%i steps make a strip %i px wide", (n, width) => {
    expect(stripWidth(n)).toBe(width);
  });

  it("puts guide value 0 at the top, 1 at the bottom and a missing value at mid height", () => {
    expect([stepY(0), stepY(1), stepY(null), stepY(undefined), stepY(0.5)]).toEqual([5, 51, 28, 28, 28]);
    expect([stepX(0), stepX(2)]).toEqual([100, 524]);
  });

  it("joins steps with cubic segments whose control points sit at the thirds, at each end's height", () => {
    expect(chainCurve([{ x: 100, y: 5 }])).toBe("");
    expect(chainCurve([{ x: 100, y: 5 }, { x: 400, y: 51 }, { x: 700, y: 28 }])).toBe("M 100 5 C 200 5 300 51 400 51 C 500 51 600 28 700 28");
  });
});

describe("card gauges", () => {
  it.each([
    ["Acceleration", 3],
    ["Static", 2],
    ["Deceleration", 1],
    ["Sideways", 0],
    [null, 0],
  ])("pace %s gives %i bars", (pacingDelta, bars) => {
    expect(cardGauges({ pacingDelta: pacingDelta as never, cognitiveLoad: null, powerSuspense: null }).pace).toBe(bars);
  });

  it.each([
    ["High", 3],
    ["Medium", 2],
    ["Low", 1],
    [null, 0],
  ])("load %s gives %i bars", (cognitiveLoad, bars) => {
    expect(cardGauges({ pacingDelta: null, cognitiveLoad: cognitiveLoad as never, powerSuspense: null }).load).toBe(bars);
  });

  it.each([
    [null, 0],
    [0, 0],
    [1, 1],
    [2, 1],
    [3, 2],
    [4, 3],
    [5, 3],
  ])("power %s gives %i bars", (powerSuspense, bars) => {
    expect(cardGauges({ pacingDelta: null, cognitiveLoad: null, powerSuspense }).power).toBe(bars);
  });
});
