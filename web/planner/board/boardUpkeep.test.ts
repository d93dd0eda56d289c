// @vitest-environment node
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { builtInCard } from "../records/builtInCards";
import { blankSceneCardId } from "../records/cardIdentity";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { emptyProjectRecords } from "../records/projectRecords";
import { restoreRevision, revisionFields } from "./revisionHistory";
import { boardOperations } from "./boardOperations";
import { startBoardUpkeep } from "./boardUpkeep";
import { boardState, uidOf, withCards } from "./testing/testBoards";

const question = { id: "q1", text: "Who?", type: "central", status: "open", stages: [], notes: "", raisedAt: 4, stackIdx: 1, cardUid: "from-last-run" };

function loadingStore() {
  return createPlannerStore({
    ...initialPlannerState(),
    activeId: "board-a",
    projectKey: "board-a",
    loading: true,
    startScreen: false,
    trackOrder: ["B", "A"],
    records: { ...emptyProjectRecords(), storyQuestions: [question] },
  });
}

const record: Board = {
  id: "board-a",
  name: "Board",
  slotIds: [1, 2, 3, 4, 5],
  chapterTitles: ["A", null, "B", null, null],
  slotStacks: [null, null, null, null, [6, 7]],
  notes: ["one two three", null, null, null, null],
};

/** Shows the board as a project open does: applied while loading, then loading ends. */
const loadInto = async (store: ReturnType<typeof loadingStore>, board: Board = record) => {
  await applyBoardToState(store, board);
  store.set({ loading: false, loaded: true });
  return store.get();
};

afterEach(() => vi.useRealTimers());

describe("board upkeep", () => {
  it("waits for the project to be applied, then binds the stored anchors to the loaded cards", async () => {
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    await applyBoardToState(store, record);
    expect(store.get().trackOrder).toEqual(["B", "A"]);
    expect(store.get().records.storyQuestions[0].cardUid).toBe("from-last-run");
    store.set({ loading: false, loaded: true });
    const state = store.get();
    expect(state.records.storyQuestions[0]).toMatchObject({ raisedAt: 4, stackIdx: 1, cardUid: uidOf(state.board, 4, 1) });
    expect(state.trackOrder).toEqual(["B", "A"]);
    stop();
  });

  it("follows a moved card and keeps the uid of a removed one", async () => {
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    const loaded = (await loadInto(store)).board;
    const removed = uidOf(loaded, 4, 1);
    store.set({ board: withCards(loaded, loaded.slots, [null, null, null, null, [loaded.stackSlots[4]![0]]]) });
    expect(store.get().records.storyQuestions[0]).toMatchObject({ cardUid: removed, raisedAt: 4, stackIdx: 1 });

    const slots = [...loaded.slots];
    const stacks = [...loaded.stackSlots];
    stacks[1] = [loaded.stackSlots[4]![1]];
    stacks[4] = [loaded.stackSlots[4]![0]];
    store.set({ board: withCards(loaded, slots, stacks) });
    expect(store.get().records.storyQuestions[0]).toMatchObject({ cardUid: removed, raisedAt: 1, stackIdx: 0 });
    stop();
  });

  it("gives a placed card without a uid its own and follows renamed tracks in the order", async () => {
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    const state = await loadInto(store);
    const bare = withCards(state.board, [{ id: 9, uid: "" }, ...state.board.slots.slice(1)]);
    store.set({ board: { ...bare, chapterTitles: ["A2", null, "B", null, null] } });
    expect(store.get().board.slots[0]!.uid).toMatch(/^[0-9a-f-]{36}$/);
    expect(store.get().trackOrder).toEqual(["B", "A2"]);
    stop();
  });

  it("leaves the track order alone when another board is switched to", async () => {
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    await loadInto(store);
    store.set({ activeId: "board-b", board: boardState({ slotIds: [1, 2], chapterTitles: ["X", "Y"] }) });
    expect(store.get().trackOrder).toEqual(["B", "A"]);
    store.set({ trackOrder: ["Y"] });
    store.set({ board: { ...store.get().board, chapterTitles: ["X", "Y"].reverse() } });
    expect(store.get().trackOrder).toEqual(["Y", "X"]);
    stop();
  });

  it("gives every full track a spare slot in one change, and none while a card is dragged", () => {
    const store = loadingStore();
    let dragging = true;
    const fixes: unknown[] = [];
    const stop = startBoardUpkeep(store, {
      spareSlots: {
        dragging: () => dragging,
        apply: (fix) => {
          fixes.push(fix);
          const b = store.get().board;
          const insert = <T,>(list: readonly T[]) =>
            [...fix.insertAt].reverse().reduce<(T | null)[]>((out, at) => [...out.slice(0, at), null, ...out.slice(at)], [...list]);
          store.set({ board: { ...b, slots: insert(b.slots), chapterTitles: insert(b.chapterTitles) } });
        },
      },
    });
    store.set({ board: boardState({ slotIds: [1, 2, 3, 4], chapterTitles: ["A", null, "B", null] }) });
    store.set({ loading: false, loaded: true });
    expect(fixes).toEqual([]);
    dragging = false;
    store.set({ board: { ...store.get().board, slots: [...store.get().board.slots] } });
    expect(fixes).toEqual([{ insertAt: [2, 4] }]);
    expect(store.get().board.chapterTitles).toEqual(["A", null, null, "B", null, null]);
    stop();
  });

  it("leaves the history of a project as it opened until its written total changes", async () => {
    vi.useFakeTimers({ now: Date.parse("2026-05-02T10:00:00Z") });
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    await loadInto(store);
    const opened = store.get().board;
    vi.advanceTimersByTime(10_000);
    expect(store.get().board).toBe(opened);
    stop();
  });

  it("stores the written total in today's history four seconds after it settles", async () => {
    vi.useFakeTimers({ now: Date.parse("2026-05-02T10:00:00Z") });
    const store = loadingStore();
    const stop = startBoardUpkeep(store);
    const state = await loadInto(store);
    store.set({ board: { ...store.get().board, slotNotes: ["one two three four", ...state.board.slotNotes.slice(1)] } });
    vi.advanceTimersByTime(3999);
    expect(store.get().board.wordHistory).toEqual({});
    vi.advanceTimersByTime(1);
    expect(store.get().board.wordHistory).toEqual({ "2026-05-01": 4, "2026-05-02": 4 });
    stop();
  });
});

describe("binding anchors by place happens only right after a load", () => {
  const onePlace = { ...question, raisedAt: 0, stackIdx: null };
  const oneSlot: Board = { id: "board-a", name: "Board", slotIds: [1], chapterTitles: ["A"] };
  const raised = (store: ReturnType<typeof loadingStore>) => store.get().records.storyQuestions[0];

  function openWith(q: { readonly [key: string]: unknown }) {
    const store = loadingStore();
    store.set({ records: { ...emptyProjectRecords(), storyQuestions: [q] } });
    return { store, stop: startBoardUpkeep(store) };
  }

  it("keeps a question on its card when the only card of the board is replaced", async () => {
    const { store, stop } = openWith(onePlace);
    const loaded = await loadInto(store, oneSlot);
    const first = uidOf(loaded.board, 0);
    expect(raised(store).cardUid).toBe(first);
    boardOperations(store, { pointerSlot: () => null }).setSlotCard(0, builtInCard(blankSceneCardId)!);
    expect(store.get().board.slots[0]!.id).toBe(blankSceneCardId);
    expect(raised(store)).toMatchObject({ cardUid: first, raisedAt: 0 });
    stop();
  });

  it("binds by place again when the same board is shown from its record", async () => {
    const { store, stop } = openWith(onePlace);
    await loadInto(store, oneSlot);
    await applyBoardToState(store, { ...oneSlot, slotIds: [9] });
    expect(raised(store).cardUid).toBe(uidOf(store.get().board, 0));
    stop();
  });

  it("puts a question back on its card when a revision restores the earlier order", async () => {
    const { store, stop } = openWith({ ...question, raisedAt: 1, stackIdx: null });
    const flat = { ...record, slotStacks: null };
    store.set({ planners: [flat] });
    const loaded = (await loadInto(store, flat)).board;
    const entry = { ...revisionFields(store.get()), ts: 1, label: "Before", guideCurve: null };
    // Since then the first two cards swapped places; the question followed its card.
    const [a, b, ...rest] = loaded.slots;
    store.set({ board: withCards(loaded, [b, a, ...rest]) });
    expect(raised(store).raisedAt).toBe(0);
    await restoreRevision(store, entry);
    const board = store.get().board;
    expect(board.slots.map((card) => card?.id)).toEqual([1, 2, 3, 4, 5]);
    expect(raised(store)).toMatchObject({ raisedAt: 1, cardUid: uidOf(board, 1) });
    stop();
  });
});
