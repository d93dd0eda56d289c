// @vitest-environment node
import { beatWindow, craftStats, isDeveloped, matchBeats, sensoryStats, storyShapes, techniqueClusters } from "./craft";
import type { SenseCounts } from "./reportModel";
import type { SceneRow } from "./sceneRows";

const row = (k: number, fields: Partial<SceneRow> = {}): SceneRow => ({
  i: k,
  title: `Scene ${k + 1}`,
  act: 1,
  status: null,
  chars: [],
  pov: null,
  purpose: { goal: "", conflict: "", outcome: "" },
  loc: null,
  date: null,
  words: 0,
  intensity: null,
  tech: null,
  ...fields,
});
const saveTheCat = storyShapes.find((shape) => shape.key === "stc")!;
const cards = new Map([
  [1, { name: "Ticking Clock", categoryName: "Tension" }],
  [2, { name: "Mirror", categoryName: "" }],
]);
const card = (id: number) => cards.get(id);

describe("beat matching", () => {
  it.each([
    [50, 3],
    [10, 1],
    [1, 1],
  ])("searches %i rows %i away", (rows, window) => {
    expect(beatWindow(rows)).toBe(window);
  });

  it("covers only the beats within reach of the one developed row", () => {
    const rows = Array.from({ length: 15 }, (_, k) => row(k, k === 7 ? { title: "The Flood" } : {}));
    const { beats, covered, fit } = matchBeats(rows, saveTheCat);
    expect(beats.filter((beat) => beat.row !== null).map((beat) => [beat.label, beat.row])).toEqual([
      ["Midpoint", 7],
      ["Bad Guys Close In", 7],
    ]);
    expect(beats.find((beat) => beat.label === "Finale")).toEqual({ label: "Finale", target: 13, row: null });
    expect([covered, fit]).toEqual([2, 13]);
  });

  it.each([
    ["Scene 12", {}, false],
    ["Scene 12", { purpose: { goal: "", conflict: "The tide", outcome: "" } }, true],
    ["Scene 12b", {}, true],
  ])("a row titled %s with %o is developed: %s", (title, fields, developed) => {
    expect(isDeveloped(row(0, { title, ...fields }))).toBe(developed);
  });
});

describe("craft and senses", () => {
  it.each([
    ["four rows in a row", [null, 1, 1, 1, 1, 2], [{ name: "Ticking Clock", first: 1, length: 4 }]],
    ["rows 1, 2 and 4", [1, 1, 2, 1], []],
    ["three rows without a card", [null, null, null], []],
  ])("clusters the technique on %s", (_name, techs, clusters) => {
    expect(techniqueClusters(techs.map((tech, k) => row(k, { tech })), card)).toEqual(clusters);
  });

  it("counts categories, techniques and variety", () => {
    const stats = craftStats([1, 1, 2, null].map((tech, k) => row(k, { tech })), card);
    expect(stats).toMatchObject({ used: 3, unique: 2, variety: 2 / 3 });
    expect(stats.categories).toEqual([
      { name: "Tension", count: 2 },
      { name: "Uncategorised", count: 1 },
    ]);
  });

  it("makes the earlier sense dominant on equal totals and finds written rows with no sense", () => {
    const senses: SenseCounts = { sight: [0, 0, 0], sound: [2, 0, 0], smell: [0, 0, 0], taste: [0, 0, 0], touch: [0, 2, 0] };
    const stats = sensoryStats([row(0, { words: 9 }), row(1, { words: 4 }), row(2, { words: 6 })], senses);
    expect(stats.dominant.key).toBe("sound");
    expect(stats.quietest.key).toBe("taste");
    expect(stats.grand).toBe(4);
    expect(stats.dry).toEqual([2]);
  });
});
