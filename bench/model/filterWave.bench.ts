// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs filterWave
//
// What the planner recomputes on every edit of a large board: the beat
// filter's sets and colour options, and the story wave's curve paths, for
// 2,000 slots each holding a scene and three stacked cards, with 500 arc items.
//
// Measured on the shared build machine while it ran the full test suite:
// filter sets and colour options 16.3 ms per recompute (mean, 31 samples),
// wave paths 2.2 ms per recompute (mean, 231 samples).

import { bench, describe } from "vitest";
import type { ArcLists, PlantPayoff } from "../../web/planner/records/arcRecords";
import { colorOptions, filterBoard, filterMatches, matchingSlots } from "../../web/planner/filter/beatFilter";
import { emptyFilterState, toggleCharFilter, toggleInSet } from "../../web/planner/filter/filterState";
import type { Board } from "../../web/planner/records/boardRecord";
import { boardStateFromRecord } from "../../web/planner/records/boardSchema";
import { smoothPath } from "../../web/planner/records/wavePath";
import { mainCurves, speedArea, type WaveSlot } from "../../web/planner/wave/waveGeometry";

const slots = 2000;
const each = <T>(make: (s: number) => T) => Array.from({ length: slots }, (_, s) => make(s));
const colours = ["accent:#6366f1", "fill:#0d9488", null, "accent:#f59e0b"];
const stages = ["draft1", "draft2", "done", "wip"];

const record: Board = {
  id: "board-large",
  name: "Series",
  slotIds: each((s) => 1000 + s),
  titles: each((s) => `Scene ${s + 1}`),
  chapterTitles: each((s) => (s % 50 === 0 ? `Track ${s / 50 + 1}` : null)),
  sceneChars: each((s) => (s % 3 === 0 ? ["Ann", "Ben"] : ["Cleo"])),
  statuses: each((s) => stages[s % 4]),
  sceneColors: each((s) => colours[s % 4]),
  slotChapterTags: each((s) => (s % 4 === 2 ? `Chapter ${s % 40}` : null)),
  slotStacks: each((s) => [10_000 + 3 * s, 10_001 + 3 * s, 10_002 + 3 * s]),
  stackChars: each((s) => [["Ann"], ["Dov"], s % 2 ? ["Ben"] : null]),
  stackStatuses: each((s) => [stages[(s + 1) % 4], stages[(s + 2) % 4], null]),
  stackColors: each((s) => [colours[(s + 1) % 4], null, "fill:#7c3aed"]),
};

const plant = (i: number): PlantPayoff => ({
  id: `p${i}`, name: `Plant ${i}`, type: "object", status: i % 10 === 0 ? "dropped" : "open", notes: "",
  plantedAt: (i * 7) % slots, appearances: [(i * 11) % slots], payoffAt: (i * 13) % slots,
});
const arcs: ArcLists = { plantPayoffs: Array.from({ length: 500 }, (_, i) => plant(i)), storyQuestions: [], knowledgeItems: [] };

const board = boardStateFromRecord(record);
const chapterNames = Array.from({ length: 40 }, (_, i) => `Chapter ${i}`);
const filters = toggleInSet(toggleInSet(toggleCharFilter(emptyFilterState, "Ann"), "statusFilters", "draft2"), "arcFilters", "plant");
const paces = ["Fast", "Static", "Slow", null];
const waveSlots: WaveSlot[] = each((s) => ({ pacingDelta: paces[s % 4], cognitiveLoad: s % 5 ? "Medium" : "High", powerSuspense: s % 6 }));

describe("a 2,000-slot board with three stacked cards per slot and 500 arc items", () => {
  bench("filter sets and colour options", () => {
    const fb = filterBoard(board, arcs, record.id, chapterNames);
    filterMatches(filters, fb);
    matchingSlots(filters, fb);
    colorOptions(fb);
  });

  bench("story wave paths", () => {
    const curves = mainCurves(waveSlots);
    smoothPath(curves.speed);
    smoothPath(curves.demand);
    smoothPath(curves.tension);
    speedArea(curves.speed);
  });
});
