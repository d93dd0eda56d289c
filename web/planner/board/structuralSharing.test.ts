// @vitest-environment node
import { boardOperations } from "./boardOperations";
import { stateOf } from "./testing/boardFixture";
import { setStackFields } from "./slotEdits";
import { boardValueFields, slotFields, stackFields, type BoardState } from "../records/boardSchema";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { undo } from "../store/undo";

// Two tracks of three cards; slot 4 holds a stack of two; a story marker before slot 1, a sticky note on slot 0,
// act boundaries at 0 and 2, a chapter's order naming slots 0 and 1, and the first track collapsed.
const board: Partial<Board> = {
  slotIds: [-1, -1, -1, -1, -1, -1],
  chapterTitles: ["One", null, null, "Two", null, null],
  titles: ["a", "b", "c", "d", "e", "f"],
  slotStacks: [null, null, null, null, [-1, -1], null],
  stackTitles: [null, null, null, null, ["e1", "e2"], null],
  storyMarkers: [{ id: "m1", label: "Day 1", color: "#6366f1", position: 1 }],
  stickyNotes: [{ id: "n1", text: "x", slotIndex: 0 }],
  actMarkers: [0, 2],
  chapterSlotOrder: { "Chapter 1": [0, 1] },
};

function showBoard() {
  const store = createPlannerStore({ ...stateOf(board), loaded: true, startScreen: false, collapsedTracks: [0] });
  return { store, operations: boardOperations(store, { pointerSlot: () => null }) };
}

/** The board's fields and the state's values whose identity changed from `a` to `b`. */
function changed(a: PlannerState, b: PlannerState): string[] {
  const fields = [...slotFields, ...stackFields, ...boardValueFields] as (keyof BoardState)[];
  const out: string[] = fields.filter((field) => a.board[field] !== b.board[field]);
  if (a.records !== b.records) out.push("records");
  if (a.collapsedTracks !== b.collapsedTracks) out.push("collapsedTracks");
  return out.sort();
}

const slotAndStack = [...slotFields, ...stackFields].map(String);

describe("an edit copies only what it changes", () => {
  it.each([
    // Every slot's place after slot 5 moves, but nothing that names a slot before it does.
    { edit: "an add at the end of the board", run: (b: ReturnType<typeof showBoard>) => b.operations.appendSlot(1, true), moved: slotAndStack },
    { edit: "a delete of the last card", run: (b: ReturnType<typeof showBoard>) => b.operations.deleteSlot(5), moved: slotAndStack },
    {
      edit: "an add in the second track",
      run: (b: ReturnType<typeof showBoard>) => b.operations.insertSlot(3, true),
      moved: slotAndStack,
    },
    { edit: "a title edit", run: (b: ReturnType<typeof showBoard>) => b.operations.setSlotTitle(2, "C"), moved: ["slotTitles"] },
    {
      edit: "a stacked card's title",
      run: (b: ReturnType<typeof showBoard>) => setStackFields(b.store, 4, 1, { stackTitles: "E2" }),
      moved: ["stackTitles"],
    },
  ])("$edit keeps every other array and value as it was", ({ run, moved }) => {
    const b = showBoard();
    const before = b.store.get();
    run(b);
    const after = b.store.get();
    expect(after).not.toBe(before);
    expect(changed(before, after)).toEqual([...moved].sort());
  });

  it("an insertion before the marker, the note and the chapter's order moves them and leaves the rest", () => {
    const b = showBoard();
    const before = b.store.get();
    b.operations.insertSlot(0, true);
    const after = b.store.get();
    expect(after.board.storyMarkers[0].position).toBe(2);
    expect(after.board.chapterSlotOrder).toEqual({ "Chapter 1": [1, 2] });
    expect(changed(before, after)).toEqual(
      [...slotAndStack, "actMarkers", "chapterSlotOrder", "stickyNotes", "storyMarkers", "collapsedTracks"].sort(),
    );
    // The values it does not name stay: the chapter list, the colours, the zones.
    expect(after.board.chapterOrder).toBe(before.board.chapterOrder);
    expect(after.board.actZones).toBe(before.board.actZones);
  });

  it("an undo brings back the arrays the edit replaced", () => {
    const b = showBoard();
    const before = b.store.get();
    b.operations.deleteSlot(5);
    expect(undo(b.store)).toBe(true);
    const back = b.store.get();
    expect(back.board.slotTitles).toEqual(before.board.slotTitles);
    expect(back.board.storyMarkers).toBe(before.board.storyMarkers);
    expect(back.board.stickyNotes).toBe(before.board.stickyNotes);
  });
});
