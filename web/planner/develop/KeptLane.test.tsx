import { act, fireEvent, render, within } from "@testing-library/react";
import { memo, useState } from "react";
import { boardOperations } from "../board/boardOperations";
import { blankSceneCard } from "../board/slotOperations";
import { cardCache } from "../store/cardCache";
import { blankSceneCardId, type PlacedCard } from "../records/cardIdentity";
import { sameCardProps } from "../cards/scene/sceneCardEquality";
import { undo } from "../store/undo";
import type { SlotCardProps } from "./slots/SlotCard";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { withCardUids } from "../store/cardUids";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { noBoardFilter } from "../page/testing/noBoardFilter";
import { DevelopBoard } from "./DevelopBoard";
import { createPageView, usePageView, type PageViewStore } from "../panels/pageView";
import type { LaneRowProps } from "./LaneRow";

// Each lane's row counts, by lane, the times its lane draws it.
const drawn = new Map<string, number>();
vi.mock("./LaneRow", async (importOriginal) => {
  const real = await importOriginal<typeof import("./LaneRow")>();
  return {
    ...real,
    LaneRow: (props: LaneRowProps) => {
      drawn.set(props.laneKey, (drawn.get(props.laneKey) ?? 0) + 1);
      return <real.LaneRow {...props} />;
    },
  };
});

// The slots whose card wrapper React draws (not those it finds unchanged), in the order drawn.
const cardsDrawn: number[] = [];
vi.mock("./slots/SlotCard", async (importOriginal) => {
  const real = await importOriginal<typeof import("./slots/SlotCard")>();
  const Counted = (props: SlotCardProps) => {
    cardsDrawn.push(props.slot);
    return <real.SlotCard {...props} />;
  };
  return { ...real, SlotCard: memo(Counted, sameCardProps) };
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
  // The blank card's record is known, as in the program, before the board is first drawn.
  cardCache.set(blankSceneCardId, blankSceneCard());
  const store = createPlannerStore({ ...stateOf(threeTracks), loaded: true, startScreen: false });
  const view = createPageView();
  const operations = boardOperations(store, { pointerSlot: () => null });
  render(<Board store={store} view={view} />);
  drawn.clear();
  cardsDrawn.length = 0;
  return { store, operations };
}

const lane = (title: string) => document.querySelector<HTMLElement>(`[data-lane="${title}"]`)!;
const slotNumbers = (title: string) => [...lane(title).querySelectorAll("[data-slot]")].map((card) => Number(card.getAttribute("data-slot")));
const titleField = (slot: number) => within(document.querySelector<HTMLElement>(`[data-slot="${slot}"]`)!).getByLabelText<HTMLInputElement>("Title");

describe("lanes kept across edits", () => {
  const sorted = (slots: readonly number[]) => [...new Set(slots)].sort((a, b) => a - b);
  // Act One holds slots 0-2, Act Two 3-5, Act Three 6-8, then the empty slot 9.
  it.each([
    {
      edit: "an add at the end of Act Two",
      run: () => fireEvent.click(within(lane("Act Two")).getByText("Add Blank Scene Card")),
      slots: 11,
      // The new card alone: the cards after it only moved along the board.
      cards: [6],
      actTwo: [3, 4, 5, 6],
      actThree: [7, 8, 9, 10],
    },
    {
      edit: "a delete in the middle of Act Two",
      run: (board: ReturnType<typeof showBoard>) => act(() => board.operations.deleteSlot(4)),
      slots: 9,
      // The card that took the deleted one's place in its lane (its label says B2 now).
      cards: [4],
      actTwo: [3, 4],
      actThree: [5, 6, 7, 8],
    },
    {
      edit: "an undo of that delete",
      run: (board: ReturnType<typeof showBoard>) => {
        act(() => board.operations.deleteSlot(4));
        drawn.clear();
        cardsDrawn.length = 0;
        act(() => void undo(board.store));
      },
      slots: 10,
      cards: [4, 5],
      actTwo: [3, 4, 5],
      actThree: [6, 7, 8, 9],
    },
  ])("$edit draws again the lane it changed and only the cards whose place in it changed", ({ run, slots, cards, actTwo, actThree }) => {
    const board = showBoard();
    run(board);
    expect(board.store.get().board.slots).toHaveLength(slots);
    expect([...drawn.keys()]).toEqual(["track:Act Two"]);
    expect(sorted(cardsDrawn)).toEqual(cards);
    expect(slotNumbers("Act One")).toEqual([0, 1, 2]);
    expect(slotNumbers("Act Two")).toEqual(actTwo);
    // The last lane is kept as it was drawn, and its cards say where they now stand.
    expect(slotNumbers("Act Three")).toEqual(actThree);
  });

  it("a kept lane's moved card edits the slot it now stands at", () => {
    const board = showBoard();
    fireEvent.click(within(lane("Act Two")).getByText("Add Blank Scene Card"));
    expect(drawn.has("track:Act Three")).toBe(false);
    fireEvent.change(titleField(8), { target: { value: "The Storm" } });
    fireEvent.blur(titleField(8));
    expect(board.store.get().board.slotTitles[8]).toBe("The Storm");
    expect(board.store.get().board.slotTitles[7] ?? null).toBeNull();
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
    store.set((s) => ({ board: { ...s.board, slots: s.board.slots.map((card) => (card ? ({ ...card, uid: undefined } as unknown as PlacedCard) : card)) } }));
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
