import {
  arcSnapshotList,
  deleteArcSnapshot,
  loadSnapshotList,
  restoreArcSnapshot,
  saveArcSnapshot,
  snapshotFile,
  snapshotsOfProject,
  snapshotsWithBodies,
  storeSnapshotBodies,
  type ArcSnapshot,
} from "./arcSnapshots";
import type { Board } from "../records/boardRecord";
import { installProject, startPersistence } from "./persistence";
import { createPlannerStore, type PlannerStoreHandle } from "./plannerStore";
import { memory } from "../storage/testing/memoryBridge";
import { flushWorkingFiles } from "../storage/workingFiles";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

const board = (): Board => ({
  id: "p1",
  name: "Draft",
  slotIds: [1, null, 3],
  chapterTitles: ["T", null, null],
  titles: ["one", null, "three"],
  notes: ["note one", null, "note three"],
});
const second = (): Board => ({ id: "p2", name: "Second", slotIds: [4], chapterTitles: ["U"] });

let store: PlannerStoreHandle;
let stop: () => void;

beforeEach(async () => {
  memory.reset();
  arcSnapshotList.set([]);
  store = createPlannerStore();
  stop = startPersistence(store);
  await installProject(store, {
    boards: [board(), second()],
    records: { storyQuestions: [{ id: "sq-1", text: "Who?", raisedAt: 2 }], charProfiles: { Ann: [] } },
  });
});
afterEach(() => stop());

const confirmWith = (answer: boolean) => vi.fn(async (_: string) => answer);

describe("saving a snapshot", () => {
  it("writes the body to its file and puts the entry, without body, at the front of the stored list", async () => {
    const first = await saveArcSnapshot(store, "  Before the twist ", 1000);
    const entry = (await saveArcSnapshot(store, "Later", 2000))!;
    expect(entry).toMatchObject({ name: "Later", createdAt: 2000, plannerNames: ["Draft", "Second"], totalScenes: 3, namespace: "p1" });
    expect(entry.id).toMatch(/^snap-2000-[0-9a-z]{4}$/);
    expect(first!.name).toBe("Before the twist");
    expect(arcSnapshotList.get().map((s) => s.name)).toEqual(["Later", "Before the twist"]);
    const stored = JSON.parse(localStorage.getItem("pv-snapshots-v1")!);
    expect(stored.map((s: ArcSnapshot) => s.id)).toEqual([entry.id, first!.id]);
    expect(stored[0].plannersData).toBeUndefined();
    const body = memory.read(`pv-snapshot-${entry.id}.json`) as Record<string, string>;
    expect(JSON.parse(body.plannersData).planners.map((b: Board) => b.id)).toEqual(["p1", "p2"]);
    expect(JSON.parse(body.storyQuestionsData)).toMatchObject([{ id: "sq-1", text: "Who?", raisedAt: 2 }]);
    expect(JSON.parse(body.boardFilesData).p1.notes).toEqual(["note one", null, "note three"]);
  });

  it("needs an open project and a name", async () => {
    expect(await saveArcSnapshot(store, "   ")).toBeNull();
    expect(await saveArcSnapshot(createPlannerStore(), "Name")).toBeNull();
  });
});

describe("restoring a snapshot", () => {
  async function editAfterSnapshot(): Promise<ArcSnapshot> {
    const entry = (await saveArcSnapshot(store, "Before"))!;
    store.set((s) => ({
      board: { ...s.board, slots: [null, null, null], slotNotes: ["changed", null, null] },
      records: { ...s.records, storyQuestions: [] },
    }));
    await flushWorkingFiles();
    return entry;
  }

  it("asks by name, awaits the answer, and puts back boards, notes and records", async () => {
    const entry = await editAfterSnapshot();
    const confirm = confirmWith(true);
    expect(await restoreArcSnapshot(store, entry, confirm)).toBe("restored");
    expect(confirm).toHaveBeenCalledWith('Restore "Before"? Your current arc will be replaced. This cannot be undone.');
    const state = store.get();
    expect(state.board.slots.map((c) => c?.id ?? null)).toEqual([1, null, 3]);
    expect(state.board.slotNotes).toEqual(["note one", null, "note three"]);
    expect(state.records.storyQuestions).toMatchObject([{ id: "sq-1", text: "Who?", raisedAt: 2 }]);
    expect(state.projectKey).toBe("p1");
  });

  it("changes nothing when the writer cancels", async () => {
    const entry = await editAfterSnapshot();
    const before = store.get();
    const planners = localStorage.getItem("pv-planners-v1");
    expect(await restoreArcSnapshot(store, entry, confirmWith(false))).toBe("cancelled");
    expect(store.get()).toBe(before);
    expect(localStorage.getItem("pv-planners-v1")).toBe(planners);
  });

  it("refuses a snapshot whose body is missing, or one of another project, without asking", async () => {
    const entry = await editAfterSnapshot();
    memory.files.delete(`pv-snapshot-${entry.id}.json`);
    const before = store.get();
    const confirm = confirmWith(true);
    expect(await restoreArcSnapshot(store, entry, confirm)).toBe("missing");
    expect(await restoreArcSnapshot(store, { ...entry, namespace: "other" }, confirm)).toBe("foreign");
    expect(confirm).not.toHaveBeenCalled();
    expect(store.get()).toBe(before);
  });
});

describe("the snapshot list", () => {
  const entry = (id: string, namespace: string, body = false): ArcSnapshot => ({
    id,
    name: id,
    createdAt: 7,
    plannerNames: [],
    totalScenes: 0,
    namespace,
    ...(body ? { plannersData: "{}", storyQuestionsData: "[]", charProfilesData: "{}", charNotesData: "{}", locProfilesData: "{}" } : {}),
  });

  it("lists only the open project's snapshots", () => {
    expect(snapshotsOfProject([entry("a", "p1"), entry("b", "p9")], "p1").map((s) => s.id)).toEqual(["a"]);
    expect(snapshotsOfProject([entry("a", "p1")], null)).toEqual([]);
  });

  it("moves bodies into files, giving an id that cannot name a file a safe one, and reads them back for a project file", async () => {
    const list = await storeSnapshotBodies([entry("snap-1-abcd", "p1", true), entry("../../evil", "p1", true)]);
    expect(snapshotFile("../../evil")).toBeNull();
    expect(list[0]).toEqual(entry("snap-1-abcd", "p1"));
    expect(list[1].id).toMatch(/^snap-7-[0-9a-z]{4}$/);
    expect(memory.read(`pv-snapshot-${list[1].id}.json`)).toMatchObject({ plannersData: "{}" });
    expect(loadSnapshotList()).toEqual(list);
    const withBodies = await snapshotsWithBodies(list);
    expect(withBodies[0]).toEqual(entry("snap-1-abcd", "p1", true));
  });

  it("deletes an entry and its file", async () => {
    const saved = (await saveArcSnapshot(store, "Gone"))!;
    await deleteArcSnapshot(saved.id);
    expect(arcSnapshotList.get()).toEqual([]);
    expect(memory.files.has(`pv-snapshot-${saved.id}.json`)).toBe(false);
  });
});
