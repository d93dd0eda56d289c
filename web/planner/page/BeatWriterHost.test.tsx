import { act, render } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { encodeTimeCraftNote, parseTimeCraftNote } from "../cards/codecs/timeCraftNote";
import { sceneBeatWriterRequest } from "../cards/scene/sceneBeatWriter";
import type { Board } from "../model/boardRecord";
import { builtInCard, timeCraftCardId } from "../model/builtInCards";
import type { BeatWriterTarget, PlannerStoreHandle } from "../model/plannerStore";
import { createPlannerStore } from "../model/plannerStore";
import { createWritingRecorder } from "../model/writingRecord";
import { flushEditors } from "../projects/flushEditors";
import { boardBeatRequest, useBeatWriterHost } from "./BeatWriterHost";
import { setSlotField } from "./slotEdits";

vi.mock("../../app/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

function storeWith(board: Partial<Board>) {
  return createPlannerStore({ ...stateOf(board), loaded: true, startScreen: false });
}

describe("the beat writer's requests from the board", () => {
  it("write the note back to the primary or stacked card they were built for", () => {
    const store = storeWith({
      slotIds: [-1, -1],
      notes: ["<p>first</p>", null],
      slotStacks: [null, [-1, -1]],
      stackNotes: [null, [null, "<p>under</p>"]],
    });
    const primary = boardBeatRequest(store, 0, -1)!;
    expect(primary.note).toBe("<p>first</p>");
    primary.onNoteChange("<p>rewritten</p>");
    const stacked = boardBeatRequest(store, 1, 1)!;
    expect(stacked.note).toBe("<p>under</p>");
    stacked.onNoteChange("<p>changed</p>");
    const { board } = store.get();
    expect(board.slotNotes.slice(0, 2)).toEqual(["<p>rewritten</p>", null]);
    expect(board.stackNotes[1]).toEqual([null, "<p>changed</p>"]);
    expect(boardBeatRequest(store, 99, -1)).toBeNull();
    expect(boardBeatRequest(store, 1, 4)).toBeNull();
  });
});

describe("the beat writer over the page", () => {
  it("opens on a slot from the board, and flushing before a save lands typed prose on that slot", async () => {
    const store = storeWith({ slotIds: [-1, -1], notes: [null, null] });
    const recorder = createWritingRecorder({ project: () => ({ key: "p", path: null }) });
    let open: (slot: number) => void = () => {};
    function Page() {
      const host = useBeatWriterHost(store, recorder);
      open = (slot) => host.context.openBeatWriter({ slotIdx: slot, stackIdx: -1 });
      return host.element;
    }
    render(<Page />);
    act(() => open(1));
    const editor = await vi.waitFor(() => document.querySelector<HTMLElement>("[contenteditable=true]")!);
    expect(store.get().beatWriterRequest).toEqual({ slotIdx: 1, stackIdx: -1 });
    editor.innerHTML = "<p>She ran.</p>";
    act(() => flushEditors());
    expect(store.get().board.slotNotes[0]).toBeNull();
    expect(store.get().board.slotNotes[1]).toContain("She ran.");
  });
});

/** Mounts the writer over the page; answers the function that opens it. */
function mountWriter(store: PlannerStoreHandle) {
  const recorder = createWritingRecorder({ project: () => ({ key: "p", path: null }) });
  let open: (target: BeatWriterTarget) => void = () => {};
  function Page() {
    const host = useBeatWriterHost(store, recorder);
    open = host.context.openBeatWriter;
    return host.element;
  }
  render(<Page />);
  return (target: BeatWriterTarget) => act(() => open(target));
}

describe("a Time Craft card under the open writer", () => {
  const stored = encodeTimeCraftNote("Timeframe", "1914-07-28", "1918-11-11", "The war");
  // The scene card's own request, as the card builds it for its slot.
  const fromCard = (store: PlannerStoreHandle) =>
    sceneBeatWriterRequest(
      () => ({
        slot: { ...builtInCard(timeCraftCardId)!, uid: store.get().board.slots[0]!.uid },
        index: 0,
        note: store.get().board.slotNotes[0],
        onNoteChange: (note) => setSlotField(store, "slotNotes", 0, note),
      }),
      false,
    );
  const fromBoard = () => ({ slotIdx: 0, stackIdx: -1 });

  it.each([
    ["opened from its card", fromCard],
    ["opened from the board", fromBoard],
  ])("keeps its subtype and dates when it moves before the prose is stored (%s)", async (_how, target) => {
    const store = storeWith({ slotIds: [timeCraftCardId, null], notes: [stored, null] });
    mountWriter(store)(target(store));
    const editor = await vi.waitFor(() => document.querySelector<HTMLElement>("[contenteditable=true]")!);
    expect(editor.textContent).toBe("The war");
    const { board } = store.get();
    store.set({ board: { ...board, slots: [null, board.slots[0]], slotNotes: [null, board.slotNotes[0]] } });
    editor.innerHTML = "<p>The war, and after.</p>";
    act(() => flushEditors());
    const moved = parseTimeCraftNote(store.get().board.slotNotes[1]);
    expect(moved).toMatchObject({ subType: "Timeframe", dateFrom: "1914-07-28", dateTo: "1918-11-11" });
    expect(moved.notes).toContain("The war, and after.");
    expect(store.get().board.slotNotes[0]).toBeNull();
  });

  it("writes a stacked Time Craft card's prose into its notes, and leaves an untouched note as it was", () => {
    const store = storeWith({ slotIds: [-1], slotStacks: [[-1, timeCraftCardId]], stackNotes: [[null, stored]] });
    const request = boardBeatRequest(store, 0, 1)!;
    expect([request.note, request.title]).toEqual(["The war", "Timeframe"]);
    request.onNoteChange("The war");
    expect(store.get().board.stackNotes[0]).toEqual([null, stored]);
    request.onNoteChange("<p>Peace.</p>");
    expect(parseTimeCraftNote(store.get().board.stackNotes[0]![1])).toEqual({
      subType: "Timeframe",
      dateFrom: "1914-07-28",
      dateTo: "1918-11-11",
      notes: "<p>Peace.</p>",
    });
  });
});
