import { boardState } from "../../board/testing/testBoards";
import { createPlannerStore, initialPlannerState } from "../../store/plannerStore";
import { extractBeatId } from "../../records/beatId";
import { manuscriptBeats } from "./manuscriptBeats";
import { storeManuscriptNote } from "./manuscriptNotes";
import { createPageSaves, saveDelayMs } from "./pageSaves";

const marked = '<span data-beat-id="beat-7" style="display:none"></span><p>Old text</p>';

function setup() {
  const board = boardState({ slotIds: [1, 2, null], notes: [marked, "plain", null], slotChapterTags: ["One", "One", "One"], slotStacks: [null, [9], null] });
  const store = createPlannerStore({ ...initialPlannerState(), board, activeId: "board-a" });
  const saves = createPageSaves((target, note) => storeManuscriptNote(store, target, note));
  const pages = manuscriptBeats(board).map((beat) => {
    const element = document.createElement("div");
    element.innerHTML = "<p>typed</p>";
    saves.attach(beat.id, element, { boardId: "board-a", beat });
    return element;
  });
  return { store, saves, pages };
}

describe("manuscript page saves", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("writes 800 ms after the last input, each input restarting the wait", () => {
    const { store, saves } = setup();
    saves.input("b-One-1");
    vi.advanceTimersByTime(saveDelayMs - 100);
    saves.input("b-One-1");
    vi.advanceTimersByTime(saveDelayMs - 100);
    expect(store.get().board.slotNotes[1]).toBe("plain");
    vi.advanceTimersByTime(100);
    expect(store.get().board.slotNotes[1]).toMatch(/<p>typed<\/p>$/);
  });

  it("flushes a waiting save at once and leaves untouched pages as they were", () => {
    const { store, saves } = setup();
    saves.input("b-One-1");
    saves.flush();
    expect(store.get().board.slotNotes[1]).toMatch(/<p>typed<\/p>$/);
    expect(store.get().board.slotNotes[0]).toBe(marked);
  });

  it("puts the beat's id back after the whole page was selected and retyped", () => {
    const { store, saves, pages } = setup();
    pages[0].innerHTML = "New start";
    saves.input("b-One-0");
    saves.flush();
    const note = store.get().board.slotNotes[0]!;
    expect(extractBeatId(note)).toBe("beat-7");
    expect(note).toMatch(/<p>New start<\/p>$/);
  });

  it("writes to the card it was typed in after the card moved, never to what took its place", () => {
    const { store, saves } = setup();
    const { board } = store.get();
    store.set({ board: { ...board, slots: [board.slots[1], board.slots[0], null], slotNotes: ["plain", marked, null] } });
    saves.input("b-One-0");
    saves.flush();
    expect(store.get().board.slotNotes[0]).toBe("plain");
    expect(store.get().board.slotNotes[1]).toMatch(/beat-7.*<p>typed<\/p>$/);
  });

  it.each([
    ["another board is shown", (store: ReturnType<typeof setup>["store"]) => store.set({ activeId: "board-b" })],
    ["the card left the board", (store: ReturnType<typeof setup>["store"]) => store.set({ board: { ...store.get().board, slots: [null, null, null] } })],
  ])("writes nothing when %s", (_, change) => {
    const { store, saves } = setup();
    change(store);
    const before = store.get().board.slotNotes;
    saves.input("b-One-0");
    saves.flush();
    expect(store.get().board.slotNotes).toEqual(before);
  });

  it("writes a stacked card's and a cardless tagged slot's page to their own places", () => {
    const { store, saves } = setup();
    saves.input("b-One-1-s0");
    saves.input("b-One-2");
    saves.flush();
    expect(store.get().board.stackNotes[1]?.[0]).toMatch(/<p>typed<\/p>$/);
    expect(store.get().board.slotNotes[2]).toMatch(/<p>typed<\/p>$/);
  });

  it("saves a waiting page when it goes", () => {
    const { store, saves } = setup();
    saves.input("b-One-1");
    saves.detach("b-One-1");
    expect(store.get().board.slotNotes[1]).toMatch(/<p>typed<\/p>$/);
  });
});
