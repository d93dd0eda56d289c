import type { Board } from "../records/boardRecord";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

// Each run of the web view gets fresh modules; local storage and the
// in-memory working files are all that carry over.
async function loadModel() {
  const bridge = await import("../../platform/desktopBridge");
  const [persistence, reload, storeModule, files, boards, probe] = await Promise.all([
    import("../store/persistence"),
    import("../store/reload"),
    import("../store/plannerStore"),
    import("../storage/workingFiles"),
    import("../projects/boards"),
    import("./probeSearch"),
  ]);
  return {
    memory: (bridge as unknown as { memory: import("../storage/testing/memoryBridge").MemoryBridge }).memory,
    ...persistence,
    ...reload,
    ...storeModule,
    ...files,
    ...boards,
    ...probe,
  };
}

let m: Awaited<ReturnType<typeof loadModel>>;

beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  m = await loadModel();
  m.memory.reset();
});

const shown: Board = { id: "first", name: "First", slotIds: [-1], titles: ["Opening"], notes: [null] };
const other: Board = {
  id: "second",
  name: "Second",
  slotIds: [-1, -1],
  titles: ["Stray", "Harbour"],
  notes: [null, "<p>The <b>lighthouse</b> is dark.</p>"],
  slotStacks: [null, [-1]],
  stackNotes: [null, ["<p>gull cries</p>"]],
};

describe("Probe after the page is mounted again", () => {
  it("finds another board's note and stacked note, kept in its working files", async () => {
    const first = m.createPlannerStore();
    first.fetchCards = async () => {};
    const stopFirst = m.startPersistence(first);
    await m.installProject(first, { boards: [shown, other] });
    await m.flushWorkingFiles();
    const files = new Map(m.memory.files);
    stopFirst();

    vi.resetModules();
    m = await loadModel();
    m.memory.reset();
    for (const [name, text] of files) m.memory.files.set(name, text);
    m.isFirstPlannerMount();
    const store = m.createPlannerStore();
    store.fetchCards = async () => {};
    const stop = m.startPersistence(store);
    await m.mountPlanner(store);
    expect(store.get().activeId).toBe("first");

    const boards = m.boardsForSave(store.get()).map(m.boardSearchView);
    const found = (query: string) => m.searchScenes(boards, [], query).map((r) => [r.plannerId, r.slotIndex, r.matchedFields[0]]);
    expect(found("lighthouse")).toEqual([["second", 1, "notes"]]);
    expect(found("gull")).toEqual([["second", 1, "stack"]]);
    stop();
  });
});
