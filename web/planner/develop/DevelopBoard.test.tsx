import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { boardOperations } from "../board/boardOperations";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { BoardFilter } from "../board/boardFilter";
import { noBoardFilter } from "../page/testing/noBoardFilter";
import { DevelopBoard } from "./DevelopBoard";
import { glanceRails } from "./GlanceView";
import { createPageView, usePageView, type PageViewStore } from "../panels/pageView";
import { addMarkerAtEnd } from "./slots/storyMarkerEdits";

function Board({ store, view, filter }: { store: PlannerStoreHandle; view: PageViewStore; filter: BoardFilter }) {
  const state = usePlannerState((s) => s, store);
  const pageView = usePageView(view);
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  return <DevelopBoard store={store} state={state} operations={operations} view={pageView} viewStore={view} filter={filter} onPointerSlot={() => {}} />;
}

function showBoard(board: Partial<Board>, filter: BoardFilter = noBoardFilter) {
  const store = createPlannerStore({ ...stateOf(board), loaded: true, startScreen: false });
  const view = createPageView();
  render(<Board store={store} view={view} filter={filter} />);
  return { store, view, titles: () => store.get().board.chapterTitles, ids: () => store.get().board.slots.map((c) => c?.id ?? null) };
}

const lane = (title: string) => document.querySelector<HTMLElement>(`[data-lane="${title}"]`)!;
const addIn = (element: HTMLElement, which: "Add Blank Scene Card" | "Add Empty Cell") =>
  fireEvent.click(within(element).getByText(which));

describe("the add tiles", () => {
  it("append to a titled track, with or without a blank card", () => {
    const board = showBoard({ slotIds: [-1, -1, null, -1], chapterTitles: ["Act One", null, "Act Two", null] });
    addIn(lane("Act One"), "Add Blank Scene Card");
    expect(board.ids()).toEqual([-1, -1, -1, null, -1]);
    addIn(lane("Act Two"), "Add Empty Cell");
    expect(board.ids()).toEqual([-1, -1, -1, null, -1, null]);
    expect(board.titles()).toEqual(["Act One", null, null, "Act Two", null, null]);
  });

  it("put the untitled group's new slot where the next track starts", () => {
    const board = showBoard({ slotIds: [-1, null, -1], chapterTitles: [null, "Act One", null] });
    addIn(lane("Track 1"), "Add Blank Scene Card");
    expect(board.ids()).toEqual([-1, -1, null, -1]);
    expect(board.titles()).toEqual([null, null, "Act One", null]);
  });

  it("in the orphan lane extend the Orphan Scenes track", () => {
    const board = showBoard({ slotIds: [-1, null, -1], chapterTitles: ["Orphan Scenes", "Act One", null] });
    addIn(document.querySelector<HTMLElement>("[data-orphan-lane]")!, "Add Empty Cell");
    expect(board.ids()).toEqual([-1, null, null, -1]);
    expect(board.titles()).toEqual(["Orphan Scenes", null, "Act One", null]);
  });

  it("are hidden while a character filter is set", () => {
    showBoard(
      { slotIds: [-1, null], chapterTitles: ["Orphan Scenes", "Act One"] },
      { ...noBoardFilter, filterActive: true, characterFilterSet: true },
    );
    expect(document.querySelectorAll("[data-add-tile]")).toHaveLength(0);
    expect(screen.getByText("Filters active")).toBeTruthy();
    expect(screen.getByText("showing 1 of 1 beat")).toBeTruthy();
  });
});

describe("the Marker tile", () => {
  it("adds Day 1 after the last slot of a 14-slot board and opens its label", () => {
    const board = showBoard({ slotIds: Array.from({ length: 14 }, () => -1), chapterTitles: ["Act One", ...Array(13).fill(null)] });
    act(() => addMarkerAtEnd(board.store, board.view));
    const [marker] = board.store.get().board.storyMarkers;
    expect(marker).toMatchObject({ label: "Day 1", position: 14, color: "#6366f1" });
    expect(marker.id).toMatch(/^m-\d+-[0-9a-z]+$/);
    const field = screen.getByLabelText<HTMLInputElement>("Marker label");
    expect(field.value).toBe("Day 1");
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: "Midnight" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(board.store.get().board.storyMarkers[0].label).toBe("Midnight");
  });
});

describe("inline stacks", () => {
  it("exclude a stacked card from the chapters and add it back in writing mode", () => {
    const board = showBoard({ slotIds: [-1, null], chapterTitles: ["Act One", null], slotStacks: [[-1], null] });
    act(() => board.view.patch({ expandedStacks: new Set([0]) }));
    fireEvent.click(screen.getByText("− Exclude from Chapters"));
    expect(board.store.get().board.stackChapterExclude[0]).toEqual([true]);
    expect(board.store.get().board.stackModes[0]).toEqual(["research"]);
    expect(screen.getByText("Not in Manuscript")).toBeTruthy();
    fireEvent.click(screen.getByText("+ Add back"));
    expect(board.store.get().board.stackModes[0]).toEqual(["writing"]);
    expect(screen.getByText("− Exclude from Chapters")).toBeTruthy();
  });
});

describe("Glance rails", () => {
  it("are one per track with cards, or one per chapter in the Chapters view", () => {
    const state = stateOf({
      slotIds: [-1, null, -1, -1],
      chapterTitles: ["Act One", null, "Act Two", null],
      slotChapterTags: ["Ch 1", null, "Ch 2", null],
      chapterOrder: ["Ch 1", "Empty", "Ch 2"],
    });
    expect(glanceRails(state).map((r) => [r.label, r.slots])).toEqual([["Act One", [0]], ["Act Two", [2, 3]]]);
    expect(glanceRails({ ...state, chapterView: true }).map((r) => [r.label, r.slots])).toEqual([["Ch 1", [0]], ["Ch 2", [2]]]);
  });
});

describe("the lane headers", () => {
  it("act on their own track after slots come and go before it", () => {
    const board = showBoard({ slotIds: [-1, -1, -1, -1], chapterTitles: ["Act One", null, "Act Two", null] });
    const header = (title: string) => document.querySelector<HTMLElement>(`[data-track-header="${title}"]`)!;
    addIn(lane("Act One"), "Add Blank Scene Card");
    addIn(lane("Act One"), "Add Blank Scene Card");
    fireEvent.click(within(header("Act Two")).getByText("Act Two"));
    expect(board.store.get().activeTrackIdx).toBe(1);
    expect(board.store.get().collapsedTracks).toHaveLength(1);

    fireEvent.click(within(header("Act Two")).getByRole("button", { name: "Expand track" }));
    expect(board.store.get().collapsedTracks).toEqual([]);
    fireEvent.doubleClick(within(header("Act Two")).getByText("Act Two"));
    const field = screen.getByRole("textbox", { name: "Track title" });
    fireEvent.change(field, { target: { value: "Act Three" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(board.titles()).toEqual(["Act One", null, null, null, "Act Three", null]);
  });
});
