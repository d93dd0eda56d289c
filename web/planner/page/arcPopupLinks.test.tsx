import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { boardOperations } from "../board/boardOperations";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { emptyProjectRecords } from "../records/projectRecords";
import { usePlannerState } from "../store/usePlannerState";
import { noBoardFilter } from "./testing/noBoardFilter";
import { DevelopBoard } from "../develop/DevelopBoard";
import { createPageView, usePageView } from "../panels/pageView";

function Board({ store }: { store: PlannerStoreHandle }) {
  const state = usePlannerState((s) => s, store);
  const [view] = useState(() => createPageView());
  const pageView = usePageView(view);
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  return (
    <DevelopBoard store={store} state={state} operations={operations} view={pageView} viewStore={view} filter={noBoardFilter} onPointerSlot={() => {}} />
  );
}

function showBoard() {
  const state = stateOf({ slotIds: [-1, -1] });
  const records = {
    ...emptyProjectRecords(),
    storyQuestions: [{ id: "q1", text: "Who lit the fire?", type: "central", status: "open", notes: "" }],
  };
  const store = createPlannerStore({ ...state, records, loaded: true, startScreen: false });
  render(<Board store={store} />);
  return store;
}

const questionOf = (store: PlannerStoreHandle) => store.get().records.storyQuestions[0] as Record<string, unknown>;
const card = (slot: number) => document.getElementById(`scene-card-${slot}`)!;

describe("question popup on the board", () => {
  it("links a question to the card it was opened from and unlinks it again", () => {
    const store = showBoard();
    const uid = store.get().board.slots[1]?.uid;
    fireEvent.click(within(card(1)).getByTitle("Story questions"));
    const popup = screen.getByRole("dialog", { name: "Story Questions" });
    fireEvent.click(within(popup).getByRole("button", { name: "raised" }));
    expect(questionOf(store)).toMatchObject({ raisedAt: 1, stackIdx: null, cardUid: uid });
    expect(within(popup).getByRole("button", { name: "raised" }).getAttribute("aria-pressed")).toBe("true");

    fireEvent.click(within(popup).getByRole("button", { name: "raised" }));
    expect(questionOf(store)).toMatchObject({ raisedAt: null, cardUid: null });

    fireEvent.click(within(popup).getByRole("button", { name: "stage" }));
    expect(questionOf(store)).toMatchObject({ stages: [1] });
  });

  it("adds a trimmed question to the active board and ignores an empty one", () => {
    const store = showBoard();
    fireEvent.click(within(card(0)).getByTitle("Story questions"));
    const field = screen.getByPlaceholderText("Raise a new question…");
    fireEvent.change(field, { target: { value: "   " } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(store.get().records.storyQuestions).toHaveLength(1);
    fireEvent.click(screen.getByRole("button", { name: "Theme" }));
    fireEvent.change(field, { target: { value: "  Why now?  " } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(store.get().records.storyQuestions[1]).toMatchObject({ text: "Why now?", type: "theme", status: "open" });
    expect(String(store.get().records.storyQuestions[1].id)).toMatch(/^sq-\d+-[0-9a-z]+$/);
    expect(screen.queryByRole("dialog", { name: "Story Questions" })).toBeNull();
  });
});

describe("question popup on a stacked card", () => {
  it("anchors the question at the stacked card's own stack position", async () => {
    const { InlineStack } = await import("../develop/slots/InlineStack");
    const state = stateOf(
      { slotIds: [-1, -1], slotStacks: [null, [-1, -1]] },
      { storyQuestions: [{ id: "q1", text: "Who lit the fire?", type: "central", status: "open", notes: "" }] },
    );
    const store = createPlannerStore({ ...state, loaded: true, startScreen: false });
    const operations = boardOperations(store, { pointerSlot: () => null });
    render(<InlineStack store={store} operations={operations} board={store.get().board} slot={1} passes={() => true} />);
    const second = document.querySelector('[data-stack-card="1-1"]') as HTMLElement;
    fireEvent.click(within(second).getByTitle("Story questions"));
    fireEvent.click(within(screen.getByRole("dialog", { name: "Story Questions" })).getByRole("button", { name: "raised" }));
    expect(questionOf(store)).toMatchObject({ raisedAt: 1, stackIdx: 1, cardUid: store.get().board.stackSlots[1]?.[1]?.uid });
  });
});
