import { act, render } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../model/boardRecord";
import { createPlannerStore } from "../model/plannerStore";
import { createWritingRecorder } from "../model/writingRecord";
import { flushEditors } from "../projects/flushEditors";
import { boardBeatRequest, useBeatWriterHost } from "./BeatWriterHost";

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
