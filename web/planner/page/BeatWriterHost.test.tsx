import { act, fireEvent, render, screen } from "@testing-library/react";
import { boardOperations } from "../board/boardOperations";
import { stateOf } from "../board/testing/boardFixture";
import { encodeTimeCraftNote, parseTimeCraftNote } from "../records/codecs/timeCraftNote";
import { sceneBeatWriterRequest } from "../cards/scene/sceneBeatWriter";
import type { Board } from "../records/boardRecord";
import { builtInCard, timeCraftCardId } from "../records/builtInCards";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { createPlannerStore } from "../store/plannerStore";
import { createWritingRecorder } from "../records/writingRecord";
import { flushEditors } from "../store/flushEditors";
import { boardBeatRequest, useBeatWriterHost } from "./BeatWriterHost";
import { setSlotField } from "../board/slotEdits";
import { mountBeatWriter } from "./testing/mountBeatWriter";

vi.mock("../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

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
    mountBeatWriter(store)(target(store));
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

describe("stepping through beats with the writing record on", () => {
  beforeEach(() => {
    window.innerWidth = 1280;
  });

  function typeInto(editor: HTMLElement, text: string) {
    for (const key of text) fireEvent.keyDown(editor, { key });
    editor.innerHTML = `<p>${text}</p>`;
    fireEvent.input(editor);
  }

  it("saves each beat's prose as the writer moves on, and records one session for the opening", async () => {
    const store = storeWith({
      slotIds: [-1, null, -1],
      chapterTitles: ["Act One", null, null],
      titles: ["Opening", null, "Duel"],
      slotStacks: [[-1], null, null],
      stackTitles: [["Aside"], null, null],
    });
    const recorder = createWritingRecorder({ project: () => ({ key: "p", path: null }) });
    await recorder.setRecordTracking(true);
    const open = mountBeatWriter(store, recorder);
    open({ slotIdx: 0, stackIdx: -1 });
    const editor = () => document.querySelector<HTMLElement>("[data-beat-editor]")!;
    expect(screen.queryByLabelText("Previous beat")).toBeNull();
    expect(screen.getByTitle("Aside →")).toBeTruthy();

    typeInto(editor(), "One");
    fireEvent.click(screen.getByLabelText("Next beat"));
    expect(store.get().beatWriterRequest).toEqual({ slotIdx: 0, stackIdx: 0 });
    expect(screen.getByTitle("← Opening")).toBeTruthy();
    typeInto(editor(), "Two");
    fireEvent.click(screen.getByLabelText("Next beat"));
    expect(store.get().beatWriterRequest).toEqual({ slotIdx: 2, stackIdx: -1 });
    expect(screen.queryByLabelText("Next beat")).toBeNull();
    fireEvent.click(screen.getByLabelText("Close"));
    await recorder.whenIdle();

    const { board } = store.get();
    expect(board.slotNotes[0]).toContain("<p>One</p>");
    expect(board.stackNotes[0]?.[0]).toContain("<p>Two</p>");
    const sessions = recorder.getState().record!.entries.filter((e) => e.type === "session");
    expect(sessions).toHaveLength(1);
    expect(sessions[0].payload).toMatchObject({ keystrokes: 6, inserts: 6, deletes: 0 });
    recorder.dispose();
  });
});

describe("requests built from the board", () => {
  const board: Partial<Board> = {
    slotIds: [-1, -1],
    chapterTitles: ["Act One", null],
    sceneChars: [["Ann"], ["Bo"]],
    slotLocations: ["Harbour", null],
    slotChapterTags: ["Dawn", null],
    slotWordCounts: [1200, null],
    slotStacks: [null, [-1]],
    stackChars: [null, [["Cleo"]]],
    stackWordCounts: [null, [300]],
  };

  it("carry the beat's characters, place, chapter and target, and the project's lists", () => {
    const store = storeWith(board);
    expect(boardBeatRequest(store, 0, -1)).toMatchObject({
      chars: ["Ann"],
      location: "Harbour",
      chapterTag: "Dawn",
      wordCountTarget: 1200,
      allChars: ["Ann", "Bo", "Cleo"],
      allLocationNames: ["Harbour"],
      allChapterNames: ["Dawn"],
    });
    expect(boardBeatRequest(store, 1, 0)).toMatchObject({ chars: ["Cleo"], wordCountTarget: 300, allChars: ["Ann", "Bo", "Cleo"] });
  });

  it("write an edit to the card's place when it is made, after the card moved", () => {
    const store = storeWith(board);
    const primary = boardBeatRequest(store, 0, -1)!;
    const stacked = boardBeatRequest(store, 1, 0)!;
    act(() => boardOperations(store, { pointerSlot: () => null }).insertSlot(0));
    primary.onWordCountTargetChange!(900);
    primary.onChapterTagChange!(null);
    stacked.onWordCountTargetChange!(450);
    const { board: now } = store.get();
    expect(now.slotWordCounts.slice(0, 3)).toEqual([null, 900, null]);
    expect(now.slotChapterTags.slice(0, 3)).toEqual([null, null, null]);
    expect(now.stackWordCounts[2]).toEqual([450]);
  });
});


describe("the writer when another board is shown", () => {
  it("closes once the prose is handed over, so later typing never goes to a card that is gone", async () => {
    const store = storeWith({ slotIds: [-1], notes: [null] });
    const open = mountBeatWriter(store);
    open({ slotIdx: 0, stackIdx: -1 });
    const editor = await vi.waitFor(() => document.querySelector<HTMLElement>("[contenteditable=true]")!);
    editor.innerHTML = "<p>Kept.</p>";
    act(() => flushEditors());
    const before = store.get().board;
    act(() => store.set({ activeId: "another-board" }));
    expect(document.querySelector("[contenteditable=true]")).toBeNull();
    expect(store.get().beatWriterRequest).toBeNull();
    expect(before.slotNotes[0]).toContain("Kept.");
  });
});
