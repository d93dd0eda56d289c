import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { memory } from "../storage/testing/memoryBridge";
import { startUndo } from "../page/undoKey";
import { undo } from "../store/undo";
import { withSlotValues } from "../board/boardValues";
import { stateOf } from "../board/testing/boardFixture";
import type { StoryTemplate } from "./storyTemplate";
import { maxBoards, maxSlotsPerBoard } from "../projects/fileBounds";
import { templateOperations } from "./templateCommands";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

const template: StoryTemplate = {
  category: "structure",
  name: "Arc",
  slots: 2,
  beats: ["B1", "B2"],
  actMarkers: [1],
  actLabels: ["One", "Two"],
  guideWave: [0, 1],
};

const active: Partial<Board> = {
  id: "b1",
  name: "First",
  slotIds: [1, null, 3],
  chapterTitles: ["Main", null, null],
  titles: ["a", null, "c"],
};

let store: PlannerStoreHandle;
let stop: () => void;
const fail = (message: string) => {
  throw new Error(`unexpected alert: ${message}`);
};

beforeEach(() => {
  localStorage.clear();
  memory.reset();
  store = createPlannerStore(stateOf(active, {}, { activeTrackIdx: 0, projectKey: "b1" }));
  stop = startUndo(store);
});

afterEach(() => stop());

describe("template operations through the page", () => {
  it.each([
    ["insert into the active track", (ops: ReturnType<typeof templateOperations>) => ops.insertTemplate(template)],
    ["append as a new track", (ops: ReturnType<typeof templateOperations>) => ops.appendTemplateTrack(template)],
  ])("%s, then one undo brings the board back", (_, run) => {
    const before = store.get().board;
    expect(run(templateOperations(store, fail))).toBe(true);
    expect(store.get().board.slotTitles).toContain("B1");
    undo(store);
    expect(store.get().board).toEqual(before);
  });

  it("a new board from a template keeps the shown board's unsaved edits and shows the new board", async () => {
    const state = store.get();
    store.set({ board: withSlotValues(state.board, 1, { slotNotes: "typed, not yet saved" }) });
    const id = await templateOperations(store, fail).newBoardFromTemplate(template);
    const next = store.get();
    expect(next.planners.map((b) => b.id)).toEqual(["b1", id]);
    expect(next.planners[0].notes?.[1]).toBe("typed, not yet saved");
    expect(next.activeId).toBe(id);
    expect(next.board.slots).toHaveLength(12);
    expect(next.board.slotTitles.slice(0, 2)).toEqual(["B1", "B2"]);
    expect(next.board.slotSwt.slice(0, 2)).toEqual([{ t: 5 }, null]);
    expect(next.board.actMarkers).toEqual([1]);
    expect(next.collapsedTracks).toEqual([]);
  });

  describe("a template the project has no room for", () => {
    const huge: StoryTemplate = { ...template, slots: maxSlotsPerBoard, beats: [] };
    it.each([
      ["inserted", (ops: ReturnType<typeof templateOperations>) => ops.insertTemplate(huge)],
      ["appended as a track", (ops: ReturnType<typeof templateOperations>) => ops.appendTemplateTrack(huge)],
    ])("is refused when %s, naming the bound, with the board and undo as they were", (_, run) => {
      const before = store.get();
      const alerts: string[] = [];
      expect(run(templateOperations(store, (m) => alerts.push(m)))).toBe(false);
      expect(alerts).toEqual(["This would make a board of more than 20,000 slots, more than a project can hold, so nothing was changed."]);
      expect(store.get().board).toBe(before.board);
      undo(store);
      expect(store.get().board).toBe(before.board);
    });

    it("is refused as a new board when the project holds as many boards as it may", async () => {
      const boards = Array.from({ length: maxBoards - 1 }, (_, i) => ({ id: `x${i}`, name: "x", slotIds: [null] }) as Board);
      store.set({ planners: [...store.get().planners, ...boards] });
      const alerts: string[] = [];
      expect(await templateOperations(store, (m) => alerts.push(m)).newBoardFromTemplate(template)).toBeNull();
      expect(alerts).toEqual(["This would make more than 500 boards, more than a project can hold, so nothing was changed."]);
      expect(store.get().planners).toHaveLength(maxBoards);
    });
  });
});
