// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs drops
//
// One drop on a board of 2,000 slots in 20 tracks, every fourth slot with
// two stacked cards, and 500 arc items anchored across it: a scene stacked
// onto another card, and a scene moved across the board through a gap. The
// heap held by ten undo steps of such drops is printed once on load (the
// difference with the same state after the steps are dropped, measured after
// a full collection).

import v8 from "node:v8";
import vm from "node:vm";
import { bench, describe } from "vitest";
import type { Board } from "../../web/planner/records/boardRecord";
import { createPlannerStore, type PlannerState } from "../../web/planner/store/plannerStore";
import { clearUndo } from "../../web/planner/store/undo";
import { runBoardChange } from "../../web/planner/board/boardOperations";
import { gapDropChange, slotDropChange, type DragPayload } from "../../web/planner/board/drops";
import { stateOf } from "../../web/planner/board/testing/boardFixture";

const slots = 2000;
const trackLength = 100;
const arcItems = 500;

function longBoard(): Board {
  return {
    id: "b1",
    name: "Long",
    slotIds: Array.from({ length: slots }, (_, s) => s + 1),
    chapterTitles: Array.from({ length: slots }, (_, s) => (s % trackLength === 0 ? `Track ${s / trackLength + 1}` : null)),
    titles: Array.from({ length: slots }, (_, s) => `Scene ${s + 1}`),
    notes: Array.from({ length: slots }, (_, s) => `Ann meets Ben in scene ${s + 1}.`),
    slotStacks: Array.from({ length: slots }, (_, s) => (s % 4 === 0 ? [-1, -9] : null)),
    stackTitles: Array.from({ length: slots }, (_, s) => (s % 4 === 0 ? [`beat ${s}a`, `beat ${s}b`] : null)),
    storyMarkers: Array.from({ length: 40 }, (_, i) => ({ id: `m${i}`, label: `Day ${i + 1}`, color: "#6366f1", position: i * 50 })),
  };
}

const questions = Array.from({ length: arcItems }, (_, i) => ({
  id: `sq-${i}`,
  text: `question ${i}`,
  raisedAt: (i * 4) % slots,
  stackIdx: i % 3 === 0 ? 0 : null,
  stages: [(i * 4 + 1) % slots, (i * 4 + 2) % slots],
  answeredAt: (i * 4 + 3) % slots,
  arcNotes: { [String((i * 4) % slots)]: { note: "key beat", color: null } },
}));

const start: PlannerState = stateOf(longBoard(), { storyQuestions: questions });
const slotPayload = (state: PlannerState, k: number): DragPayload => ({
  source: "slot",
  slotIndex: k,
  tech: { id: state.board.slots[k]!.id, uid: state.board.slots[k]!.uid, name: "", techniqueNumber: "", categoryName: "", lensColor: "", pacingDelta: null, cognitiveLoad: null, powerSuspense: null, definition: "" },
});

describe("one drop on 2,000 slots with stacks and 500 arc items", () => {
  bench("a scene stacked onto another card", () => {
    if (!slotDropChange(start, slotPayload(start, 1001), 12)) throw new Error("nothing dropped");
  });
  bench("a scene moved across the board through a gap", () => {
    if (!gapDropChange(start, slotPayload(start, 5), 1990)) throw new Error("nothing moved");
  });
});

function heldByTenUndoSteps(): number {
  v8.setFlagsFromString("--expose-gc");
  const gc = vm.runInNewContext("gc") as () => void;
  const store = createPlannerStore(start);
  for (let i = 0; i < 10; i++) {
    runBoardChange(store, (s) => (i % 2 ? gapDropChange(s, slotPayload(s, 5 + i), 1990 - i) : slotDropChange(s, slotPayload(s, 1001 + i), 12 + i)), true);
  }
  gc();
  const withSteps = process.memoryUsage().heapUsed;
  clearUndo(store);
  gc();
  return withSteps - process.memoryUsage().heapUsed;
}

console.log(`ten undo steps of drops hold ${(heldByTenUndoSteps() / 1024 / 1024).toFixed(2)} MB`);
