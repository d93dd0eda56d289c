import { boardOperations } from "../board/boardOperations";
import { registerBeatWriterFlush } from "./beatWriterFlush";
import { after, stateOf } from "../board/testing/boardFixture";
import { createPlannerStore, type PlannerStoreHandle } from "./plannerStore";
import { startUndo } from "../page/undoKey";
import { holdBoardUndo, pushUndo, undo, undoDepth } from "./undo";

const board = {
  slotIds: [1, 2, 3],
  chapterTitles: ["T", null, null],
  titles: ["a", "b", "c"],
  slotPhotos: [{ src: "a.png" }, null, { src: "c.png" }],
  slotSynopses: ["syn a", null, "syn c"],
  slotStacks: [[5], null, null],
  stackChars: [[["Ann"]], null, null],
  stackColors: [["#f00"], null, null],
};

function pressUndo(target: EventTarget = window): KeyboardEvent {
  const event = new KeyboardEvent("keydown", { key: "z", ctrlKey: true, bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event;
}

let store: PlannerStoreHandle;
let stop: () => void;
beforeEach(() => {
  store = createPlannerStore(stateOf(board, { storyQuestions: [{ id: "sq-1", text: "", raisedAt: 2 }] }, { loaded: true, startScreen: false }));
  stop = startUndo(store);
});
afterEach(() => {
  stop();
  document.body.innerHTML = "";
});

describe("undo", () => {
  it("puts back every array and the arc records after a delete, so photos and synopses stay on their scenes", () => {
    const start = store.get();
    boardOperations(store, { pointerSlot: () => null }).deleteSlot(1);
    expect(store.get().board.slotPhotos).toEqual([{ src: "a.png" }, { src: "c.png" }]);
    expect(store.get().records.storyQuestions[0].raisedAt).toBe(1);
    expect(pressUndo().defaultPrevented).toBe(true);
    expect(store.get().board).toEqual(start.board);
    expect(store.get().records.storyQuestions).toEqual(start.records.storyQuestions);
  });

  it("keeps ten steps: the eleventh Cmd/Ctrl+Z is left to the web view", () => {
    const ops = boardOperations(store, { pointerSlot: () => null });
    for (let i = 0; i < 11; i++) ops.clearSlot(i % 3);
    expect(undoDepth(store)).toBe(10);
    for (let i = 0; i < 10; i++) expect(pressUndo().defaultPrevented).toBe(true);
    expect(pressUndo().defaultPrevented).toBe(false);
  });

  it("leaves the board alone while the writer types in a field", () => {
    pushUndo(store);
    store.set((s) => after(s, { board: { ...s.board, slotTitles: [null, null, null] } }));
    for (const html of ["<textarea></textarea>", "<input>", '<div contenteditable="true"><p>x</p></div>']) {
      document.body.innerHTML = html;
      const field = document.body.querySelector("textarea, input, p") as HTMLElement;
      (document.body.firstElementChild as HTMLElement).focus();
      expect(pressUndo(field).defaultPrevented, html).toBe(false);
    }
    expect(undoDepth(store)).toBe(1);
  });

  it("does nothing while an overlay holds the key, and acts again once every hold is released", () => {
    pushUndo(store);
    store.set((s) => after(s, { board: { ...s.board, slotTitles: ["x", null, null] } }));
    const releases = [holdBoardUndo(store), holdBoardUndo(store)];
    releases[0]();
    releases[0]();
    expect(pressUndo().defaultPrevented).toBe(false);
    expect(store.get().board.slotTitles).toEqual(["x", null, null]);
    releases[1]();
    expect(pressUndo().defaultPrevented).toBe(true);
    expect(store.get().board.slotTitles).toEqual(["a", "b", "c"]);
  });

  it("has an open editor hand over its text before the board goes back, so it lands on its own card", () => {
    const ops = boardOperations(store, { pointerSlot: () => null });
    ops.deleteSlot(0);
    const seen: (string | null)[][] = [];
    const unregister = registerBeatWriterFlush(() => seen.push([...store.get().board.slotTitles]));
    try {
      expect(pressUndo().defaultPrevented).toBe(true);
    } finally {
      unregister();
    }
    expect(seen).toEqual([["b", "c"]]);
    expect(store.get().board.slotTitles).toEqual(["a", "b", "c"]);
  });

  it("gives stacked cards back the characters and colours they had at the push", () => {
    pushUndo(store);
    store.set((s) => ({ board: { ...s.board, stackChars: [[["Zed"]], null, null], stackColors: [["#000"], null, null] } }));
    undo(store);
    expect(store.get().board.stackChars[0]).toEqual([["Ann"]]);
    expect(store.get().board.stackColors[0]).toEqual(["#f00"]);
  });

  it("keeps the planner notes typed since the push", () => {
    pushUndo(store);
    store.set((s) => ({ board: { ...s.board, plannerNotes: "typed later", slotTitles: [null, null, null] } }));
    undo(store);
    expect(store.get().board.plannerNotes).toBe("typed later");
    expect(store.get().board.slotTitles).toEqual(["a", "b", "c"]);
  });

  it.each([
    ["another board becomes active", { activeId: "b2" }],
    ["a project is loaded", { loaded: false }],
    ["the project is closed", { startScreen: true }],
  ])("is cleared when %s", (_, change) => {
    pushUndo(store);
    store.set(change);
    expect(undoDepth(store)).toBe(0);
  });
});
