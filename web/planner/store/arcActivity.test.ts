// @vitest-environment node
import { stateOf } from "../board/testing/boardFixture";
import { startArcActivity } from "./arcActivity";
import { createPlannerStore, type PlannerStoreHandle } from "./plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { createWritingRecorder, devIntervalMs } from "../records/writingRecord";

vi.mock("../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {}, vantryRemoveFile: async () => {} }));

const plant = (status: string) => ({ id: `pp-${status}-${Math.random()}`, name: "Sword", type: "object", status, notes: "" });
const question = (status: string) => ({ id: `sq-${status}-${Math.random()}`, text: "Who?", type: "central", status, notes: "" });

function openProject(records: Partial<ProjectRecords> = {}) {
  const store = createPlannerStore({ ...stateOf({ slotIds: [-1] }, records), loaded: true, startScreen: false, projectKey: "p" });
  const recorder = createWritingRecorder({ project: () => ({ key: "p", path: null }) });
  const stop = startArcActivity(store, recorder);
  return { store, recorder, stop };
}

const edit = (store: PlannerStoreHandle, patch: Partial<ProjectRecords>) =>
  store.set((s) => ({ records: { ...s.records, ...patch } }));

describe("arc work in the writing record", () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] }));
  afterEach(() => vi.useRealTimers());

  it("counts each plant paid off, question answered and matrix link made after the project was opened", async () => {
    const { store, recorder, stop } = openProject({ plantPayoffs: [plant("paid-off"), plant("open")], storyQuestions: [question("open")] });
    await recorder.setRecordTracking(true);
    edit(store, { plantPayoffs: [plant("paid-off"), plant("paid-off")] });
    edit(store, { storyQuestions: [question("answered")] });
    edit(store, { cmmState: { groups: [], links: [{ charA: "Ann", charB: "Bo" }] } });
    // Unrelated record edits count nothing.
    edit(store, { extraChars: ["Cleo"] });
    vi.advanceTimersByTime(devIntervalMs);
    await recorder.whenIdle();
    const dev = recorder.getState().record!.entries.filter((e) => e.type === "dev").map((e) => e.payload);
    expect(dev).toEqual([
      { activeSec: 120, changes: 3, kinds: { "plant-paid": 1, "question-answered": 1, "relationship-linked": 1 } },
    ]);
    stop();
    recorder.dispose();
  });

  it("takes the totals of a project whose record was just taken as the start, not as work", async () => {
    const { store, recorder, stop } = openProject();
    recorder.takeWritingRecord(null, true);
    store.set((s) => ({ records: { ...s.records, plantPayoffs: [plant("paid-off"), plant("paid-off")] }, projectKey: "q" }));
    recorder.takeWritingRecord(null, true);
    edit(store, { plantPayoffs: [plant("paid-off"), plant("paid-off"), plant("paid-off")] });
    vi.advanceTimersByTime(devIntervalMs);
    await recorder.whenIdle();
    const dev = recorder.getState().record?.entries.filter((e) => e.type === "dev").map((e) => e.payload);
    expect(dev).toEqual([{ activeSec: 120, changes: 1, kinds: { "plant-paid": 1 } }]);
    stop();
    recorder.dispose();
  });
});
