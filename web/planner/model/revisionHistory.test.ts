import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "./boardRecord";
import { createPlannerStore, type PlannerState, type PlannerStoreHandle } from "./plannerStore";
import {
  appendRevision,
  restoreRevision,
  revisionFields,
  revisionLabel,
  startRevisionHistory,
  type RevisionEntry,
  type RevisionFields,
} from "./revisionHistory";
import { memory } from "./testing/memoryBridge";

vi.mock("../../app/desktopBridge", () => import("./testing/memoryBridge"));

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
    expect(memory.read("pv-history-v1-ba-ba.json")).toHaveLength(2);
    expect(memory.files.get("pv-history-v1-ba-ba.json")).toBe(JSON.stringify(history.get()));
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
