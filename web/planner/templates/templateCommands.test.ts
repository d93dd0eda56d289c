import type { Board } from "../model/boardRecord";
import { createPlannerStore, type PlannerStoreHandle } from "../model/plannerStore";
import { memory } from "../model/testing/memoryBridge";
import { startUndo, undo } from "../model/undo";
import { withSlotValues } from "../board/boardValues";
import { stateOf } from "../board/testing/boardFixture";
import type { StoryTemplate } from "./storyTemplate";
import { templateOperations } from "./templateCommands";

vi.mock("../../app/desktopBridge", () => import("../model/testing/memoryBridge"));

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
    expect(run(templateOperations(store))).toBe(true);
    expect(store.get().board.slotTitles).toContain("B1");
    undo(store);
    expect(store.get().board).toEqual(before);
  });

  it("a new board from a template keeps the shown board's unsaved edits and shows the new board", async () => {
    const state = store.get();
    store.set({ board: withSlotValues(state.board, 1, { slotNotes: "typed, not yet saved" }) });
    const id = await templateOperations(store).newBoardFromTemplate(template);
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
});
