import { stateOf } from "./testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerState, type PlannerStoreHandle } from "../store/plannerStore";
import {
  appendRevision,
  historyText,
  restoreRevision,
  revisionFields,
  revisionLabel,
  startRevisionHistory,
  type RevisionEntry,
  type RevisionFields,
} from "./revisionHistory";
import { memory } from "../storage/testing/memoryBridge";
import { flushWorkingFiles, orderedWritesDone } from "../storage/workingFiles";

vi.mock("../../platform/desktopBridge", () => import("../storage/testing/memoryBridge"));

const boardA: Board = { id: "ba", name: "A", slotIds: [1, 2], chapterTitles: ["T", null], titles: ["one", "two"] };
const boardB: Board = { id: "bb", name: "B", slotIds: [3], chapterTitles: ["U"], titles: ["three"] };

function openProject(): PlannerStoreHandle {
  const base = stateOf(boardA, {}, { loaded: true, startScreen: false, projectKey: "ba" });
  return createPlannerStore({ ...base, planners: [boardA, boardB] });
}

const editTitle = (store: PlannerStoreHandle, k: number, title: string) =>
  store.set((s: PlannerState) => {
    const slotTitles = [...s.board.slotTitles];
    slotTitles[k] = title;
    return { board: { ...s.board, slotTitles } };
  });

/**
 * The active board's history as a reload reads it back from its files, once
 * the queued writes are down: stopped as soon as it is read, before it could
 * record the board.
 */
async function storedHistory(store: PlannerStoreHandle = openProject()): Promise<RevisionEntry[]> {
  await orderedWritesDone();
  const reload = startRevisionHistory(createPlannerStore(store.get()));
  const unsubscribe = reload.history.subscribe(() => reload.stop());
  await vi.advanceTimersByTimeAsync(1500);
  await vi.runAllTimersAsync();
  unsubscribe();
  reload.stop();
  return [...reload.history.get()];
}

/** An entry as a reload gives it back: the run's card uids stay behind. */
const asStored = ({ slotUids: _, ...entry }: RevisionEntry) => ({ ...entry, guideCurve: entry.guideCurve ?? null });

beforeEach(() => {
  memory.reset();
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe("revisionLabel", () => {
  const base = revisionFields(stateOf(boardA));
  const variant = (change: Partial<RevisionFields>) => ({ ...base, ...change });
  it.each([
    ["no entry yet", undefined, base, "Initial snapshot"],
    ["more slots", base, variant({ slotIds: [1, 2, null] }), "Added stack"],
    ["fewer slots", base, variant({ slotIds: [1] }), "Removed stack"],
    ["other cards, same count", base, variant({ slotIds: [2, 1], titles: ["x", "y"] }), "Moved stack"],
    ["acts and characters", base, variant({ actMarkers: [0], slotChars: [["Ann"], null] }), "Changed act structure"],
    ["characters and colours", base, variant({ slotChars: [["Ann"], null], slotColors: ["#f00", null] }), "Updated characters"],
    ["colours", base, variant({ slotColors: ["#f00", null] }), "Changed colour"],
    ["locations", base, variant({ slotLocations: ["Inn", null] }), "Updated location"],
    ["chapters", base, variant({ slotChapterTags: ["Ch", null] }), "Updated chapters"],
    ["titles and notes", base, variant({ titles: ["x", "two"], notes: ["n", null] }), "Edited title"],
    ["notes", base, variant({ notes: ["n", null] }), "Edited notes"],
    ["chapter order only", base, variant({ chapterOrder: ["Ch"] }), "Updated arc"],
    [
      "a missing title against a stored null, chapter order aside",
      variant({ titles: ["one", null] }),
      variant({ titles: ["one", undefined as unknown as null], chapterOrder: ["Ch"] }),
      "Updated arc",
    ],
  ])("%s: %s", (_, newest, next, label) => {
    expect(revisionLabel(newest, next)).toBe(label);
  });

  it("keeps the newest 20 entries", () => {
    let history: RevisionEntry[] = [];
    for (let i = 0; i < 21; i++) history = appendRevision(history, { ...base, ts: i, label: "x" });
    expect(history.map((e) => e.ts)).toEqual(Array.from({ length: 20 }, (_, i) => i + 1));
  });
});

describe("recording", () => {
  it("records the shape 1.5 s after it settles, labels the edit, skips a repeat and writes the board's file", async () => {
    const store = openProject();
    const { history, stop } = startRevisionHistory(store, () => 42);
    await vi.advanceTimersByTimeAsync(1500);
    expect(history.get().map((e) => e.label)).toEqual(["Initial snapshot"]);

    editTitle(store, 0, "On");
    await vi.advanceTimersByTimeAsync(1000);
    editTitle(store, 0, "Once");
    await vi.advanceTimersByTimeAsync(1499);
    expect(history.get()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(history.get().map((e) => e.label)).toEqual(["Initial snapshot", "Edited title"]);
    expect(history.get()[1]).toMatchObject({ ts: 42, titles: ["Once", "two"], slotIds: [1, 2] });

    editTitle(store, 0, "Twice");
    editTitle(store, 0, "Once");
    await vi.advanceTimersByTimeAsync(1500);
    expect(history.get()).toHaveLength(2);
    await vi.runAllTimersAsync();
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    stop();
  });

  it("reads a board's stored history once the board has been shown a moment, not while it first paints", async () => {
    const recorded = { ...revisionFields(stateOf(boardA)), ts: 1, label: "Initial snapshot" };
    memory.files.set("pv-history-v1-ba-ba.json", JSON.stringify([recorded]));
    const read = vi.spyOn(memory.files, "get");
    const store = openProject();
    const { history, stop } = startRevisionHistory(store);
    await vi.advanceTimersByTimeAsync(1499);
    expect(read).not.toHaveBeenCalledWith("pv-history-v1-ba-ba.json");
    expect(history.get()).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(history.get()).toEqual([recorded]);
    read.mockRestore();
    stop();
  });

  it("loads each board's own history on a switch and adds no entry for a board shown as last recorded", async () => {
    const recorded = { ...revisionFields(stateOf(boardB)), ts: 1, label: "Initial snapshot" };
    memory.files.set("pv-history-v1-ba-bb.json", JSON.stringify([recorded]));
    const store = openProject();
    const { history, stop } = startRevisionHistory(store);
    await vi.advanceTimersByTimeAsync(1500);
    store.set({ ...stateOf(boardB), loaded: true, startScreen: false, projectKey: "ba", planners: [boardA, boardB] });
    await vi.advanceTimersByTimeAsync(1500);
    expect(history.get()).toEqual([recorded]);
    stop();
  });

  it("moves a legacy history key into the board's file", async () => {
    const legacy = [{ ...revisionFields(stateOf(boardA)), ts: 5, label: "Initial snapshot" }];
    localStorage.setItem("history_v1_ba_ba", JSON.stringify(legacy));
    const store = openProject();
    const { history, stop } = startRevisionHistory(store);
    await vi.advanceTimersByTimeAsync(1500);
    expect(history.get()).toEqual(legacy);
    expect(localStorage.getItem("history_v1_ba_ba")).toBeNull();
    await vi.runAllTimersAsync();
    expect(memory.read("pv-history-v1-ba-ba.json")).toEqual(legacy);
    stop();
  });
});

describe("the history files", () => {
  const list = "pv-history-v1-ba-ba.json";
  const steps = "pv-history-steps-v1-ba-ba.json";
  const longBoard: Board = {
    id: "ba",
    name: "Long",
    // Long enough that the whole board outweighs what the steps may hold (a
    // megabyte), and no longer, so what the test proves takes little time.
    slotIds: Array.from({ length: 500 }, (_, i) => i + 1),
    chapterTitles: ["T", ...Array.from({ length: 499 }, () => null)],
    titles: Array.from({ length: 500 }, (_, i) => `Scene ${i}`),
    notes: Array.from({ length: 500 }, (_, i) => `<p>${`Scene ${i} goes on. `.repeat(150)}</p>`),
  };
  const editNote = (store: PlannerStoreHandle, k: number, note: string) =>
    store.set((s: PlannerState) => {
      const slotNotes = [...s.board.slotNotes];
      slotNotes[k] = note;
      return { board: { ...s.board, slotNotes } };
    });
  const insertSlot = (store: PlannerStoreHandle, k: number) =>
    store.set((s: PlannerState) => {
      const b = s.board;
      const at = <T>(list: readonly T[], value: T) => [...list.slice(0, k), value, ...list.slice(k)];
      return {
        board: {
          ...b,
          slots: at(b.slots, { ...b.slots[0]!, id: 9999, uid: "new" }),
          slotTitles: at(b.slotTitles, "Inserted"),
          slotNotes: at(b.slotNotes, null),
          statuses: at(b.statuses, null),
          sceneColors: at(b.sceneColors, null),
          slotChars: at(b.slotChars, null),
          slotLocations: at(b.slotLocations, null),
          slotChapterTags: at(b.slotChapterTags, null),
        },
      };
    });
  const settled = async () => {
    await vi.advanceTimersByTimeAsync(1500);
    await vi.runAllTimersAsync();
  };

  const head = "pv-history-head-v1-ba-ba.json";
  const segments = () => [...memory.files.keys()].filter((name) => name.startsWith("pv-history-seg-v1-ba-ba-"));

  it("writes each pause's step as a small segment however many steps precede it, and the history file whole only once the steps outgrow theirs", async () => {
    const store = createPlannerStore(stateOf(longBoard, {}, { loaded: true, startScreen: false, projectKey: "ba" }));
    let clock = 1;
    const { history, stop } = startRevisionHistory(store, () => clock++);
    await settled();
    // The first entry carries the whole board, more than the steps hold.
    expect(memory.writes.map((w) => w.name)).toEqual([list, head, head]);
    // Steps of about 10 kB each, 400 kB in all.
    for (let k = 0; k < 40; k++) {
      editNote(store, k, `<p>${`Draft ${k}. `.repeat(1000)}</p>`);
      await settled();
    }
    expect(segments()).toHaveLength(40);

    for (const change of [
      () => editNote(store, 120, "<p>Rewritten.</p>"),
      () => insertSlot(store, 3),
      () => editTitle(store, 499, "Last"),
    ]) {
      memory.writes = [];
      change();
      await settled();
      expect(memory.writes).toHaveLength(1);
      expect(memory.writes[0].name).toMatch(/^pv-history-seg-v1-ba-ba-\d+\.json$/);
      expect(memory.writes[0].bytes).toBeLessThan(8 * 1024);
    }
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));

    // The segments stay until the history file that took them in is down.
    memory.writes = [];
    let open!: () => void;
    memory.writeGate = new Promise((resolve) => (open = resolve));
    editNote(store, 0, `<p>${"A long rewrite. ".repeat(70_000)}</p>`);
    await vi.advanceTimersByTimeAsync(1500);
    expect(segments()).toHaveLength(43);
    memory.writeGate = null;
    open();
    await vi.runAllTimersAsync();
    await orderedWritesDone();
    expect(memory.writes.map((w) => w.name)).toEqual([list, head, head]);
    expect(memory.read(list)).toHaveLength(20);
    expect(segments()).toEqual([]);
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    stop();
  });

  it("writes the history file whole once 256 steps wait in their segments, however small they are", async () => {
    const board: Board = { id: "ba", name: "Short", slotIds: [1, 2], chapterTitles: ["T", null], titles: ["One", "Two"] };
    const store = createPlannerStore(stateOf(board, {}, { loaded: true, startScreen: false, projectKey: "ba" }));
    let clock = 1;
    const { history, stop } = startRevisionHistory(store, () => clock++);
    await settled();
    // The first entry is a small board's first step.
    for (let k = 1; k < 256; k++) {
      editTitle(store, 1, `Two, take ${k}`);
      await settled();
    }
    expect(segments()).toHaveLength(256);
    memory.writes = [];
    editTitle(store, 1, "Two, the last take");
    await settled();
    await orderedWritesDone();
    expect(memory.writes.map((w) => w.name)).toEqual([list, head, head]);
    expect(segments()).toEqual([]);
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    stop();
  });

  it("reads an earlier build's steps file before the segments, and removes it once the history file takes it in", async () => {
    const first = { ...revisionFields(stateOf(boardA)), ts: 1, label: "Initial snapshot" };
    memory.files.set(list, JSON.stringify([first]));
    memory.files.set(steps, JSON.stringify([{ ts: 2, label: "Edited title", after: 1, splices: { titles: [0, 1, ["uno"]] } }]));
    const store = openProject();
    let clock = 100;
    const { history, stop } = startRevisionHistory(store, () => clock++);
    await settled();
    editTitle(store, 1, "dos");
    await settled();
    expect(history.get().map((e) => e.titles)).toEqual([["one", "two"], ["uno", "two"], ["one", "two"], ["one", "dos"]]);
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    expect(memory.files.has(steps)).toBe(true);

    editNote(store, 1, `<p>${"Enough text to fill the steps file. ".repeat(30_000)}</p>`);
    await settled();
    await orderedWritesDone();
    expect(memory.files.has(steps)).toBe(false);
    expect(segments()).toEqual([]);
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    stop();
  });

  it.each([
    ["a board with no history yet", false],
    ["a history an earlier build wrote", true],
  ])("reloads whole entries up to the last write that landed, wherever the program stops: %s", async (_name, earlier) => {
    const run = async (cut: number | null) => {
      memory.reset();
      if (earlier) {
        const first = { ...revisionFields(stateOf(boardA)), ts: 1, label: "Initial snapshot" };
        memory.files.set(list, JSON.stringify([first]));
        memory.files.set(steps, JSON.stringify([{ ts: 2, label: "Edited title", after: 1, splices: { titles: [0, 1, ["uno"]] } }]));
      }
      memory.cutAfter = cut;
      const store = openProject();
      let clock = 100;
      const { history, stop } = startRevisionHistory(store, () => clock++);
      await settled();
      for (const change of [
        () => editTitle(store, 0, "First edit"),
        () => editNote(store, 1, `<p>${"Enough text to fill the steps file. ".repeat(30_000)}</p>`),
        () => editTitle(store, 1, "After the fold"),
        () => editNote(store, 0, "<p>Short</p>"),
      ]) {
        change();
        await settled();
      }
      stop();
      await orderedWritesDone();
      const writes = memory.steps;
      memory.cutAfter = null;
      return { recorded: history.get().map(asStored), loaded: (await storedHistory(store)).map(asStored), writes };
    };
    const whole = await run(null);
    const count = earlier ? 7 : 5;
    expect(whole.recorded).toHaveLength(count);
    expect(whole.loaded).toEqual(whole.recorded);
    let reached = 0;
    for (let cut = 0; cut <= whole.writes; cut++) {
      const { loaded } = await run(cut);
      expect(loaded, `cut after ${cut} of ${whole.writes} writes`).toEqual(whole.recorded.slice(0, loaded.length));
      expect(loaded.length).toBeGreaterThanOrEqual(reached);
      reached = loaded.length;
    }
    expect(reached).toBe(count);
  });

  it("writes the history file whole once while a slow disk takes it, keeping the entries recorded meanwhile", async () => {
    const store = openProject();
    let clock = 1;
    const { history, stop } = startRevisionHistory(store, () => clock++);
    await settled();
    let open!: () => void;
    memory.writeGate = new Promise((resolve) => (open = resolve));
    editNote(store, 1, `<p>${"Enough text to fill the steps file. ".repeat(30_000)}</p>`);
    await vi.advanceTimersByTimeAsync(1500);
    editTitle(store, 0, "While it writes");
    await vi.advanceTimersByTimeAsync(1500);
    editTitle(store, 1, "And again");
    await vi.advanceTimersByTimeAsync(1500);
    memory.writeGate = null;
    open();
    await vi.runAllTimersAsync();
    expect(history.get()).toHaveLength(4);
    // One whole write, not one per entry; the steps recorded meanwhile stay in their file.
    expect(memory.writes.filter((w) => w.name === list)).toHaveLength(1);
    expect((await storedHistory(store)).map(asStored)).toEqual(history.get().map(asStored));
    stop();
  });

  it("is on disk before a flush of the working files (a save, the window's close) ends", async () => {
    const store = openProject();
    let clock = 1;
    const { stop } = startRevisionHistory(store, () => clock++);
    await settled();
    let open!: () => void;
    memory.writeGate = new Promise((resolve) => (open = resolve));
    editTitle(store, 0, "Just before closing");
    await vi.advanceTimersByTimeAsync(1500);
    let flushed = false;
    const flush = flushWorkingFiles().then(() => (flushed = true));
    await vi.advanceTimersByTimeAsync(100);
    expect(flushed).toBe(false);
    memory.writeGate = null;
    open();
    await flush;
    expect((await storedHistory(store)).map((e) => e.titles[0])).toContain("Just before closing");
    stop();
  });

  it("writes the history file as the list's JSON, with notes shared between entries, missing or null", () => {
    const shared = `<p>${"The \"quoted\" tide.\n".repeat(3)}</p>`;
    const first = { ...revisionFields(stateOf(boardA)), ts: 1, label: "Initial snapshot", notes: [shared, null] };
    const sparse: (string | null)[] = [];
    sparse[1] = shared;
    const entries: RevisionEntry[] = [first, { ...first, ts: 2, label: "Edited notes", notes: sparse, slotUids: ["u1", null] }];
    expect(JSON.parse(historyText(entries))).toEqual(JSON.parse(JSON.stringify(entries)));
  });

  it("passes over stored steps that do not follow the entries before them", async () => {
    const first = { ...revisionFields(stateOf(boardA)), ts: 1, label: "Initial snapshot" };
    memory.files.set(list, JSON.stringify([first]));
    memory.files.set(
      steps,
      JSON.stringify([
        { ts: 1, label: "Initial snapshot", after: null, splices: {} },
        { ts: 2, label: "Edited title", after: 1, splices: { titles: [0, 1, ["uno"]] } },
        { ts: 3, label: "Edited title", after: 7, splices: { titles: [0, 1, ["lost"]] } },
        { ts: 4, label: "Edited title", after: 2, splices: { titles: [5, 1, ["beyond the end"]] } },
        { ts: 5, label: "Edited title", after: 2, splices: { titles: "not a splice" } },
        { ts: 6, label: "Edited title", after: 2, splices: { titles: [1, 1, ["dos"]] } },
      ]),
    );
    const loaded = await storedHistory();
    expect(loaded.map((e) => [e.ts, e.titles])).toEqual([
      [1, ["one", "two"]],
      [2, ["uno", "two"]],
      [6, ["uno", "dos"]],
    ]);
  });
});

describe("restoreRevision", () => {
  it("brings the slots back in the entry's order with their stacks, photos and arc anchors, keeping a null guide curve", async () => {
    vi.useRealTimers();
    const board: Board = {
      ...boardA,
      slotIds: [1, 2, 3],
      chapterTitles: ["T", null, null],
      titles: ["one", "two", "three"],
      slotStacks: [null, [7], null],
      slotPhotos: [null, { src: "two.png" }, null],
      guideCurve: [1, 2, 3],
    };
    const store = createPlannerStore({
      ...stateOf(board, { storyQuestions: [{ id: "sq-1", text: "", raisedAt: 1 }] }, { loaded: true, startScreen: false, projectKey: "ba" }),
    });
    const entry: RevisionEntry = { ...revisionFields(store.get()), ts: 1, label: "Initial snapshot", guideCurve: null };
    entry.slotUids = store.get().board.slots.map((c) => c!.uid);
    // Since then slot 0 was deleted and the titles changed.
    store.set((s) => ({
      board: { ...s.board, slots: s.board.slots.slice(1), slotTitles: ["x", "y"], stackSlots: s.board.stackSlots.slice(1), slotPhotos: s.board.slotPhotos.slice(1) },
      records: { ...s.records, storyQuestions: [{ id: "sq-1", text: "", raisedAt: 0 }] },
    }));
    await restoreRevision(store, entry);
    const b = store.get().board;
    expect(b.slots.map((c) => c?.id)).toEqual([1, 2, 3]);
    expect(b.slotTitles).toEqual(["one", "two", "three"]);
    expect(b.stackSlots.map((s) => s?.map((c) => c?.id) ?? null)).toEqual([null, [7], null]);
    expect(b.slotPhotos).toEqual([null, { src: "two.png" }, null]);
    expect(store.get().records.storyQuestions[0].raisedAt).toBe(1);
    expect(store.get().planners[0].guideCurve).toEqual([1, 2, 3]);
  });
});
