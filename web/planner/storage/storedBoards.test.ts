import type { Board } from "../records/boardRecord";
import type { MemoryBridge } from "./testing/memoryBridge";

vi.mock("../../platform/desktopBridge", () => import("./testing/memoryBridge"));

// Each run of the web view gets fresh modules; local storage and the
// in-memory working files are all that carry over, as after a crash.
async function loadModel() {
  const bridge = await import("../../platform/desktopBridge");
  const [persistence, reload, storeModule, schema, slots, stacks, boards, files, applyBoard] = await Promise.all([
    import("../store/persistence"),
    import("../store/reload"),
    import("../store/plannerStore"),
    import("../records/boardSchema"),
    import("../board/slotOperations"),
    import("../board/stackOperations"),
    import("../projects/boards"),
    import("./workingFiles"),
    import("../store/applyBoard"),
  ]);
  return {
    memory: (bridge as unknown as { memory: MemoryBridge }).memory,
    ...persistence,
    ...reload,
    ...storeModule,
    ...schema,
    ...slots,
    ...stacks,
    ...boards,
    ...files,
    ...applyBoard,
  };
}

type Model = Awaited<ReturnType<typeof loadModel>>;
type Store = ReturnType<Model["createPlannerStore"]>;
type Edit = (m: Model, store: Store) => void | Promise<void>;
let m: Model;

beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  m = await loadModel();
  m.memory.reset();
});

afterEach(() => {
  vi.restoreAllMocks();
});

const isJournal = (name: string) => name.startsWith("pv-planners-journal-v1");

/** Lets the writes of the last change land. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

async function openProject(boards: Board[]) {
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  const stop = m.startPersistence(store);
  await m.installProject(store, { boards });
  await m.flushWorkingFiles();
  return { store, stop };
}

/** Boards compared as the page would show them: every field read through the schema, card uids aside. */
function shown(planners: readonly Board[], activeId: string | null) {
  return { activeId, planners: planners.map((b) => m.boardRecordFromState(b, m.boardStateFromRecord(b))) };
}

const shownNow = (store: Store) => shown(m.boardsForSave(store.get()), store.get().activeId);

/** The page mounted again after the web view started over with what storage holds. */
async function reloadInNewRun(files: Map<string, string>) {
  vi.resetModules();
  m = await loadModel();
  m.memory.reset();
  for (const [name, text] of files) m.memory.files.set(name, text);
  m.isFirstPlannerMount();
  const project = await m.loadWorkingCopy();
  // What the load writes back lands before anything else runs on the same storage.
  await m.flushWorkingFiles();
  return shown(project!.planners, project!.activeId);
}

const change = (edit: (m: Model, state: ReturnType<Store["get"]>) => Partial<ReturnType<Store["get"]>> | null): Edit => (m, store) =>
  store.set(edit(m, store.get()) ?? {});

// ---------------------------------------------------------------------------

const slotCount = 2000;
const stacked = (s: number) => s % 10 === 0;
const note = (s: number) => Array.from({ length: 500 }, (_, w) => `word${(s * 13 + w) % 997}`).join(" ");

// A long series: 2,000 slots, 1,000,000 words of notes, a stacked card every tenth slot.
const series: Board = {
  id: "series",
  name: "Series",
  slotIds: Array.from({ length: slotCount }, (_, s) => 1000 + s),
  chapterTitles: Array.from({ length: slotCount }, (_, s) => (s % 50 === 0 ? `Track ${s / 50 + 1}` : null)),
  titles: Array.from({ length: slotCount }, (_, s) => `Scene ${s + 1}`),
  notes: Array.from({ length: slotCount }, (_, s) => note(s)),
  sceneChars: Array.from({ length: slotCount }, () => ["Ann", "Ben"]),
  slotStacks: Array.from({ length: slotCount }, (_, s) => (stacked(s) ? [5000 + s] : null)),
  stackTitles: Array.from({ length: slotCount }, (_, s) => (stacked(s) ? ["Aside"] : null)),
  stackNotes: Array.from({ length: slotCount }, (_, s) => (stacked(s) ? [note(s + 1)] : null)),
};

const planners = "pv-planners-v1.json";
const slotNotes = "pv-slotnotes-v1-series.json";
const stackNotes = "pv-stacknotes-v1-series.json";
const slotPhotos = "pv-slotphotos-v1-series.json";
const stackPhotos = "pv-stackphotos-v1-series.json";

const seriesEdits: [string, Edit, string[]][] = [
  ["a word typed in a note", change((m, s) => m.setSlotNote(s, 1000, `${s.board.slotNotes[1000]} typed`)), [slotNotes]],
  ["a word typed in a title", change((m, s) => m.setSlotTitle(s, 1001, `${s.board.slotTitles[1001]} revised`)), [planners]],
  ["a word typed in a stacked card's note", change((m, s) => m.setStackNote(s, 1010, 0, `${s.board.stackNotes[1010]?.[0]} more`)), [stackNotes]],
  ["a slot inserted", change((m, s) => m.insertSlot(s, 700, true)), [planners, slotNotes, stackNotes, slotPhotos, stackPhotos]],
  ["a slot deleted", change((m, s) => m.deleteSlot(s, 1500)), [planners, slotNotes, stackNotes, slotPhotos, stackPhotos]],
  ["a stack moved across the board", change((m, s) => m.moveCard(s, 20, null, 1980)), [planners, slotNotes, stackNotes, stackPhotos]],
];

describe("a pause on a 2,000-slot board", () => {
  it("writes one journal segment of at most 64 KB and to local storage only that change, the touched files whole later, and reloads to the same boards", async () => {
    const { store, stop } = await openProject([series]);
    const keysWritten: { key: string; bytes: number }[] = [];
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key.startsWith("pv-planners")) keysWritten.push({ key, bytes: value.length });
      setItem.call(this, key, value);
    });

    for (const [label, edit, whole] of seriesEdits) {
      m.memory.writes = [];
      keysWritten.length = 0;
      await edit(m, store);
      await settle();
      expect(m.memory.writes.map((w) => isJournal(w.name)), label).toEqual([true]);
      expect(m.memory.writes[0].bytes, label).toBeLessThanOrEqual(64 * 1024);
      // Local storage gets the journal's small head and, when the slim copy changed, this change's own key: never the whole copy.
      const [head, ...changes] = [...keysWritten].reverse();
      expect(head.key, label).toBe("pv-planners-journal-v1");
      expect(head.bytes, label).toBeLessThanOrEqual(200);
      expect(changes.map((w) => w.key), label).toEqual(whole.includes(planners) ? [expect.stringMatching(/^pv-planners-journal-v1-.+-\d+$/)] : []);
      expect(keysWritten.reduce((sum, w) => sum + w.bytes, 0), label).toBeLessThanOrEqual(64 * 1024);

      m.memory.writes = [];
      await m.flushWorkingFiles();
      expect(new Set(m.memory.writes.map((w) => w.name).filter((name) => !isJournal(name))), label).toEqual(new Set(whole));
    }
    const expected = shownNow(store);
    stop();
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });
});

describe("a reload of a long board", () => {
  const boardFiles = [planners, slotNotes, stackNotes, slotPhotos, stackPhotos];
  const journalHead = "pv-planners-journal-v1.json";
  const openProjectFile = "pv-open-project-v1.json";

  async function storedSeries() {
    const { store, stop } = await openProject([series]);
    await change((m, s) => m.setSlotNote(s, 1000, `${s.board.slotNotes[1000]} typed`))(m, store);
    await settle();
    const expected = shownNow(store);
    stop();
    return { files: new Map(m.memory.files), expected };
  }

  it("asks for the open-project file, the journal and every board file at once, the long ones last, and reads each once", async () => {
    const { files, expected } = await storedSeries();
    vi.resetModules();
    m = await loadModel();
    m.memory.reset();
    for (const [name, text] of files) m.memory.files.set(name, text);
    let open!: () => void;
    m.memory.readGate = new Promise((resolve) => (open = resolve));
    m.isFirstPlannerMount();
    const loading = m.loadWorkingCopy();
    await settle();
    // Nothing has answered yet: the reads were all issued before any came back.
    expect(m.memory.reads.slice(0, 2)).toEqual([openProjectFile, journalHead]);
    expect(new Set(m.memory.reads.slice(2))).toEqual(new Set(boardFiles));
    open();
    const project = await loading;
    expect(shown(project!.planners, project!.activeId)).toEqual(expected);
    for (const name of boardFiles) expect(m.memory.reads.filter((r) => r === name), name).toHaveLength(1);
  });

  it("reads no board file when local storage and the open-project file say the project was closed", async () => {
    const { files } = await storedSeries();
    vi.resetModules();
    m = await loadModel();
    m.memory.reset();
    for (const [name, text] of files) m.memory.files.set(name, text);
    m.memory.files.set(openProjectFile, JSON.stringify({ projectKey: null, document: null }));
    localStorage.setItem("pv-project-closed", "1");
    m.isFirstPlannerMount();
    expect(await m.loadWorkingCopy()).toBeNull();
    expect(m.memory.reads).toEqual([openProjectFile]);
  });
});

describe("when a board's notes file is written whole", () => {
  const editNote = change((m, s) => m.setSlotNote(s, 1000, `${s.board.slotNotes[1000]} typed`));
  const wholeFiles = () => m.memory.writes.map((w) => w.name).filter((name) => !isJournal(name));

  afterEach(() => {
    vi.useRealTimers();
  });

  it("is not at a pause: the pause writes the change's segment, and local storage only the change, however long the pause", async () => {
    const { keyAfterIdleMs } = await import("./storedBoards");
    const { store, stop } = await openProject([series]);
    vi.useFakeTimers();
    const keysWritten: { key: string; bytes: number }[] = [];
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key.startsWith("pv-planners")) keysWritten.push({ key, bytes: key.length + value.length });
      setItem.call(this, key, value);
    });
    m.memory.writes = [];
    await editNote(m, store);
    await vi.advanceTimersByTimeAsync(keyAfterIdleMs * 3);
    expect(m.memory.writes).toEqual([{ name: expect.stringMatching(/^pv-planners-journal-v1-.+\.json$/), bytes: expect.any(Number) }]);
    expect(m.memory.writes[0].bytes).toBeLessThanOrEqual(64 * 1024);
    expect(keysWritten.map((w) => w.key)).toEqual(["pv-planners-journal-v1"]);

    // One field of the slim copy: a few hundred bytes, not the 2,000 slots' copy.
    keysWritten.length = 0;
    await change((m, s) => m.setSlotTitle(s, 1001, "Retitled"))(m, store);
    await vi.advanceTimersByTimeAsync(keyAfterIdleMs * 10);
    expect(keysWritten.map((w) => w.key)).toEqual([expect.stringMatching(/^pv-planners-journal-v1-.+-\d+$/), "pv-planners-journal-v1"]);
    expect(keysWritten.reduce((sum, w) => sum + w.bytes, 0)).toBeLessThan(512);
    expect(wholeFiles()).toEqual([]);
    vi.useRealTimers();
    const expected = shownNow(store);
    stop();
    vi.restoreAllMocks();
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });

  it.each<[string, Edit]>([
    ["the working files are flushed, as a save and the window's close do", (m) => m.flushWorkingFiles()],
    ["the page goes", (m, store) => m.persistOnUnload(store.get())],
    ["another board is shown", (m, store) => m.switchBoard(session(store), "second")],
    [
      "the journal has grown past its bound",
      async (m, store) => {
        for (let i = 0; i < 300; i++) {
          await change((m, s) => m.setSlotNote(s, 3, `edit ${i}`))(m, store);
          await settle();
        }
      },
    ],
  ])("is when %s", async (_, occasion) => {
    const { store, stop } = await openProject([series, small("second")]);
    await editNote(m, store);
    await settle();
    m.memory.writes = [];
    await occasion(m, store);
    await vi.waitFor(() => expect(wholeFiles()).toContain(slotNotes));
    const expected = shownNow(store);
    stop();
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });
});

// ---------------------------------------------------------------------------

const small = (id: string, fields: Partial<Board> = {}): Board => ({
  id,
  name: id,
  slotIds: [1, 2, 3, 4, 5],
  chapterTitles: ["Track 1", null, null, "Track 2", null],
  titles: ["One", "Two", "Three", "Four", "Five"],
  notes: ["first note", null, "third note", null, null],
  slotStacks: [null, [7], null, null, null],
  stackNotes: [null, ["stacked note"], null, null, null],
  slotPhotos: [{ src: "data:one" }, null, null, null, null],
  ...fields,
});

const longText = "The harbour lights came on one by one while she waited at the end of the pier.";

const session = (store: Store) => ({ store, mark: { note() {} } as never });

/** Changes of every kind, with the stored copy brought up to date in between. */
const sequence: Edit[] = [
  change((m, s) => m.setSlotNote(s, 0, longText)),
  change((m, s) => m.setSlotNote(s, 0, `${longText} Then the fog.`)),
  change((m, s) => m.setSlotTitle(s, 2, "Three, revised")),
  change((m, s) => m.insertSlot(s, 1, true)),
  change((m, s) => m.setStackNote(s, 2, 0, "stacked, revised")),
  change((m, s) => m.moveCard(s, 2, null, 5)),
  (m) => m.flushWorkingFiles(),
  // A pause while the files are being written whole.
  async (m, store) => {
    const fold = m.flushWorkingFiles();
    await settle();
    await change((m, s) => m.setSlotNote(s, 3, `${longText} Written mid-fold.`))(m, store);
    await fold;
  },
  // An insertion, and the page going before its segment is written.
  (m, store) => {
    change((m, s) => m.insertSlot(s, 0, false))(m, store);
    m.persistOnUnload(store.get());
  },
  change((m, s) => m.deleteSlot(s, 3)),
  // A journal past its bound: the files take it in by themselves.
  change((m, s) => m.setSlotNote(s, 1, longText.repeat(15_000))),
  change((m, s) => m.setSlotNote(s, 1, "short again")),
  change((_, s) => ({ board: { ...s.board, slotPhotos: s.board.slotPhotos.map((p, i) => (i === 4 ? { src: "data:new" } : p)) } })),
  (m, store) => m.switchBoard(session(store), "second"),
  change((m, s) => m.setSlotNote(s, 4, `${longText} On the second board.`)),
  (m, store) => m.renameBoard(session(store), "first", "First, renamed"),
  (m) => m.flushWorkingFiles(),
  change((m, s) => m.setSlotTitle(s, 0, "Second board, first title")),
];

/** Every write of the boards' storage in order, as it lands: local-storage keys and working files. */
type Landed = { kind: "key"; key: string; value: string | null } | { kind: "file"; name: string; text: string | null };

/** Records every write from now on; the function returned stops the recording. */
function recordLandings(memory: MemoryBridge, into: Landed[]): () => void {
  class Recording extends Map<string, string> {
    set(name: string, text: string) {
      into.push({ kind: "file", name, text });
      return super.set(name, text);
    }
    delete(name: string) {
      into.push({ kind: "file", name, text: null });
      return super.delete(name);
    }
  }
  const recording = new Recording(memory.files);
  memory.files = recording;
  const setItem = Storage.prototype.setItem;
  const removeItem = Storage.prototype.removeItem;
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
    if (key.startsWith("pv-planners")) into.push({ kind: "key", key, value });
    setItem.call(this, key, value);
  });
  vi.spyOn(Storage.prototype, "removeItem").mockImplementation(function (this: Storage, key: string) {
    if (key.startsWith("pv-planners")) into.push({ kind: "key", key, value: null });
    removeItem.call(this, key);
  });
  return () => {
    memory.files = new Map(recording);
    vi.restoreAllMocks();
  };
}

const plannerKeys = () => Object.keys(localStorage).filter((key) => key.startsWith("pv-planners"));

describe("a crash at any write", () => {
  it("reloads to the boards as one pause left them, never older than the last pause whose writes all landed", async () => {
    const { store, stop } = await openProject([small("first"), small("second", { notes: [null, null, null, null, "last"] })]);
    const startFiles = new Map(m.memory.files);
    const startKeys = new Map(plannerKeys().map((key) => [key, localStorage.getItem(key)!]));
    const landed: Landed[] = [];
    const stopRecording = recordLandings(m.memory, landed);

    const states = [shownNow(store)];
    const landedBy = [0];
    for (const edit of sequence) {
      await edit(m, store);
      await settle();
      states.push(shownNow(store));
      landedBy.push(landed.length);
    }
    await m.flushWorkingFiles();
    stop();
    stopRecording();
    const otherKeys = new Map(Object.keys(localStorage).filter((key) => !key.startsWith("pv-planners")).map((key) => [key, localStorage.getItem(key)!]));
    const stateTexts = states.map((s) => JSON.stringify(s));

    for (let cut = 0; cut <= landed.length; cut++) {
      const files = new Map(startFiles);
      const keys = new Map(startKeys);
      for (const w of landed.slice(0, cut)) {
        if (w.kind === "file") {
          if (w.text === null) files.delete(w.name);
          else files.set(w.name, w.text);
        } else if (w.value === null) keys.delete(w.key);
        else keys.set(w.key, w.value);
      }
      localStorage.clear();
      for (const [key, value] of [...otherKeys, ...keys]) localStorage.setItem(key, value);

      const reloaded = JSON.stringify(await reloadInNewRun(files));
      // A fold changes no boards, so the latest pause with the same boards is the one reached.
      const pause = stateTexts.lastIndexOf(reloaded);
      const lastWhole = landedBy.filter((count) => count <= cut).length - 1;
      expect(pause, `cut after ${cut} of ${landed.length} writes: ${reloaded}`).toBeGreaterThanOrEqual(lastWhole);
    }
  });
});

describe("a revision put back", () => {
  it("reaches the notes file too, so a reload shows the notes of the revision", async () => {
    const { store, stop } = await openProject([small("first")]);
    const { restoreRevision, revisionFields } = await import("../board/revisionHistory");
    const entry = { ...revisionFields(store.get()), ts: 1, label: "before" };
    await change((m, s) => m.setSlotNote(s, 0, "written after the revision"))(m, store);
    await m.flushWorkingFiles();

    await restoreRevision(store, entry);
    await m.flushWorkingFiles();
    expect(store.get().board.slotNotes[0]).toBe("first note");
    const expected = shownNow(store);
    stop();
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });
});

describe("a long run of pauses without a longer one", () => {
  it("keeps every write of the key's journal small, and reloads to the last pause", async () => {
    const { store, stop } = await openProject([small("first")]);
    const journalWrites: number[] = [];
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key === "pv-planners-journal-v1") journalWrites.push(value.length);
      setItem.call(this, key, value);
    });
    for (let i = 0; i < 120; i++) {
      // A new title of 1,000 characters each time, so each pause records about that much.
      await change((m, s) => m.setSlotTitle(s, i % 5, String(i).padEnd(1000, String.fromCharCode(97 + (i % 26)))))(m, store);
      await settle();
    }
    expect(Math.max(...journalWrites)).toBeLessThanOrEqual(64 * 1024);
    const expected = shownNow(store);
    stop();
    vi.restoreAllMocks();
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });
});

describe("a full disk", () => {
  it("tells the writer, keeps the changes in local storage, and stores them whole once there is room", async () => {
    const { store, stop } = await openProject([small("first")]);
    const notices = vi.fn();
    window.addEventListener("pv-quota-exceeded", notices);
    m.memory.failWrites = true;
    await change((m, s) => m.setSlotNote(s, 0, longText))(m, store);
    await change((m, s) => m.insertSlot(s, 0, true))(m, store);
    await settle();
    expect(notices).toHaveBeenCalled();
    await m.flushWorkingFiles();

    m.memory.failWrites = false;
    await change((m, s) => m.setSlotTitle(s, 1, "after the disk had room"))(m, store);
    await m.flushWorkingFiles();
    const expected = shownNow(store);
    stop();
    window.removeEventListener("pv-quota-exceeded", notices);
    localStorage.removeItem("pv-planners-v1");
    expect(await reloadInNewRun(new Map(m.memory.files))).toEqual(expected);
  });
});
