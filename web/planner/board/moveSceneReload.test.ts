import type { Board } from "../records/boardRecord";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

// Each run of the web view gets fresh modules; local storage and the
// in-memory working files are all that carry over.
async function loadModel() {
  const bridge = await import("../../platform/desktopBridge");
  const [persistence, reload, storeModule, files, boards, operations] = await Promise.all([
    import("../store/persistence"),
    import("../store/reload"),
    import("../store/plannerStore"),
    import("../storage/workingFiles"),
    import("../projects/boards"),
    import("./projectOperations"),
  ]);
  return {
    memory: (bridge as unknown as { memory: import("../storage/testing/memoryBridge").MemoryBridge }).memory,
    ...persistence,
    ...reload,
    ...storeModule,
    ...files,
    ...boards,
    ...operations,
  };
}

type Model = Awaited<ReturnType<typeof loadModel>>;
let m: Model;
type Store = ReturnType<Model["createPlannerStore"]>;

beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  m = await loadModel();
  m.memory.reset();
});

const first: Board = {
  id: "first",
  name: "First",
  slotIds: [-1, 5, -1],
  chapterTitles: ["Main", null, null],
  titles: ["Opening", "The Duel", "After"],
  notes: [null, "<p>Swords.</p>", null],
  slotStacks: [null, [-1], null],
  stackTitles: [null, ["Parry"], null],
  stackNotes: [null, ["stacked note"], null],
  slotPhotos: [null, { src: "data:duel" }, null],
};

const second: Board = {
  id: "second",
  name: "Second",
  slotIds: [-1, -1, -1],
  chapterTitles: ["Orphan Scenes", "Later", null],
  titles: ["Stray", "Own", "Own, too"],
  notes: ["stray note", "own note", null],
  slotPhotos: [null, { src: "data:own" }, null],
};

/** A board that never had a note or a photo: it has no such files yet. */
const bare: Board = { id: "second", name: "Second", slotIds: [null, null], chapterTitles: ["Track 1", null] };

const session = (store: ReturnType<Model["createPlannerStore"]>) => ({ store, mark: { note() {} } as never });

async function openProject(target: Board) {
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  const stop = m.startPersistence(store);
  await m.installProject(store, { boards: [first, target] });
  await m.flushWorkingFiles();
  return { store, stop };
}

/** The page mounted again in a new run with what storage holds, showing the board `boardId`. */
async function reloadAndShow(files: Map<string, string>, boardId: string) {
  vi.resetModules();
  m = await loadModel();
  m.memory.reset();
  for (const [name, text] of files) m.memory.files.set(name, text);
  m.isFirstPlannerMount();
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  const stop = m.startPersistence(store);
  await m.mountPlanner(store);
  await m.switchBoard(session(store), boardId);
  return { board: store.get().board, stop };
}

const showTarget = (store: Store) => m.switchBoard(session(store), "second");

describe("a scene moved to another board", () => {
  it.each([
    [
      "a board with notes and photos, shown after the move",
      second,
      showTarget,
      {
        slotTitles: ["Stray", "The Duel", "Own", "Own, too"],
        slotNotes: ["stray note", "<p>Swords.</p>", "own note", null],
        slotPhotos: [null, { src: "data:duel" }, { src: "data:own" }, null],
      },
    ],
    [
      "a board with notes and photos, not shown before the reload",
      second,
      async () => {},
      {
        slotTitles: ["Stray", "The Duel", "Own", "Own, too"],
        slotNotes: ["stray note", "<p>Swords.</p>", "own note", null],
        slotPhotos: [null, { src: "data:duel" }, { src: "data:own" }, null],
      },
    ],
    [
      "a board that had no notes or photos",
      bare,
      async () => {},
      { slotTitles: [null, null, "The Duel"], slotNotes: [null, null, "<p>Swords.</p>"], slotPhotos: [null, null, { src: "data:duel" }] },
    ],
  ])("keeps its note, stacked note and photo there across a reload: %s", async (_, target, before, expected) => {
    const { store, stop } = await openProject(target);
    const uid = store.get().board.slots[1]!.uid;
    expect(m.projectOperations(store).moveSceneToBoard(1, "second", uid)).toBe(true);
    await before(store);
    await new Promise((resolve) => setTimeout(resolve, 0));
    // The page goes before the files are written whole.
    const files = new Map(m.memory.files);
    stop();

    const { board, stop: stopAgain } = await reloadAndShow(files, "second");
    stopAgain();
    await m.flushWorkingFiles();
    const at = expected.slotTitles.indexOf("The Duel");
    expect({ slotTitles: board.slotTitles, slotNotes: board.slotNotes, slotPhotos: board.slotPhotos }).toEqual(expected);
    expect(board.stackNotes[at]).toEqual(["stacked note"]);
  });
});

describe("a project just opened", () => {
  it("has every board's notes and photos in its working files once it shows, so a reload straight away keeps them", async () => {
    const store = m.createPlannerStore();
    store.fetchCards = async () => {};
    const stop = m.startPersistence(store);
    await m.installProject(store, { boards: [first, second] });
    const files = new Map(m.memory.files);
    stop();

    const { board, stop: stopAgain } = await reloadAndShow(files, "second");
    stopAgain();
    await m.flushWorkingFiles();
    expect({ slotNotes: board.slotNotes, slotPhotos: board.slotPhotos }).toEqual({
      slotNotes: ["stray note", "own note", null],
      slotPhotos: [null, { src: "data:own" }, null],
    });
  });
});
