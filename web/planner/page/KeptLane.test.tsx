import { act, fireEvent, render, within } from "@testing-library/react";
import { Profiler, useState, type ProfilerOnRenderCallback } from "react";
import { boardOperations } from "../board/boardOperations";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../model/boardRecord";
import { withCardUids } from "../model/cardUids";
import { createPlannerStore, type PlannerStoreHandle } from "../model/plannerStore";
import { usePlannerState } from "../model/usePlannerState";
import { noBoardFilter } from "./testing/noBoardFilter";
import { DevelopBoard } from "./DevelopBoard";
import { createPageView, usePageView, type PageViewStore } from "../panels/pageView";
import type { LaneRowProps } from "./LaneRow";

// Each lane's row is drawn inside a profiler of its own, whose callback counts its renders by lane.
const drawn = new Map<string, number>();
const count: ProfilerOnRenderCallback = (id) => drawn.set(id, (drawn.get(id) ?? 0) + 1);
vi.mock("./LaneRow", async (importOriginal) => {
  const real = await importOriginal<typeof import("./LaneRow")>();
  return {
    ...real,
    LaneRow: (props: LaneRowProps) => (
      <Profiler id={props.laneKey} onRender={count}>
        <real.LaneRow {...props} />
      </Profiler>
    ),
  };
});

function Board({ store, view }: { store: PlannerStoreHandle; view: PageViewStore }) {
  const state = usePlannerState((s) => s, store);
  const pageView = usePageView(view);
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  return <DevelopBoard store={store} state={state} operations={operations} view={pageView} viewStore={view} filter={noBoardFilter} onPointerSlot={() => {}} />;
}

// Three tracks of three blank cards each, with a spare empty cell at the board's end.
const threeTracks: Partial<Board> = {
  slotIds: [-1, -1, -1, -1, -1, -1, -1, -1, -1, null],
  chapterTitles: ["Act One", null, null, "Act Two", null, null, "Act Three", null, null, null],
};

function showBoard() {
  const store = createPlannerStore({ ...stateOf(threeTracks), loaded: true, startScreen: false });
  const view = createPageView();
  const operations = boardOperations(store, { pointerSlot: () => null });
  render(<Board store={store} view={view} />);
  drawn.clear();
  return { store, operations };
}

const lane = (title: string) => document.querySelector<HTMLElement>(`[data-lane="${title}"]`)!;
const slotNumbers = (title: string) => [...lane(title).querySelectorAll("[data-slot]")].map((card) => Number(card.getAttribute("data-slot")));
const titleField = (slot: number) => within(document.querySelector<HTMLElement>(`[data-slot="${slot}"]`)!).getByLabelText<HTMLInputElement>("Title");

describe("lanes kept across edits", () => {
  it("draw again only the lane a card is added to and the lanes whose slots it moved", () => {
    const board = showBoard();
    fireEvent.click(within(lane("Act Two")).getByText("Add Blank Scene Card"));
    expect(board.store.get().board.slots.filter(Boolean)).toHaveLength(10);
    expect(drawn.has("track:Act One")).toBe(false);
    expect(drawn.get("track:Act Two")).toBeGreaterThan(0);
    // The last lane's cards now stand one slot further on, and say so.
    expect(drawn.get("track:Act Three")).toBeGreaterThan(0);
    expect(slotNumbers("Act Two")).toEqual([3, 4, 5, 6]);
    expect(slotNumbers("Act Three")).toEqual([7, 8, 9, 10]);
  });

  it("draw again only the lane of a card whose title changed", () => {
    const board = showBoard();
    fireEvent.change(titleField(4), { target: { value: "The Harbour" } });
    fireEvent.blur(titleField(4));
    expect(board.store.get().board.slotTitles[4]).toBe("The Harbour");
    expect([...drawn.keys()]).toEqual(["track:Act Two"]);
  });
});

describe("a card's identity across an insertion before it", () => {
  it("keeps the focused title field, its typed text and caret, and saves the text to the card's new slot", () => {
    const board = showBoard();
    const field = titleField(4);
    field.focus();
    fireEvent.change(field, { target: { value: "Half typ" } });
    field.setSelectionRange(8, 8);
    act(() => board.operations.insertSlot(1, true));
    expect(titleField(5)).toBe(field);
    expect(document.activeElement).toBe(field);
    expect(field.value).toBe("Half typ");
    expect(field.selectionStart).toBe(8);
    fireEvent.change(field, { target: { value: "Half typed" } });
    fireEvent.blur(field);
    expect(board.store.get().board.slotTitles[5]).toBe("Half typed");
    expect(board.store.get().board.slotTitles[4] ?? null).toBeNull();
  });
});

describe("a card's identity when it is given its first uid", () => {
  it("keeps the focused title field and its typed text when the cards of a new board get their uids", () => {
    const store = createPlannerStore({ ...stateOf(threeTracks), loaded: true, startScreen: false });
    // A board just made from a starter: its cards have no uids until the upkeep gives them.
    store.set((s) => ({ board: { ...s.board, slots: s.board.slots.map((card) => (card ? { ...card, uid: undefined as unknown as string } : card)) } }));
    render(<Board store={store} view={createPageView()} />);
    const field = titleField(4);
    field.focus();
    fireEvent.change(field, { target: { value: "Half typ" } });
    act(() => store.set((s) => ({ board: withCardUids(s.board) })));
    expect(store.get().board.slots[4]?.uid).toBeTruthy();
    expect(titleField(4)).toBe(field);
    expect(document.activeElement).toBe(field);
    expect(field.value).toBe("Half typ");
  });
});
