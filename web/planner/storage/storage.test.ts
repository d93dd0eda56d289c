import type { Board } from "../records/boardRecord";
import type { MemoryBridge } from "./testing/memoryBridge";

vi.mock("../../platform/desktopBridge", () => import("./testing/memoryBridge"));

// Each test runs against fresh modules, as a new run of the web view would,
// sharing only local storage and the in-memory working files when it asks to.
async function loadModel() {
  // The mocked bridge is loaded on its own first, so that the modules below
  // all bind to that one instance.
  const bridge = await import("../../platform/desktopBridge");
  const [persistence, reload, storeModule, records, storedBoards, debounced, files, purges, keys, applyBoard, writingRecord, reopenReads] =
    await Promise.all([
      import("../store/persistence"),
      import("../store/reload"),
      import("../store/plannerStore"),
      import("../records/projectRecords"),
      import("./storedBoards"),
      import("./debouncedStorage"),
      import("./workingFiles"),
      import("../store/purges"),
      import("./storageKeys"),
      import("../store/applyBoard"),
      import("../records/writingRecord"),
      import("../store/reopenReads"),
    ]);
  return {
    memory: (bridge as unknown as { memory: MemoryBridge }).memory,
    ...persistence,
    ...reload,
    ...storeModule,
    ...records,
    ...storedBoards,
    ...debounced,
    ...files,
    ...purges,
    ...keys,
    ...applyBoard,
    ...reopenReads,
    writingRecord,
  };
}

type Model = Awaited<ReturnType<typeof loadModel>>;
let m: Model;

beforeEach(async () => {
  vi.resetModules();
  m = await loadModel();
  m.memory.reset();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function makeBoard(id: string, fields: Partial<Board> = {}): Board {
  return { id, name: id, slotIds: [1, null, 3], chapterTitles: ["Track 1", null, null], ...fields };
}

const boardA = () =>
  makeBoard("board-a", {
    notes: ["a0", null, "a2"],
    stackNotes: [["a-stacked"], null, null],
    slotStacks: [[7], null, null],
    slotPhotos: [{ src: "data:a" }, null, null],
  });
const boardB = () =>
  makeBoard("board-b", {
    notes: ["b0", null, null],
    stackPhotos: [null, [{ src: "data:b" }], null],
    slotStacks: [null, [8], null],
  });

/** Opens a project with the autosave running, as the page does. */
async function openProject(boards: Board[], records = {}) {
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  const stop = m.startPersistence(store);
  await m.installProject(store, { boards, records });
  await m.flushWorkingFiles();
  return { store, stop };
}

type Store = ReturnType<Model["createPlannerStore"]>;

function editNote(store: Store, slot: number, text: string) {
  store.set((s) => ({ board: { ...s.board, slotNotes: s.board.slotNotes.map((n, i) => (i === slot ? text : n)) } }));
}

/** A second mount of the page in the same run. */
async function remount() {
  m.isFirstPlannerMount();
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  await m.mountPlanner(store);
  return store;
}

/** The page mounted again after the web view started over: run caches are gone, storage and files stay. */
async function remountInNewRun(prepare: () => void = () => {}) {
  await m.flushWorkingFiles();
  const memory = m.memory;
  const files = new Map(memory.files);
  vi.resetModules();
  m = await loadModel();
  m.memory.reset();
  for (const [name, text] of files) m.memory.files.set(name, text);
  prepare();
  return remount();
}

describe("reload after a remount", () => {
  it("keeps the notes, stack notes and photos of the active board and of every other board", async () => {
    const { store, stop } = await openProject([boardA(), boardB()]);
    editNote(store, 1, "typed after open");
    await m.flushWorkingFiles();
    stop();

    for (const again of [remount, remountInNewRun]) {
      const reloaded = await again();
      const state = reloaded.get();
      expect(state.loaded).toBe(true);
      expect(state.activeId).toBe("board-a");
      expect(state.board.slotNotes.slice(0, 3)).toEqual(["a0", "typed after open", "a2"]);
      expect(state.board.stackNotes[0]).toEqual(["a-stacked"]);
      expect(state.board.slotPhotos[0]).toEqual({ src: "data:a" });
      const b = state.planners.find((p) => p.id === "board-b")!;
      expect(b.notes?.[0]).toBe("b0");
      expect(b.stackPhotos?.[1]).toEqual([{ src: "data:b" }]);

      await m.applyBoardToState(reloaded, b);
      expect(reloaded.get().board.slotNotes[0]).toBe("b0");
      expect(reloaded.get().board.stackPhotos[1]).toEqual([{ src: "data:b" }]);
    }
  });

  it("does not write over a board file it could not read, and moves legacy photo keys into their files", async () => {
    const { stop } = await openProject([boardA(), boardB()]);
    stop();
    localStorage.setItem("pv-slotphotos-v1-board-b", JSON.stringify([{ src: "data:legacy" }]));
    const files = new Map(m.memory.files);
    const store = await remountInNewRun(() => m.memory.unreadable.add("pv-slotnotes-v1-board-b.json"));
    expect(store.get().planners[1].notes?.[0]).toBeNull();
    const stopAgain = m.startPersistence(store);
    editNote(store, 0, "edited A");
    await m.flushWorkingFiles();
    expect(m.memory.files.get("pv-slotnotes-v1-board-b.json")).toBe(files.get("pv-slotnotes-v1-board-b.json"));
    expect(m.memory.read("pv-slotphotos-v1-board-b.json")).toEqual([{ src: "data:legacy" }, null, null]);
    expect(localStorage.getItem("pv-slotphotos-v1-board-b")).toBeNull();
    stopAgain();
  });

  it("keeps the project key when the first board is deleted, and finds the project's records under it", async () => {
    const { store, stop } = await openProject([boardA(), boardB()], { storyQuestions: [{ id: "sq-1" }] });
    store.set((s) => ({ planners: s.planners.filter((p) => p.id !== "board-a") }));
    await m.applyBoardToState(store, store.get().planners[0]);
    await m.flushWorkingFiles();
    stop();

    const reloaded = (await remount()).get();
    expect(reloaded.planners.map((p) => p.id)).toEqual(["board-b"]);
    expect(reloaded.projectKey).toBe("board-a");
    expect(reloaded.records.storyQuestions).toMatchObject([{ id: "sq-1" }]);
    expect(localStorage.getItem("pv-story-questions-v1-board-a")).not.toBeNull();
  });

  it("keeps character photos in their working file and moves a transient location copy that has no file into one", async () => {
    const { store, stop } = await openProject([boardA()]);
    store.set((s) => ({ records: { ...s.records, charPhotos: { Ann: "data:image/png;base64,QQ" } } }));
    stop();
    await m.flushWorkingFiles();
    m.memory.files.delete("pv-loc-profiles-v1-board-a.json");
    localStorage.setItem("pv-loc-profiles-v1-board-a", JSON.stringify({ Harbour: { notes: "fog", photo: null, entries: [] } }));
    const records = (await remountInNewRun()).get().records;
    expect(records.charPhotos).toEqual({ Ann: "data:image/png;base64,QQ" });
    expect(records.locProfiles).toEqual({ Harbour: { notes: "fog", photo: null, entries: [] } });
    expect(localStorage.getItem("pv-loc-profiles-v1-board-a")).toBeNull();
    await m.flushWorkingFiles();
    expect(m.memory.read("pv-loc-profiles-v1-board-a.json")).toEqual({ Harbour: { notes: "fog", photo: null, entries: [] } });
  });

  it("reads location profiles back from their working file after a run that never unloaded, over an older local copy", async () => {
    const { store } = await openProject([boardA()]);
    const harbour = (notes: string) => ({ Harbour: { notes, photo: "data:image/webp;base64,AA", entries: [{ id: "e1", field: "purpose", text: notes }] } });
    vi.useFakeTimers();
    store.set((s) => ({ records: { ...s.records, locProfiles: harbour("first") } }));
    vi.advanceTimersByTime(m.storageDebounceMs);
    expect(JSON.parse(localStorage.getItem("pv-loc-profiles-v1-board-a") ?? "null")).toEqual(harbour("first"));
    // Photos fill local storage: the next write of the key fails and leaves the older copy.
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key === "pv-loc-profiles-v1-board-a") throw new DOMException("full", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    store.set((s) => ({ records: { ...s.records, locProfiles: harbour("second") } }));
    vi.advanceTimersByTime(m.storageDebounceMs);
    vi.useRealTimers();
    vi.restoreAllMocks();
    await m.flushWorkingFiles();
    expect(m.memory.read("pv-loc-profiles-v1-board-a.json")).toEqual(harbour("second"));

    const records = (await remountInNewRun()).get().records;
    expect(records.locProfiles).toEqual(harbour("second"));
    expect(localStorage.getItem("pv-loc-profiles-v1-board-a")).toBeNull();
  });

  describe("after the program was killed before local storage reached the disk", () => {
    it("comes back from the working files: boards, the project key and every record as of the last pause", async () => {
      const { store } = await openProject([boardA(), boardB()], { storyQuestions: [{ id: "sq-1" }] });
      store.set((s) => ({ planners: s.planners.filter((p) => p.id !== "board-a") }));
      await m.applyBoardToState(store, store.get().planners[0]);
      vi.useFakeTimers();
      editNote(store, 0, "typed before the kill");
      store.set((s) => ({
        records: {
          ...s.records,
          charNotes: { Ann: "left-handed" },
          extraLocs: ["Harbour"],
          locProfiles: { Harbour: { notes: "fog", photo: "data:image/webp;base64,AA", entries: [] } },
        },
      }));
      vi.advanceTimersByTime(m.storageDebounceMs);
      vi.useRealTimers();
      await m.flushWorkingFiles();

      const reloaded = (await remountInNewRun(() => localStorage.clear())).get();
      expect(reloaded.planners.map((p) => p.id)).toEqual(["board-b"]);
      expect(reloaded.projectKey).toBe("board-a");
      expect(reloaded.board.slotNotes[0]).toBe("typed before the kill");
      expect(reloaded.records).toMatchObject({
        storyQuestions: [{ id: "sq-1" }],
        charNotes: { Ann: "left-handed" },
        extraLocs: ["Harbour"],
        locProfiles: { Harbour: { notes: "fog" } },
      });
    });

    it("shows the start screen when the project was closed, though a boards' file is still there", async () => {
      const opened = await openProject([boardA()]);
      const boardsFile = m.memory.files.get("pv-planners-v1.json")!;
      await m.closeProjectStorage(opened.store);
      await m.flushWorkingFiles();
      // As a close cut short would leave it.
      m.memory.files.set("pv-planners-v1.json", boardsFile);
      const reloaded = await remountInNewRun(() => localStorage.clear());
      expect(reloaded.get()).toMatchObject({ startScreen: true, loaded: false });
    });

    it("takes the file's record over an older key", async () => {
      const { store } = await openProject([boardA()], { storyQuestions: [{ id: "sq-old" }] });
      const olderKey = localStorage.getItem("pv-story-questions-v1-board-a")!;
      store.set((s) => ({ records: { ...s.records, storyQuestions: [{ id: "sq-new" }] } }));
      await m.flushWorkingFiles();
      const reloaded = await remountInNewRun(() => localStorage.setItem("pv-story-questions-v1-board-a", olderKey));
      expect(reloaded.get().records.storyQuestions).toMatchObject([{ id: "sq-new" }]);
    });
  });

  it("keeps date zones, the chapter-to-act map and character colours", async () => {
    const { store, stop } = await openProject([boardA()]);
    store.set((s) => ({
      records: {
        ...s.records,
        storyDateZones: [{ id: "zone-1", name: "Summer" }],
        chapterActMap: { "Chapter 1": "Act 2" },
        charColors: { Ann: "#123456" },
      },
    }));
    stop();
    const records = (await remount()).get().records;
    expect(records.storyDateZones).toEqual([{ id: "zone-1", name: "Summer" }]);
    expect(records.chapterActMap).toEqual({ "Chapter 1": "Act 2" });
    expect(records.charColors).toEqual({ Ann: "#123456" });
  });

  it("restores the writing record and its flag from the working copy", async () => {
    const { stop } = await openProject([boardA()]);
    stop();
    m.memory.files.set(
      "pv-record-v1-board-a.json",
      JSON.stringify({ v: 1, createdAt: 5, entries: [], projectPath: null, tracking: true }),
    );
    m.isFirstPlannerMount();
    const store = m.createPlannerStore();
    const recorder = m.writingRecord.createWritingRecorder({ project: () => ({ key: store.get().projectKey, path: null }) });
    await m.mountPlanner(store, { restoreWritingRecord: recorder.restoreWritingRecord });
    expect(recorder.getState()).toMatchObject({ tracking: true, record: { createdAt: 5 } });
    recorder.dispose();
  });

  it.each([
    ["the key", () => localStorage.setItem("pv-planners-v1", JSON.stringify({ planners: [makeBoard("from-key")], activeId: "from-key" })), ["from-key"]],
    ["the oldest list", () => localStorage.setItem("pv-planner-v3", JSON.stringify([4, null, 6])), ["legacy"]],
    ["the working file", () => m.memory.files.set("pv-planners-v1.json", JSON.stringify({ planners: [makeBoard("from-file")], activeId: "from-file" })), ["from-file"]],
    ["a new board", () => {}, ["new"]],
  ])("falls back to %s", async (_, prepare, expected) => {
    prepare();
    const project = await m.loadWorkingCopy();
    const ids = project!.planners.map((p) => p.id);
    if (expected[0] === "legacy") expect(project!.planners[0].slotIds).toEqual([4, null, 6]);
    else if (expected[0] === "new") expect(project!.planners[0].slotIds).toEqual([null, null, null]);
    else expect(ids).toEqual(expected);
    if (expected[0] === "from-file") expect(JSON.parse(localStorage.getItem("pv-planners-v1")!).activeId).toBe("from-file");
  });

  it("shows the start screen on the first mount and after Close Project, with the writer's favourites order read", async () => {
    localStorage.setItem("pv-fav-order-v1", JSON.stringify([5, 3, "x"]));
    const store = m.createPlannerStore();
    await m.mountPlanner(store);
    expect(store.get()).toMatchObject({ startScreen: true, favOrder: [5, 3] });

    const opened = await openProject([boardA()]);
    await m.closeProjectStorage(opened.store);
    opened.stop();
    expect((await remount()).get()).toMatchObject({ startScreen: true, loaded: false });
  });

  it("starts a mount's reads once, before the mount, and decides the first mount once", async () => {
    const first = m.startPlannerMount();
    expect(m.startPlannerMount()).toBe(first);
    const store = m.createPlannerStore();
    await m.mountPlanner(store);
    expect(store.get().startScreen).toBe(true);

    const { stop } = await openProject([boardA()]);
    stop();
    m.memory.reads = [];
    m.startPlannerMount();
    m.startPlannerMount();
    const reads = [...m.memory.reads];
    expect(reads.length).toBeGreaterThan(0);
    const again = m.createPlannerStore();
    again.fetchCards = async () => {};
    await m.mountPlanner(again);
    expect(again.get().board.slotNotes[0]).toBe("a0");
    // The mount read nothing more, and the next mount starts its own reads.
    expect(m.memory.reads.slice(0, reads.length)).toEqual(reads);
    expect(new Set(m.memory.reads).size).toBe(m.memory.reads.length);
    m.memory.reads = [];
    m.startPlannerMount();
    expect(m.memory.reads.length).toBeGreaterThan(0);
  });

  it("reads a reloaded planner's project as its document starts, each file once, and its mount takes those reads", async () => {
    m.isFirstPlannerMount();
    const { stop } = await openProject([boardA()]);
    stop();
    await m.flushWorkingFiles();
    const files = new Map(m.memory.files);
    // The view reloads: fresh modules, the same session storage and files.
    vi.resetModules();
    m = await loadModel();
    m.memory.reset();
    for (const [name, text] of files) m.memory.files.set(name, text);

    m.readReopenedProjectAhead("/planner");
    const ahead = [...m.memory.reads];
    expect(ahead).toEqual(expect.arrayContaining(["pv-open-project-v1.json", "pv-planners-v1.json"]));
    const store = m.createPlannerStore();
    store.fetchCards = async () => {};
    await m.mountPlanner(store);
    expect(store.get().board.slotNotes[0]).toBe("a0");
    expect(m.memory.reads.slice(0, ahead.length)).toEqual(ahead);
    expect(new Set(m.memory.reads).size).toBe(m.memory.reads.length);
  });

  it.each([
    ["the first mount of a run", "/planner", false],
    ["another page", "/planner/dashboard", true],
  ])("reads nothing ahead for %s", (_, path, mountedBefore) => {
    if (mountedBefore) m.isFirstPlannerMount();
    m.readReopenedProjectAhead(path);
    expect(m.memory.reads).toEqual([]);
    expect(m.takeReopenReads()).toBeNull();
  });

  it("reads every working file before the board is handed to the page", async () => {
    const { stop } = await openProject([boardA()]);
    stop();
    m.memory.writes = [];
    let open!: () => void;
    m.memory.readGate = new Promise((resolve) => (open = resolve));
    m.isFirstPlannerMount();
    const store = m.createPlannerStore();
    const stopAgain = m.startPersistence(store);
    const mounting = m.mountPlanner(store);
    await new Promise((r) => setTimeout(r, 10));
    expect(store.get().loaded).toBe(false);
    expect(store.get().planners).toEqual([]);
    open();
    await mounting;
    expect(store.get().board.slotNotes[0]).toBe("a0");
    await m.flushWorkingFiles();
    expect(m.memory.read("pv-slotnotes-v1-board-a.json")).toEqual(["a0", null, "a2"]);
    stopAgain();
  });
});

describe("autosave", () => {
  it("records each change as its task ends in a key of its own (raising arc-updated), leaves the whole copy alone through a pause, and refreshes the boards list after 300 ms", async () => {
    const { store, stop } = await openProject([boardA(), boardB()]);
    const updated = vi.fn();
    window.addEventListener("arc-updated", updated);
    vi.useFakeTimers();
    const changeKeys = () => Object.keys(localStorage).filter((key) => key.startsWith("pv-planners-journal-v1-"));
    store.set((s) => ({ board: { ...s.board, slotTitles: ["Opening", null, null] } }));
    await vi.advanceTimersByTimeAsync(0);
    expect(changeKeys().map((key) => localStorage.getItem(key))).toEqual([expect.stringContaining("Opening")]);
    expect(localStorage.getItem("pv-planners-journal-v1")).not.toContain("Opening");
    expect(localStorage.getItem("pv-planners-v1")).not.toContain("Opening");
    expect(updated).toHaveBeenCalledTimes(1);
    expect(store.get().planners[0].titles?.[0]).not.toBe("Opening");
    await vi.advanceTimersByTimeAsync(300);
    expect(store.get().planners[0].titles?.[0]).toBe("Opening");
    await vi.advanceTimersByTimeAsync(m.keyAfterIdleMs * 10);
    expect(localStorage.getItem("pv-planners-v1")).not.toContain("Opening");
    expect(updated).toHaveBeenCalledTimes(1);
    // The page going writes the copy whole and lets its change keys go.
    m.persistOnUnload(store.get());
    expect(JSON.parse(localStorage.getItem("pv-planners-v1")!).planners[0].titles[0]).toBe("Opening");
    expect(changeKeys()).toEqual([]);
    window.removeEventListener("arc-updated", updated);
    stop();
  });

  it("reads the changes an earlier build kept inside the journal's head, and still holds them after a reload", async () => {
    const { store, stop } = await openProject([boardA(), boardB()]);
    store.set((s) => ({ board: { ...s.board, slotTitles: ["Opening", null, null] } }));
    await new Promise((r) => setTimeout(r, 0));
    const isChangeKey = (key: string) => key.startsWith("pv-planners-journal-v1-");
    const copy = localStorage.getItem("pv-planners-v1")!;
    const head = JSON.parse(localStorage.getItem("pv-planners-journal-v1")!);
    head.entries = Object.keys(localStorage)
      .filter(isChangeKey)
      .map((key) => ({ s: Number(key.split("-").pop()), o: JSON.parse(localStorage.getItem(key)!) }));
    expect(head.entries).toHaveLength(1);
    // The page went before the copy was written whole, as a build that kept its changes in the head leaves it.
    stop();
    for (const key of Object.keys(localStorage).filter(isChangeKey)) localStorage.removeItem(key);
    localStorage.setItem("pv-planners-v1", copy);
    localStorage.setItem("pv-planners-journal-v1", JSON.stringify(head));
    expect(localStorage.getItem("pv-planners-v1")).not.toContain("Opening");

    // Read from local storage alone, as another window does, and as a reload does without its files.
    vi.resetModules();
    expect((await import("./storedBoards")).currentStoredBoards()[0].titles?.[0]).toBe("Opening");
    const reloaded = await remountInNewRun(() => m.memory.files.clear());
    expect(reloaded.get().board.slotTitles[0]).toBe("Opening");
    expect(localStorage.getItem("pv-planners-journal-v1")).not.toContain("entries");
    vi.resetModules();
    expect((await import("./storedBoards")).currentStoredBoards()[0].titles?.[0]).toBe("Opening");
  });

  it("lets the pages that show where cards stand read an edit at once: this window from its copy, another through the key's journal", async () => {
    const { store, stop } = await openProject([boardA(), boardB()]);
    store.set((s) => ({ board: { ...s.board, slotTitles: ["Opening", null, null] } }));
    await new Promise((r) => setTimeout(r, 0));
    expect(m.currentStoredBoards()[0].titles?.[0]).toBe("Opening");
    expect(localStorage.getItem("pv-planners-v1")).not.toContain("Opening");
    vi.resetModules();
    const otherWindow = await import("./storedBoards");
    expect(otherWindow.currentStoredBoards().map((b) => b.titles?.[0])).toEqual(["Opening", null]);

    // Local storage refuses the boards: this window still reads the edit.
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    store.set((s) => ({ board: { ...s.board, slotTitles: ["Opening, again", null, null] } }));
    await new Promise((r) => setTimeout(r, 0));
    expect(m.currentStoredBoards()[0].titles?.[0]).toBe("Opening, again");
    stop();
  });

  it("writes one small journal segment for a keystroke in a note, and later only the board's notes file whole", async () => {
    const { store, stop } = await openProject([boardA(), boardB()]);
    m.memory.writes = [];
    editNote(store, 0, "a0!");
    await new Promise((r) => setTimeout(r, 0));
    expect(m.memory.writes).toEqual([{ name: expect.stringMatching(/^pv-planners-journal-v1-.+-1\.json$/), bytes: expect.any(Number) }]);
    expect(m.memory.writes[0].bytes).toBeLessThan(100);
    await m.flushWorkingFiles();
    const whole = m.memory.writes.map((w) => w.name).filter((n) => !n.startsWith("pv-planners-journal-v1"));
    expect(whole).toEqual(["pv-slotnotes-v1-board-a.json"]);
    stop();
  });

  it("checks a project from outside against the schemas before installing it", async () => {
    const junk = makeBoard("junk", { sceneChars: "Ann" as never, slotModes: [7, "research"] as never, actZones: 5 as never, notes: [null, 3, "ok"] as never });
    const { store, stop } = await openProject([junk], { charNotes: 5, extraChars: ["Ann", 7] });
    const stored = store.get().planners[0];
    expect(stored).toMatchObject({ sceneChars: [null, null, null], slotModes: ["writing", "research", "writing"], actZones: ["Act 1", "Act 2", "Act 3"], notes: [null, null, "ok"] });
    expect(store.get().records).toMatchObject({ charNotes: {}, extraChars: ["Ann"] });
    expect(JSON.parse(localStorage.getItem("pv-planners-v1")!).planners[0].slotModes).toEqual(["writing", "research", "writing"]);
    stop();
  });

  it("keeps card ids whose records could not be fetched", async () => {
    const store = m.createPlannerStore();
    store.fetchCards = () => Promise.reject(new Error("offline"));
    const stop = m.startPersistence(store);
    await m.installProject(store, { boards: [makeBoard("cards", { slotIds: [5, 999, null], slotStacks: [[998], null, null] })] });
    expect(store.get().board.slots.map((c) => c?.id ?? null)).toEqual([5, 999, null]);
    store.set((s) => ({ board: { ...s.board, slotTitles: ["edited", null, null] } }));
    const saved = JSON.parse(localStorage.getItem("pv-planners-v1")!).planners[0];
    expect(saved.slotIds).toEqual([5, 999, null]);
    expect(saved.slotStacks[0]).toEqual([998]);
    stop();
  });

  it("after a full local storage, raises the event once per failed save and the reload shows the newer boards from the file", async () => {
    const { store, stop } = await openProject([boardA()]);
    const full = vi.fn();
    window.addEventListener("pv-quota-exceeded", full);
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key.startsWith("pv-planners")) throw new DOMException("full", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    store.set((s) => ({ board: { ...s.board, slotTitles: ["newer", null, null] } }));
    await Promise.resolve();
    expect(full).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem("pv-planners-v1")).toBeNull();
    await m.flushWorkingFiles();
    expect((m.memory.read("pv-planners-v1.json") as { planners: Board[] }).planners[0].titles?.[0]).toBe("newer");
    stop();
    window.removeEventListener("pv-quota-exceeded", full);
    vi.restoreAllMocks();

    const project = await m.loadWorkingCopy();
    expect(project!.planners[0].titles?.[0]).toBe("newer");
  });

  it("writes character records 800 ms after the last edit: two characters' bios and two records all land, a record's newest value wins", async () => {
    const { store, stop } = await openProject([boardA()]);
    vi.useFakeTimers();
    const edit = (patch: object) => store.set((s) => ({ records: { ...s.records, ...patch } }));
    edit({ charBios: { Ann: { age: "30" } } });
    store.set((s) => ({ records: { ...s.records, charBios: { ...s.records.charBios, Ben: { age: "40" } } } }));
    edit({ charNotes: { Ann: "first" } });
    vi.advanceTimersByTime(500);
    edit({ charNotes: { Ann: "second" } });
    vi.advanceTimersByTime(500);
    expect(JSON.parse(localStorage.getItem("pv-char-bios-v1-board-a")!)).toEqual({ Ann: { age: "30" }, Ben: { age: "40" } });
    expect(JSON.parse(localStorage.getItem("pv-char-notes-v1-board-a")!)).toEqual({});
    vi.advanceTimersByTime(300);
    expect(JSON.parse(localStorage.getItem("pv-char-notes-v1-board-a")!)).toEqual({ Ann: "second" });
    stop();
  });

  it("flushes pending writes on unload", async () => {
    const { store, stop } = await openProject([boardA()]);
    vi.useFakeTimers();
    store.set((s) => ({ records: { ...s.records, charFacts: { Ann: [{ id: "f1" }] } } }));
    window.dispatchEvent(new Event("pagehide"));
    expect(JSON.parse(localStorage.getItem("pv-char-facts-v1-board-a")!)).toEqual({ Ann: [{ id: "f1" }] });
    stop();
  });

  it("lands pending writes of a replaced project before the new one's records, so they cannot overwrite them", async () => {
    const { store, stop } = await openProject([boardA()]);
    vi.useFakeTimers();
    store.set((s) => ({ records: { ...s.records, charNotes: { Ann: "old project" } } }));
    const installing = m.installProject(store, { boards: [boardA()], records: { charNotes: { Ann: "reopened" } } });
    await vi.advanceTimersByTimeAsync(1000);
    await installing;
    expect(JSON.parse(localStorage.getItem("pv-char-notes-v1-board-a")!)).toEqual({ Ann: "reopened" });
    stop();
  });
});

describe("purges", () => {
  const seed = (keys: string[]) => keys.forEach((k) => localStorage.setItem(k, "1"));
  const keys = () => Object.keys(localStorage).sort();

  it("on reload keeps only the project's keys, matching whole ids", () => {
    seed([
      "pv-track-order-v1-1",
      "pv-track-order-v1-12",
      "pv-char-notes-v1-K",
      "pv-char-notes-v1-K2",
      "kn_v1_K",
      "kn_v1_other",
      "pp_v1_other",
      "history_v1_K_1",
      "history_v1_K_12",
      "qc:snap:3:x",
      "pv-compile-cover-v1-1",
      "pv-planner-v3",
      "pv-favourites",
      "pv-seen",
      "qc-theme",
    ]);
    m.purgeForeignProjectKeys("K", ["1"]);
    m.purgeStaleHistoryKeys(["1"]);
    expect(keys()).toEqual(
      ["history_v1_K_1", "kn_v1_K", "kn_v1_other", "pv-char-notes-v1-K", "pv-compile-cover-v1-1", "pv-favourites", "pv-seen", "pv-track-order-v1-1", "qc-theme", "qc:snap:3:x"].sort(),
    );
  });

  // Every kind of value a project stores, with what each purge leaves of it:
  // [name, local-storage key or working file, after a reload, after the project is replaced, after Close Project].
  const beat = (id: string, text: string) => `<span data-beat-id="${id}" style="display:none"></span>${text}`;
  const recordPrefixes = [
    "pv-char-profiles-v1-",
    "pv-char-notes-v1-",
    "pv-loc-profiles-v1-",
    "pv-char-photos-v1-",
    "pv-char-bios-v1-",
    "pv-char-facts-v1-",
    "pv-char-backstory-v1-",
    "pv-extra-chars-v1-",
    "pv-extra-locs-v1-",
    "pv-char-order-v1-",
    "pv-char-pill-order-v1-",
    "pv-story-questions-v1-",
    "pp_v1_",
    "kn_v1_",
    "pv-cmm-v1-",
    "pv-reltree-v1-",
    "pv-char-colors-v1-",
    "pv-chapter-act-map-v1-",
    "pv-story-date-zones-v1-",
  ];
  const keptRecords = ["kn_v1_", "pv-char-pill-order-v1-"];

  type Where = "key" | "file";
  type Row = [name: string, where: Where, reload: boolean, replaced: boolean, closed: boolean];
  const history = ["pv-history-head-v1-board-a-board-b.json", ...[2, 3, 4, 5].map((n) => `pv-history-seg-v1-board-a-board-b-${n}.json`)];
  const table: Row[] = [
    // The project's records: every key goes with it but knowledge items' (the pills' order goes when another project's keys are kept).
    ...recordPrefixes.flatMap((prefix): Row[] => {
      const kept = keptRecords.includes(prefix);
      return [
        [`${prefix}board-a`, "key", true, prefix === "kn_v1_", prefix === "kn_v1_"],
        [`${prefix}board-a.json`, "file", true, kept, kept],
      ];
    }),
    // The boards' working copy.
    ...["board-a", "board-b"].flatMap((b): Row[] =>
      ["slotnotes", "stacknotes", "slotphotos", "stackphotos"].map((f) => [`pv-${f}-v1-${b}.json`, "file", true, false, false]),
    ),
    ["pv-track-order-v1-board-a", "key", true, false, false],
    ["pv-track-order-v1-board-a.json", "file", true, false, false],
    // A reload moves a legacy photo key it can read into its board's file.
    ["pv-slotphotos-v1-board-b", "key", false, false, false],
    ["pv-stackphotos-v1-board-b", "key", true, false, false],
    ["pv-compile-cover-v1-board-a", "key", true, false, false],
    // The revision history, old and new forms.
    ["history_v1_board-a_board-b", "key", true, false, false],
    ["pv-history-v1-board-a-board-b.json", "file", true, false, false],
    ["pv-history-steps-v1-board-a-board-b.json", "file", true, false, false],
    ...history.map((name): Row => [name, "file", true, false, false]),
    // The beats' versions: of a shown note, a stacked note on another board, a beat typed since the last refresh; and one of no beat here.
    ["pv-beat-snaps-v1-beat-a.json", "file", true, false, false],
    ["pv-beat-snaps-v1-beat-b.json", "file", true, false, false],
    ["pv-beat-snaps-v1-beat-new.json", "file", true, false, false],
    ["pv-beat-snaps-v1-elsewhere.json", "file", true, true, true],
    ["qc:snap:0:x", "key", true, false, false],
    ["qc:snapv2:beat-a", "key", true, true, true],
    // What stays whatever happens: the writing record, global keys, other programs' keys, files of no project.
    ["pv-record-v1-board-a.json", "file", true, true, true],
    ["pv-favourites", "key", true, true, true],
    ["pv-recents-v1", "key", true, true, true],
    ["pv-fav-order-v1", "key", true, true, true],
    ["qc-theme", "key", true, true, true],
    ["pv-snapshot-s1.json", "file", true, true, true],
    // Another project's keys left from before: gone once a project is loaded, but its knowledge items.
    ["pv-char-notes-v1-gone", "key", false, false, false],
    ["pp_v1_gone", "key", false, false, false],
    ["kn_v1_gone", "key", true, true, true],
    ["history_v1_gone_x", "key", false, false, false],
    ["pv-slotphotos-v1-gone", "key", false, false, false],
  ];

  const occasions: [string, (store: Store) => Promise<unknown>, 2 | 3 | 4][] = [
    ["a reload", () => remount(), 2],
    ["the project replaced by another (Open without Saving)", (store) => m.installProject(store, { boards: [makeBoard("other")] }), 3],
    ["Close Project", (store) => m.closeProjectStorage(store), 4],
  ];

  it.each(occasions)("%s leaves what the table says of every kind of stored value", async (_name, purge, column) => {
    const a = boardA();
    a.stackNotes = [[beat("beat-a", "stacked")], null, null];
    const b = boardB();
    b.notes = [beat("beat-b", "b0"), null, null];
    const records = { knowledgeItems: [{ id: "kn-1" }], charPillOrder: ["Ann"], plantPayoffs: [{ id: "pp-1" }], charBios: { Ann: { age: "30" } } };
    const { store, stop } = await openProject([a, b], records);
    store.set({ trackOrder: ["Track 1"] });
    // Typed into the shown board just now: the boards list does not hold it yet.
    editNote(store, 1, beat("beat-new", "just typed"));
    await m.flushWorkingFiles();
    for (const [name, where] of table) {
      if (where === "key" && localStorage.getItem(name) === null) localStorage.setItem(name, "[]");
      if (where === "file" && !m.memory.files.has(name)) m.memory.files.set(name, name.startsWith("pv-history-head") ? JSON.stringify({ from: 2, first: 4 }) : "[]");
    }
    await purge(store);
    await m.flushWorkingFiles();
    stop();
    const left = (name: string, where: Where) => (where === "key" ? localStorage.getItem(name) !== null : m.memory.files.has(name));
    const wrong = table.filter((row) => left(row[0], row[1]) !== row[column]).map((row) => `${row[0]} ${row[column] ? "removed" : "left"}`);
    expect(wrong).toEqual([]);
    if (column !== 4) return;
    // Close Project leaves no planner key but the global ones.
    expect(Object.keys(localStorage).filter((key) => /^(pv-|pp_v1_|history_v1_)/.test(key)).sort()).toEqual(["pv-fav-order-v1", "pv-favourites", "pv-project-closed", "pv-recents-v1"]);
  });

  // The boards of a project let go are handed over once more (an autosave, a
  // board command) while its stored copy is closing, their writes held by a
  // slow disk until after the purge removed the files: none may land.
  const lateSaves: [string, (store: Store) => void][] = [
    ["the shown board's autosave", (store) => editNote(store, 0, "typed while the next project opens")],
    ["a board command that stores the list", (store) => m.savePlanners(m.boardsForSave(store.get()).map((b) => ({ ...b, name: "Renamed" })), "board-a")],
  ];
  const boardFilesOfA = () => [...m.memory.files.keys()].filter((name) => /^pv-(slot|stack)(notes|photos)-v1-board-a\.json$/.test(name));
  it.each(lateSaves)("writes no board file of a project let go again after its purge: %s", async (_name, save) => {
    const { store, stop } = await openProject([boardA()]);
    expect(boardFilesOfA()).toHaveLength(3);
    let release = () => {};
    m.memory.writeGate = new Promise<void>((resolve) => (release = resolve));
    const closing = m.closeStoredBoards();
    save(store);
    await closing;
    await m.purgeProjectKeys("board-a", ["board-a"]);
    expect(boardFilesOfA()).toEqual([]);
    release();
    m.memory.writeGate = null;
    await m.flushWorkingFiles();
    stop();
    expect(boardFilesOfA()).toEqual([]);
  });

  // Edits of the project being replaced that arrive while its purge is under
  // way, with every write held until the purge has removed the files.
  const lateEdits: [string, (store: Store) => void][] = [
    ["an edit of the shown board", (store) => editNote(store, 0, "typed while the next project opens")],
    ["a character's notes", (store) => store.set((s) => ({ records: { ...s.records, charNotes: { Ann: "late" } } }))],
  ];
  it.each(lateEdits)("lets no edit made while a project is replaced bring its files back: %s", async (_name, edit) => {
    const { store, stop } = await openProject([boardA()]);
    let release = () => {};
    m.memory.writeGate = new Promise<void>((resolve) => (release = resolve));
    const installing = m.installProject(store, { boards: [makeBoard("other")] });
    edit(store);
    // The purge's removals do not wait for the held writes.
    await vi.waitFor(() => expect(boardFilesOfA()).toEqual([]));
    release();
    m.memory.writeGate = null;
    await installing;
    m.flushDebouncedWrites();
    await m.flushWorkingFiles();
    stop();
    const left = [...m.memory.files.keys(), ...Object.keys(localStorage)].filter((name) => name.includes("board-a") && !/^(kn_v1_|pv-char-pill-order-v1-|pv-record-v1-)/.test(name));
    expect(left).toEqual([]);
    expect(store.get().board.slotNotes).toEqual([null, null, null]);
  });

  // A board deleted from the project: its files stay while the project is
  // open (a snapshot taken before may bring it back) and go with the project.
  const deletedBoardOccasions: [string, (store: Store) => Promise<unknown>][] = [
    ["the project replaced by another", (store) => m.installProject(store, { boards: [makeBoard("other")] })],
    ["Close Project", (store) => m.closeProjectStorage(store)],
  ];
  it.each(deletedBoardOccasions)("removes the files of a board deleted earlier once %s", async (_name, purge) => {
    const boards = await import("../projects/boards");
    const { store, stop } = await openProject([boardA(), boardB()]);
    m.memory.files.set("pv-history-v1-board-a-board-b.json", "[]");
    localStorage.setItem("history_v1_board-a_board-b", "[]");
    localStorage.setItem("pv-stackphotos-v1-board-b", "[]");
    const ofB = () => [...m.memory.files.keys(), ...Object.keys(localStorage)].filter((name) => name.includes("board-b")).sort();
    const before = ofB();
    expect(before).toEqual(expect.arrayContaining(["pv-slotnotes-v1-board-b.json", "pv-stackphotos-v1-board-b.json", "pv-history-v1-board-a-board-b.json"]));
    await boards.deleteBoard({ store, mark: { note() {} } as never }, "board-b");
    await m.flushWorkingFiles();
    expect(ofB()).toEqual(before);
    await purge(store);
    await m.flushWorkingFiles();
    stop();
    expect(ofB()).toEqual([]);
  });

  it("removes orphan photo keys only when given boards", () => {
    seed(["pv-slotphotos-v1-a", "pv-slotphotos-v1-b", "pv-stackphotos-v1-b"]);
    m.purgeOrphanPhotoKeys([]);
    expect(keys()).toHaveLength(3);
    m.purgeOrphanPhotoKeys(["a"]);
    expect(keys()).toEqual(["pv-slotphotos-v1-a"]);
  });
});

describe("working-file names", () => {
  it.each([
    ["3f2b8c1e-0d4a-4e6b-9a7c-2b1d5e8f0a9c", true],
    ["demo-hamlet_1.v2", true],
    ["../secrets", false],
    ["a/b", false],
    ["a\\b", false],
    ["a..b", false],
    ["", false],
    ["x".repeat(201), false],
    [42, false],
  ])("%j is safe: %s", (id, safe) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(m.isSafeId(id)).toBe(safe);
    expect(m.boardFiles.slotNotes(id as string) !== null).toBe(safe);
  });

  it("never hands an unsafe id to the bridge", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const { store, stop } = await openProject([makeBoard("../../etc/passwd", { notes: ["x", null, null] })]);
    editNote(store, 0, "y");
    await m.flushWorkingFiles();
    expect(m.memory.writes.map((w) => w.name).filter((n) => !n.startsWith("pv-planners-"))).toEqual([]);
    stop();
  });
});
