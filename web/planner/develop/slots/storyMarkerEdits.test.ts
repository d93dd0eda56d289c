// The marker flag's edits, run as the board and the Chapters view run them:
// each changes the one marker and enters undo as it declares.

import { describe, expect, it } from "vitest";
import { runBoardEdit } from "../../board/boardOperations";
import { stateOf } from "../../board/testing/boardFixture";
import { createPlannerStore } from "../../store/plannerStore";
import { undo, undoDepth } from "../../store/undo";
import { markerFlagEdits } from "./storyMarkerEdits";

const markers = [
  { id: "m1", label: "Day 1", position: 0, color: "#6366f1" },
  { id: "m2", label: "Day 2", position: 1, color: "#22c55e" },
];

function boardWithMarkers() {
  const store = createPlannerStore(stateOf({ slotIds: [1, 2] }, {}, { loaded: true, startScreen: false }));
  store.set((s) => ({ board: { ...s.board, storyMarkers: markers } }));
  return store;
}

describe("a marker flag's edits", () => {
  it.each([
    ["relabel", markerFlagEdits.relabel("m2", "Night"), [markers[0], { ...markers[1], label: "Night" }], 0],
    ["recolor", markerFlagEdits.recolor("m2", "#ef4444"), [markers[0], { ...markers[1], color: "#ef4444" }], 0],
    ["remove", markerFlagEdits.remove("m2"), [markers[0]], 1],
  ] as const)("%s changes that marker alone and enters undo as declared", (_name, edit, after, steps) => {
    const store = boardWithMarkers();
    runBoardEdit(store, edit);
    expect(store.get().board.storyMarkers).toEqual(after);
    expect(undoDepth(store)).toBe(steps);
  });

  it("a removed marker comes back with undo", () => {
    const store = boardWithMarkers();
    runBoardEdit(store, markerFlagEdits.remove("m1"));
    undo(store);
    expect(store.get().board.storyMarkers).toEqual(markers);
  });
});
