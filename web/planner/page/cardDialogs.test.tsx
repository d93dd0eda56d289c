import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { boardOperations } from "../board/boardOperations";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { noBoardFilter } from "./testing/noBoardFilter";
import { useCardDialogs } from "./cardDialogs";
import { DevelopBoard } from "../develop/DevelopBoard";
import { transferLines } from "./MoveSceneDialog";
import { createPageView, usePageView } from "../panels/pageView";

function Page({ store }: { store: PlannerStoreHandle }) {
  const state = usePlannerState((s) => s, store);
  const [view] = useState(() => createPageView());
  const pageView = usePageView(view);
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  const dialogs = useCardDialogs(store);
  return (
    <>
      <DevelopBoard
        store={store}
        state={state}
        operations={operations}
        view={pageView}
        viewStore={view}
        filter={noBoardFilter}
        requests={dialogs.requests}
        onPointerSlot={() => {}}
      />
      {dialogs.element}
    </>
  );
}

const board: Partial<Board> = {
  slotIds: [-1, -1, -1],
  chapterTitles: ["Track 1", null, null],
  titles: ["Opening", "Duel", "Rest"],
  slotChapterTags: [null, "Dawn", null],
  slotStacks: [null, [-1], null],
  stackTitles: [null, ["Parry"], null],
};

function showPage(extra: Partial<Board> = {}) {
  const state = stateOf({ ...board, ...extra });
  const store = createPlannerStore({
    ...state,
    planners: [...state.planners, { id: "b2", name: "Sequel", slotIds: [-1] }],
    loaded: true,
    startScreen: false,
  });
  render(<Page store={store} />);
  return store;
}

const card = (slot: number) => document.getElementById(`scene-card-${slot}`)!;

function chooseChapter(slot: number, name: string) {
  fireEvent.click(within(card(slot)).getByText("+ chapter"));
  fireEvent.click(within(document.querySelector<HTMLElement>("[data-chapter-popup]")!).getByText(name));
}

describe("the chapter-name question", () => {
  it("renames the card with a cleaned name of its own", () => {
    const store = showPage();
    chooseChapter(2, "Dawn");
    const dialog = screen.getByRole("dialog", { name: "Chapter name already in use" });
    expect(within(dialog).getByText("“Dawn” is already assigned to another card. Choose how to handle this.")).toBeTruthy();
    fireEvent.click(within(dialog).getByText("Rename this card"));
    fireEvent.change(within(dialog).getByPlaceholderText("Chapter name…"), { target: { value: 'Dusk "<b>2</b>"' } });
    fireEvent.click(within(dialog).getByText("Confirm"));
    expect(store.get().board.slotChapterTags.slice(0, 3)).toEqual([null, "Dawn", "Dusk 2"]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("moves the card into the chapter's stack and then orders the stack", () => {
    const store = showPage();
    chooseChapter(2, "Dawn");
    fireEvent.click(screen.getByText("Move card to chapter stack"));
    const dialog = screen.getByRole("dialog", { name: "Set position in “Dawn”" });
    const tiles = within(dialog).getAllByText(/^(#\d|NEW)$/).map((label) => [label.textContent, label.nextSibling?.textContent]);
    expect(tiles).toEqual([["#1", "Duel"], ["#2", "Parry"], ["NEW", "Rest"]]);
    const [, parry, rest] = dialog.querySelectorAll("[data-stack-tile]");
    fireEvent.dragStart(rest);
    fireEvent.drop(parry);
    fireEvent.click(within(dialog).getByText("Done"));
    const { board: next } = store.get();
    expect(next.stackTitles[1]).toEqual(["Rest", "Parry"]);
    expect(next.chapterBeatOrder.Dawn).toEqual([
      { slotIdx: 1, stackIdx: 0 },
      { slotIdx: 1, stackIdx: 1 },
    ]);
  });

  it("leaves the card as it was on Cancel", () => {
    const store = showPage();
    chooseChapter(2, "Dawn");
    fireEvent.click(screen.getByText("Cancel"));
    expect(store.get().board.slotChapterTags[2]).toBeNull();
  });
});

describe("the move question", () => {
  it("lists what transfers and what stays, and moves on Move card", () => {
    const store = showPage({ slotActTags: [null, "Act 2", null], slotDateValues: [null, "1888-03-01", null] });
    fireEvent.mouseEnter(card(1));
    fireEvent.click(within(card(1)).getByTitle("Move to board"));
    fireEvent.click(screen.getByText("Sequel"));
    const dialog = screen.getByRole("dialog", { name: "Move to “Sequel”?" });
    expect(within(dialog).getByText("“Duel” will be copied to the Orphan Scenes track on that board, then removed from here.")).toBeTruthy();
    expect(within(dialog).getByText("Chapter assignment “Dawn”")).toBeTruthy();
    fireEvent.click(within(dialog).getByText("Move card"));
    expect(store.get().planners.find((b) => b.id === "b2")!.titles).toContain("Duel");
    expect(store.get().board.slots[1]).toBeNull();
  });

  it.each([
    [
      "a bare scene",
      { stackedCards: 0, photo: false, date: null, questions: 0, plants: 0, stickyNotes: 0, chapter: null, act: null },
      ["Card content, title, note, status, colour", "Characters, location, synopsis, word count"],
      [],
    ],
    [
      "everything, one of each",
      { stackedCards: 1, photo: true, date: "1888-03-01", questions: 1, plants: 1, stickyNotes: 1, chapter: "Dawn", act: "Act 2" },
      [
        "Card content, title, note, status, colour",
        "Characters, location, synopsis, word count",
        "1 stacked card",
        "Scene photo",
        "Timeline date “1888-03-01”",
        "1 story question (copied with new slot index)",
        "1 plant/payoff (copied with new slot index)",
        "1 sticky note pinned to this beat",
      ],
      ["Chapter assignment “Dawn”", "Act zone tag “Act 2”"],
    ],
  ])("transfer lines for %s", (_, transfer, moved, left) => {
    expect(transferLines({ title: null, ...transfer })).toEqual({ moved, left });
  });

  it("counts in the plural", () => {
    const lines = transferLines({ title: null, stackedCards: 2, photo: false, date: null, questions: 3, plants: 2, stickyNotes: 2, chapter: null, act: null });
    expect(lines.moved.slice(2)).toEqual([
      "2 stacked cards",
      "3 story questions (copied with new slot index)",
      "2 plant/payoffs (copied with new slot index)",
      "2 sticky notes pinned to this beat",
    ]);
  });
});
