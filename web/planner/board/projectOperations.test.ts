import type { Board } from "../records/boardRecord";
import { flushDebouncedWrites } from "../storage/debouncedStorage";
import { startPersistence } from "../store/persistence";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { startUndo } from "../page/undoKey";
import { boardFiles, plannersKey } from "../storage/storageKeys";
import { flushWorkingFiles } from "../storage/workingFiles";
import { memory } from "../storage/testing/memoryBridge";
import { projectOperations } from "./projectOperations";
import { stateOf } from "./testing/boardFixture";
import { trackIdentity } from "./trackOperations";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

const active: Partial<Board> = {
  id: "b1",
  name: "First",
  slotIds: [1, 2, 3],
  chapterTitles: ["Main", null, null],
  titles: ["a", "The Duel", "c"],
  notes: [null, "<p>Swords.</p>", null],
  slotPhotos: [null, { src: "duel.png" }, null],
};

const second: Board = {
  id: "b2",
  name: "Second",
  slotIds: [7, 8],
  chapterTitles: ["Orphan Scenes", "Other"],
  titles: ["o1", "x1"],
  notes: ["orphan note", "other note"],
};

let store: PlannerStoreHandle;
let stops: (() => void)[];

beforeEach(() => {
  localStorage.clear();
  memory.reset();
  const state = stateOf(
    active,
    {
      charBios: { Ann: { text: "Born at sea" } },
      storyQuestions: [{ id: "sq-1", text: "Who wins?", raisedAt: 1, plannerIds: ["b1"] }],
    },
    { loaded: true, startScreen: false, projectKey: "b1" },
  );
  store = createPlannerStore({ ...state, planners: [...state.planners, second] });
  stops = [startPersistence(store), startUndo(store)];
});

afterEach(() => {
  for (const stop of stops) stop();
});

function pressUndo(): void {
  window.dispatchEvent(new KeyboardEvent("keydown", { key: "z", ctrlKey: true, bubbles: true, cancelable: true }));
}

describe("start fresh", () => {
  it("leaves one blank board, and one Cmd/Ctrl+Z brings back every board, the active id, the records and their keys", async () => {
    const before = store.get();
    await projectOperations(store).clearAll();
    const fresh = store.get();
    expect(fresh.planners).toHaveLength(1);
    expect(fresh.activeId).toBe(fresh.planners[0].id);
    expect(fresh.board.chapterTitles).toEqual(["Track 1", null, null, "Orphan Scenes"]);
    expect(fresh.board.slots.map((card) => card?.id ?? null)).toEqual([null, null, null, -1]);
    expect(fresh.activeTrackIdx).toBeNull();
    expect(fresh.records.charBios).toEqual({});
    expect(fresh.records.storyQuestions).toEqual([]);
    expect(localStorage.getItem("pv-char-bios-v1-b1")).toBeNull();

    pressUndo();
    const back = store.get();
    expect(back.planners.map((b) => b.id)).toEqual(["b1", "b2"]);
    expect(back.activeId).toBe("b1");
    expect(back.board).toBe(before.board);
    expect(back.records.charBios).toEqual({ Ann: { text: "Born at sea" } });
    expect(back.records.storyQuestions).toEqual(before.records.storyQuestions);
    flushDebouncedWrites();
    expect(JSON.parse(localStorage.getItem("pv-char-bios-v1-b1")!)).toEqual({ Ann: { text: "Born at sea" } });
    const stored = JSON.parse(localStorage.getItem(plannersKey)!) as { planners: Board[]; activeId: string };
    expect(stored.planners.map((b) => b.id)).toEqual(["b1", "b2"]);
    expect(stored.activeId).toBe("b1");
  });
});

describe("moveSceneToBoard through the page", () => {
  it("writes the target's working files shifted, and undo restores both boards and their files", async () => {
    const before = store.get();
    const uid = before.board.slots[1]!.uid;
    expect(projectOperations(store).moveSceneToBoard(1, "b2", uid)).toBe(true);
    await flushWorkingFiles();
    expect(memory.read(boardFiles.slotNotes("b2")!)).toEqual(["orphan note", "<p>Swords.</p>", "other note"]);
    expect(memory.read(boardFiles.slotPhotos("b2")!)).toEqual([null, { src: "duel.png" }, null]);
    expect(store.get().board.slotNotes[1]).toBeNull();

    pressUndo();
    await flushWorkingFiles();
    const back = store.get();
    expect(back.board).toBe(before.board);
    expect(back.planners.find((b) => b.id === "b2")).toEqual(second);
    expect(back.records.storyQuestions).toEqual(before.records.storyQuestions);
    expect(memory.read(boardFiles.slotNotes("b2")!)).toEqual(["orphan note", "other note"]);
  });

  it.each([
    ["a move confirmed after another card took the slot", (ops: ReturnType<typeof projectOperations>) => ops.moveSceneToBoard(1, "b2", "u-other")],
    [
      "a track removal confirmed after the tracks changed",
      (ops: ReturnType<typeof projectOperations>) => ops.removeTrack(0, "deleteScenes", { firstSlot: 0, title: "Gone" }),
    ],
  ])("%s changes nothing", (_, confirm) => {
    const before = store.get();
    expect(confirm(projectOperations(store))).toBe(false);
    expect(store.get()).toBe(before);
    expect(trackIdentity(before, 0)).toEqual({ firstSlot: 0, title: "Main" });
  });
});
