// The beat writer's scene panels over the page: what is typed there reaches
// the beat it was typed on however the writer is left, and records made from
// the writer are anchored at its card.

import { act, fireEvent, screen } from "@testing-library/react";
import { stateOf } from "../../board/testing/boardFixture";
import type { Board } from "../../records/boardRecord";
import { setCardDetailOpener } from "../../store/cardDetail";
import { createPlannerStore, type BeatWriterTarget, type PlannerStoreHandle } from "../../store/plannerStore";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { flushEditors } from "../../store/flushEditors";
import { mountBeatWriter } from "../../page/testing/mountBeatWriter";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

function storeWith(board: Partial<Board>) {
  return createPlannerStore({ ...stateOf(board), loaded: true, startScreen: false });
}


beforeAll(() => {
  // The previous and next arrows are shown on a window at least 1100 px wide.
  Object.defineProperty(window, "innerWidth", { configurable: true, value: 1400 });
});

const goal = (store: PlannerStoreHandle, slot: number) => (store.get().board.scenePurposes[slot] as { goal?: string } | null)?.goal ?? null;

describe("a scene goal typed and left within the wait", () => {
  it.each([
    ["closing the writer", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["moving to the next beat", () => fireEvent.click(screen.getByRole("button", { name: "Next beat" }))],
    ["a save", () => act(() => flushEditors())],
  ])("reaches its own beat on %s", (_how, leave) => {
    const store = storeWith({ slotIds: [-1, -1], notes: [null, null] });
    mountBeatWriter(store)({ slotIdx: 0, stackIdx: -1 });
    fireEvent.change(screen.getByPlaceholderText("What does the protagonist want in this scene?"), { target: { value: "Find the key" } });
    expect(goal(store, 0)).toBeNull();
    leave();
    expect(goal(store, 0)).toBe("Find the key");
    expect(goal(store, 1)).toBeNull();
  });
});

it("keeps a note typed into the open note when Escape closes the writer", () => {
  const store = storeWith({ slotIds: [-1], notes: [null] });
  mountBeatWriter(store)({ slotIdx: 0, stackIdx: -1 });
  fireEvent.click(screen.getByRole("button", { name: /Add note/ }));
  fireEvent.click(screen.getByText("Tap to write…"));
  fireEvent.change(screen.getByPlaceholderText("Write your note…"), { target: { value: "Check the timeline" } });
  fireEvent.keyDown(window, { key: "Escape" });
  expect(document.querySelector("[data-beat-writer]")).toBeNull();
  expect(store.get().board.stickyNotes).toMatchObject([{ text: "Check the timeline", slotIndex: 0, stackPos: null }]);
});

it("anchors a question added in the writer at its stacked card, by uid, and lists it there", () => {
  const store = storeWith({ slotIds: [-1, -1], slotStacks: [null, [-1, -1]] });
  const uid = store.get().board.stackSlots[1]![1]!.uid;
  mountBeatWriter(store)({ slotIdx: 1, stackIdx: 1 });
  const area = screen.getByPlaceholderText("Central question…");
  fireEvent.change(area, { target: { value: "  Who rang the bell?  " } });
  fireEvent.keyDown(area, { key: "Enter" });
  const [question] = store.get().records.storyQuestions;
  expect(question).toMatchObject({ text: "Who rang the bell?", type: "central", status: "open", raisedAt: 1, stackIdx: 1, cardUid: uid });
  expect(question.id).toMatch(/^sq-\d+-[0-9a-z]+$/);
  expect(screen.getByText("Who rang the bell?")).toBeTruthy();
});

it("takes a fact out of the scene only, both parallel lists alike", () => {
  const store = storeWith({ slotIds: [-1, -1, -1, -1], notes: [null, null, null, null] });
  const fact = { id: "f1", category: "skills", text: "Picks locks", sceneRefs: [3, 2, 3], sceneRefStacks: [null, 1, 0] };
  store.set({ records: { ...store.get().records, extraChars: ["Ana"], charFacts: { Ana: [fact] } } });
  mountBeatWriter(store)({ slotIdx: 3, stackIdx: -1 });
  fireEvent.click(screen.getByTitle("Remove from scene"));
  expect(store.get().records.charFacts).toEqual({ Ana: [{ ...fact, sceneRefs: [2], sceneRefStacks: [1] }] });
  expect(screen.getByText("No entries for this scene yet. Add one above.")).toBeTruthy();
});

describe("the card named in the writer's header", () => {
  it.each([
    ["a technique card opens its detail", 5, [5]],
    ["a built-in card has none", -3, []],
  ])("%s", (_name, techId, shown) => {
    const showTechnique = vi.fn();
    setCardDetailOpener({ showTechnique, showPsychCard: () => {} });
    const store = storeWith({ slotIds: [-1] });
    // A card opens the writer with its own full request.
    const request: BeatWriterRequest & BeatWriterTarget = { note: null, onNoteChange: () => {}, slotIdx: 0, stackIdx: -1, techId, techName: "Ticking Clock" };
    mountBeatWriter(store)(request);
    fireEvent.click(screen.getByTitle("View technique card"));
    expect(showTechnique.mock.calls.map(([id]) => id)).toEqual(shown);
    setCardDetailOpener(null);
  });
});

it("hides the previous and next beat arrows in focus mode", () => {
  const store = storeWith({ slotIds: [-1, -1, -1] });
  mountBeatWriter(store)({ slotIdx: 1, stackIdx: -1 });
  expect(screen.getByRole("button", { name: "Previous beat" })).toBeTruthy();
  expect(screen.getByRole("button", { name: "Next beat" })).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Focus" }));
  expect(screen.queryByRole("button", { name: "Previous beat" })).toBeNull();
  expect(screen.queryByRole("button", { name: "Next beat" })).toBeNull();
});

describe("the writer as a dialog over the page", () => {
  it.each([
    ["Escape", () => fireEvent.keyDown(document.activeElement!, { key: "Escape" })],
    ["a press on the backdrop", () => fireEvent.mouseDown(document.querySelector("[data-beat-writer]")!)],
  ])("takes the focus, closes on %s and gives the focus back to the control that opened it", (_how, leave) => {
    const store = storeWith({ slotIds: [-1], notes: [null] });
    const openWriter = mountBeatWriter(store);
    const opener = document.body.appendChild(document.createElement("button"));
    opener.focus();
    openWriter({ slotIdx: 0, stackIdx: -1 });
    const dialog = document.querySelector<HTMLElement>("[data-beat-writer] [role=dialog]")!;
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(dialog.getAttribute("aria-label")).toBeTruthy();
    expect(dialog.contains(document.activeElement)).toBe(true);
    leave();
    expect(document.querySelector("[data-beat-writer]")).toBeNull();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });
});

it("gives the editor the focus once it has loaded, but not from micro-revision opened over it meanwhile", () => {
  vi.useFakeTimers();
  try {
    const store = storeWith({ slotIds: [-1, -1], notes: ["<p>The tide turned.</p>", null] });
    mountBeatWriter(store)({ slotIdx: 0, stackIdx: -1 });
    act(() => vi.advanceTimersByTime(1000));
    const editor = document.querySelector("[data-beat-editor]");
    expect(document.activeElement).toBe(editor);
    fireEvent.click(screen.getByRole("button", { name: "Next beat" }));
    fireEvent.click(screen.getByTitle(/^Micro-Revision/));
    act(() => vi.advanceTimersByTime(1000));
    expect(document.activeElement).toBe(screen.getByLabelText("Current sentence"));
  } finally {
    vi.useRealTimers();
  }
});
