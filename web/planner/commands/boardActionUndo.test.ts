// Each board action enters undo as it declares, run through the page's real
// board and project operations on a small board.

import { describe, expect, it } from "vitest";
import { boardOperations } from "../board/boardOperations";
import { projectOperations } from "../board/projectOperations";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore } from "../store/plannerStore";
import { undoDepth } from "../store/undo";
import { createPageView } from "../panels/pageView";
import { createSidePanels } from "../panels/sidePanels";
import { boardActions, plannerActions, runAction, type ActionTargets } from "./plannerActions";

function setUp() {
  const store = createPlannerStore(
    stateOf({
      slotIds: [1, 2, 3],
      chapterTitles: ["Main", null, "Second"],
      titles: ["1. the duel at dawn", "b", "c"],
    }, {}, { loaded: true, startScreen: false, activeTrackIdx: 0 }),
  );
  const asked: string[] = [];
  const operations = boardOperations(store, { pointerSlot: () => 1 });
  const toolbar = { clearAll: () => asked.push("start fresh?") };
  const nothing = () => {};
  const targets = {
    project: "open",
    chapterView: false,
    flushEditors: nothing,
    board: boardActions(operations, projectOperations(store), () => toolbar),
    toolbar,
    panels: createSidePanels(),
    view: createPageView(),
  } as unknown as ActionTargets;
  return { store, targets, asked };
}

const boardEdits = plannerActions.filter((action) => action.editsBoard);

describe("board actions and undo", () => {
  it("covers the menu's board edits", () => {
    expect(boardEdits.map((a) => a.id).sort()).toEqual([
      "add-beat-after", "add-beat-before", "add-beat-to-stack", "add-track", "file-clear-all", "file-clear-track",
      "titles-sentence", "titles-strip", "titles-title", "titles-upper",
    ]);
  });

  it.each(boardEdits.map((action) => [action.id, action] as const))("%s", (_id, action) => {
    const { store, targets, asked } = setUp();
    const before = store.get();
    runAction(action, targets);
    if (action.undo === "asks") {
      expect(asked).toEqual(["start fresh?"]);
      expect(store.get()).toBe(before);
      return;
    }
    expect(store.get().board === before.board && store.get().records === before.records).toBe(false);
    expect(undoDepth(store)).toBe(action.undo === "none" ? 0 : 1);
  });
});
