import { act, createElement, useState } from "react";
import { fireEvent, render, screen, within } from "@testing-library/react";
import { boardOperations } from "../../board/boardOperations";
import { seedBuiltInCards } from "../../store/cardCache";
import { withCardUids } from "../../store/cardUids";
import { stateOf } from "../../board/testing/boardFixture";
import type { Board } from "../../records/boardRecord";
import { createPlannerStore, type PlannerState, type PlannerStoreHandle } from "../../store/plannerStore";
import { usePlannerState } from "../../store/usePlannerState";
import { noBoardFilter } from "../../page/testing/noBoardFilter";
import type { CardRequests, ChapterConflictCard } from "./cardCommands";
import { DevelopBoard } from "../DevelopBoard";
import { createPageView, usePageView } from "../../panels/pageView";

// Every render of a scene card by its slot, counted by a wrapper around the real card.
const renders = vi.hoisted(() => [] as number[]);
vi.mock("../../cards/SceneCard", async (importOriginal) => {
  const real = await importOriginal<typeof import("../../cards/SceneCard")>();
  return {
    ...real,
    SceneCard: (props: Parameters<typeof real.SceneCard>[0]) => {
      renders.push(props.slotIndex ?? props.index);
      return createElement(real.SceneCard, props);
    },
  };
});

// Every drawing of a card's face, by the slot the card stands in then.
const faces = vi.hoisted(() => [] as number[]);
vi.mock("../../cards/scene/CardHeader", async (importOriginal) => {
  const real = await importOriginal<typeof import("../../cards/scene/CardHeader")>();
  return {
    ...real,
    CardHeader: (props: Parameters<typeof real.CardHeader>[0]) => {
      faces.push(props.host().index);
      return createElement(real.CardHeader, props);
    },
  };
});

function Board({ store, requests }: { store: PlannerStoreHandle; requests?: CardRequests }) {
  const state = usePlannerState((s) => s, store);
  const [view] = useState(() => createPageView());
  const pageView = usePageView(view);
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  return (
    <DevelopBoard
      store={store}
      state={state}
      operations={operations}
      view={pageView}
      viewStore={view}
      filter={noBoardFilter}
      requests={requests}
      onPointerSlot={() => {}}
    />
  );
}

function showBoard(board: Partial<Board>, extra: Partial<PlannerState> = {}, requests?: CardRequests) {
  const state = stateOf(board);
  const store = createPlannerStore({ ...state, loaded: true, startScreen: false, ...extra });
  render(<Board store={store} requests={requests} />);
  return store;
}

const card = (slot: number) => document.getElementById(`scene-card-${slot}`)!;

describe("cards on a large board", () => {
  const slots = 200;
  const longTrack = {
    slotIds: Array.from({ length: slots }, () => -1),
    chapterTitles: ["Track 1", ...Array(slots - 1).fill(null)],
    sceneChars: Array.from({ length: slots }, (_, i) => (i % 2 ? ["Ann"] : ["Bo"])),
    slotChapterTags: Array.from({ length: slots }, (_, i) => (i % 10 === 0 ? `Chapter ${i / 10 + 1}` : null)),
  };
  /** Scrolls the board sideways to a card's place, as the writer's scrolling does. */
  const scrollTo = (slot: number) => {
    const scroller = document.querySelector<HTMLElement>("[data-board-scroll]")!;
    scroller.scrollLeft = slot * 208;
    act(() => void fireEvent.scroll(scroller));
  };

  it("draws the cards near the screen and redraws only the card whose title was typed", () => {
    const store = showBoard(longTrack);
    const drawn = new Set(renders);
    expect(drawn.has(0)).toBe(true);
    expect(drawn.size).toBeLessThan(20);

    scrollTo(57);
    expect(card(0)).toBeNull();
    renders.length = 0;
    const title = within(card(57)).getByLabelText("Title");
    fireEvent.change(title, { target: { value: "A" } });
    fireEvent.blur(title);
    expect(store.get().board.slotTitles[57]).toBe("A");
    expect(renders).toEqual([57]);
  });

  it("delivers a title still waiting to be sent when its card is scrolled out of view", () => {
    const store = showBoard(longTrack);
    fireEvent.change(within(card(1)).getByLabelText("Title"), { target: { value: "Half typed" } });
    expect(store.get().board.slotTitles[1]).toBeNull();
    scrollTo(120);
    expect(card(1)).toBeNull();
    expect(store.get().board.slotTitles[1]).toBe("Half typed");
    scrollTo(0);
    expect(within(card(1)).getByLabelText<HTMLInputElement>("Title").value).toBe("Half typed");
  });
});

describe("cards whose slots move", () => {
  const twoTracks = {
    slotIds: Array.from({ length: 10 }, () => -1),
    chapterTitles: ["Track 1", ...Array(4).fill(null), "Track 2", ...Array(4).fill(null)],
  };
  const addBlank = (track: string) =>
    fireEvent.click(within(document.querySelector<HTMLElement>(`[data-lane="${track}"]`)!).getByText("Add Blank Scene Card"));

  it("keep their drawn faces when a slot is added or removed before them, and their edits land where they stand now", () => {
    // Cards carry uids once the page's upkeep has run, and the built-in cards are known, as on every open board.
    seedBuiltInCards();
    const store = showBoard(twoTracks, { board: withCardUids(stateOf(twoTracks).board) });
    const uid = store.get().board.slots[7]!.uid;
    expect(uid).toBeTruthy();
    faces.length = 0;
    addBlank("Track 1");
    expect(faces).toEqual([5]);
    expect(card(8).dataset.slot).toBe("8");
    expect(within(card(8)).getByText("03b")).toBeTruthy();

    // A title typed before another slot comes goes to the card's new slot.
    fireEvent.change(within(card(8)).getByLabelText("Title"), { target: { value: "Harbour" } });
    act(() => boardOperations(store, { pointerSlot: () => null }).insertSlot(0, true));
    fireEvent.blur(within(card(9)).getByLabelText("Title"));
    expect(store.get().board.slots[9]?.uid).toBe(uid);
    expect(store.get().board.slotTitles[9]).toBe("Harbour");

    // The slot inserted at the board's start stands before the first track; removing it
    // moves every card down one, and only the card that comes to the first slot (which
    // carries the guided tour's marks) is drawn again.
    faces.length = 0;
    fireEvent.click(within(card(0)).getByTitle("Delete from track"));
    expect(faces).toEqual([0]);
    expect(within(card(0)).getByText("01")).toBeTruthy();
    fireEvent.click(within(card(8)).getByTitle("Delete from track"));
    expect(store.get().board.slots.some((c) => c?.uid === uid)).toBe(false);
  });
});

describe("what the page hands each card", () => {
  const project = {
    slotIds: [-1, -1, -1],
    chapterTitles: ["Track 1", null, null],
    sceneChars: [["Ann"], null, null],
    slotStacks: [null, [-1], null],
    stackChars: [null, [["Cleo"]], null],
    slotChapterTags: [null, "Dawn", null],
  };
  const planners = (state: PlannerState) => [
    ...state.planners,
    { id: "b2", name: "Sequel", slotIds: [-1], sceneChars: [["Bo"]] } as Board,
  ];

  it("the project's characters, the stack's characters and the other boards", () => {
    const base = stateOf(project);
    showBoard(project, { planners: planners(base) });
    const input = within(card(2)).getByLabelText("Add character");
    fireEvent.change(input, { target: { value: "o" } });
    expect(within(card(2)).getByRole("button", { name: "Bo" })).toBeTruthy();
    fireEvent.change(input, { target: { value: "e" } });
    expect(within(card(2)).getByRole("button", { name: "Cleo" })).toBeTruthy();
    // The stacked card's character shows on the slot's card.
    expect(within(card(1)).getByText("Cleo")).toBeTruthy();

    fireEvent.mouseEnter(card(0));
    fireEvent.click(within(card(0)).getByTitle("Move to board"));
    expect(screen.getByText("Sequel")).toBeTruthy();
  });

  it("a chapter choice that another card holds goes to the page's question, and its answer tags the card that asked", () => {
    const asked: [string, ChapterConflictCard][] = [];
    const store = showBoard(project, {}, { openChapterConflict: (name, from) => asked.push([name, from]) });
    fireEvent.click(within(card(2)).getByText("+ chapter"));
    fireEvent.click(within(document.querySelector<HTMLElement>("[data-chapter-popup]")!).getByText("Dawn"));
    expect(asked.map(([name, from]) => [name, from.slot()])).toEqual([["Dawn", 2]]);
    expect(store.get().board.slotChapterTags[2]).toBeNull();

    // A slot inserted before the card while the question is open: the answer follows the card.
    const uid = store.get().board.slots[2]!.uid;
    act(() => boardOperations(store, { pointerSlot: () => null }).insertSlot(0));
    expect(asked[0][1].slot()).toBe(3);
    act(() => asked[0][1].apply("Dawn"));
    const { board } = store.get();
    expect(board.slots[3]?.uid).toBe(uid);
    expect(board.slotChapterTags.slice(0, 4)).toEqual([null, null, "Dawn", "Dawn"]);
  });

  it("moves a scene to another board after the page's question", () => {
    const confirmed: [number, string][] = [];
    const base = stateOf(project);
    let move = () => {};
    const store = showBoard(project, { planners: planners(base) }, {
      confirmMoveScene: (slot, boardId, go) => {
        confirmed.push([slot, boardId]);
        move = go;
      },
    });
    fireEvent.change(within(card(0)).getByLabelText("Title"), { target: { value: "Duel" } });
    fireEvent.blur(within(card(0)).getByLabelText("Title"));
    fireEvent.mouseEnter(card(0));
    fireEvent.click(within(card(0)).getByTitle("Move to board"));
    fireEvent.click(screen.getByText("Sequel"));
    expect(confirmed).toEqual([[0, "b2"]]);
    expect(store.get().board.slots[0]).not.toBeNull();
    act(() => move());
    const target = store.get().planners.find((b) => b.id === "b2")!;
    expect(target.titles).toContain("Duel");
    expect(store.get().board.slots[0]).toBeNull();
  });
});
