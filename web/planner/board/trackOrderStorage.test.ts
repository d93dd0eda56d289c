import type { MemoryBridge } from "../storage/testing/memoryBridge";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

// The track order is kept per board under its key and in a working file
// named after the board id; an id from an outside file that is not safe in a
// file name gets its key but never a file.
describe("track order storage", () => {
  async function storeFor(activeId: string) {
    // The mocked bridge is loaded first, so that no module can reach the real one.
    const { memory } = (await import("../../platform/desktopBridge")) as unknown as { memory: MemoryBridge };
    const [{ createPlannerStore, initialPlannerState }, { startPersistence }, files, reload] = await Promise.all([
      import("../store/plannerStore"),
      import("../store/persistence"),
      import("../storage/workingFiles"),
      import("../store/reload"),
    ]);
    memory.reset();
    const store = createPlannerStore({ ...initialPlannerState(), activeId, projectKey: activeId, loaded: true, startScreen: false });
    const stop = startPersistence(store);
    return { memory, store, stop, files, reload };
  }

  it("writes the order to its key and working file and reads it back", async () => {
    const { memory, store, stop, files, reload } = await storeFor("board-1");
    store.set({ trackOrder: ["B", "A"] });
    await files.flushWorkingFiles();
    stop();
    expect(JSON.parse(localStorage.getItem("pv-track-order-v1-board-1")!)).toEqual(["B", "A"]);
    expect(memory.read("pv-track-order-v1-board-1.json")).toEqual(["B", "A"]);
    expect(await reload.readTrackOrder("board-1")).toEqual(["B", "A"]);
  });

  it("writes no working file for a board id that is not a safe file name", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const { memory, store, stop, files } = await storeFor("../../escape");
    store.set({ trackOrder: ["A"] });
    await files.flushWorkingFiles();
    stop();
    expect(memory.writes.filter((w) => w.name.includes("track-order"))).toEqual([]);
    expect([...memory.files.keys()].some((name) => name.includes(".."))).toBe(false);
  });
});
