import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { boardOperations } from "../board/boardOperations";
import { startBoardUpkeep } from "../board/boardUpkeep";
import { cardUidToPos, uidAtPos } from "../store/cardUids";
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { emptyProjectRecords } from "../records/projectRecords";
import { SidePanelHost } from "../panels/SidePanelHost";
import { sidePanelMounts } from "../page/sidePanelMounts";
import { createSidePanels } from "../panels/sidePanels";
import { flushEditors } from "../store/flushEditors";
import { StoryQuestionsMount } from "./ArcPanelMounts";

const record: Board = {
  id: "board-a",
  name: "Board",
  slotIds: [1, 2, null, 4],
  chapterTitles: ["Setup", null, "Payoff", null],
  titles: ["Dawn", "Duel", "Gap", "Calm"],
};

async function openProject(records: Partial<ReturnType<typeof emptyProjectRecords>>) {
  const store = createPlannerStore({
    ...initialPlannerState(),
    activeId: "board-a",
    projectKey: "board-a",
    loading: true,
    startScreen: false,
    records: { ...emptyProjectRecords(), ...records },
  });
  const stop = startBoardUpkeep(store);
  await applyBoardToState(store, record);
  store.set({ loading: false, loaded: true });
  return { store, stop };
}

describe("arc panels on the page", () => {
  // The other item's middle step is on an empty slot, so it has no uid: only the shift of
  // the new slot keeps it in place.
  it("+ scene on a board without Orphan Scenes anchors the item on the new card and leaves every other item on its cards", async () => {
    const other = { id: "other", text: "Who?", type: "central", status: "open", notes: "", raisedAt: 1, stages: [2], answeredAt: 3 };
    const target = { id: "target", text: "  Why?  ", type: "theme", status: "open", notes: "", stages: [] };
    const { store, stop } = await openProject({ storyQuestions: [other, target] });
    const before = store.get().records.storyQuestions[0];
    render(<StoryQuestionsMount {...({ store, panels: createSidePanels(), onClose: () => {} } as Parameters<typeof StoryQuestionsMount>[0])} />);
    fireEvent.click(screen.getByText("Why?"));
    const startRow = document.querySelector('[data-anchor-row="Raised in"]') as HTMLElement;
    fireEvent.click(within(startRow).getByText("+ scene"));

    const { board, records } = store.get();
    expect(board.chapterTitles[0]).toBe("Orphan Scenes");
    expect(board.slotTitles[0]).toBe("RAISED: Why?");
    const [shifted, anchored] = records.storyQuestions;
    const positions = cardUidToPos(board);
    expect(shifted).toMatchObject({ raisedAt: 2, stages: [3], answeredAt: 4 });
    expect(positions.get(shifted.cardUid as string)).toEqual({ slotIdx: 2, stackIdx: null });
    expect(shifted.cardUid).toBe(before.cardUid);
    expect(anchored).toMatchObject({ raisedAt: 0, stackIdx: null, cardUid: uidAtPos(board, 0, null) });
    stop();
  });

  it("writes a typed knowledge name when its panel is pushed out by two others, and before a save", async () => {
    const items = [
      { id: "k1", name: "Poison", type: "reveal", status: "open", notes: "" },
      { id: "k2", name: "Ghost", type: "reveal", status: "open", notes: "" },
    ];
    const { store, stop } = await openProject({ knowledgeItems: items });
    const panels = createSidePanels();
    const cast = { deleteCharacter: () => {}, deleteLocation: () => {} };
    render(<SidePanelHost mounts={sidePanelMounts} store={store} operations={boardOperations(store, { pointerSlot: () => null })} panels={panels} goToSlot={() => {}} cast={cast} />);
    act(() => panels.openSidePanel("kn"));
    fireEvent.click(screen.getByText("Ghost"));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Ghost of the king" } });
    act(() => flushEditors());
    expect(store.get().records.knowledgeItems[1]).toMatchObject({ name: "Ghost of the king" });

    fireEvent.click(screen.getByText("Poison"));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Poison in the ear" } });
    act(() => panels.openSidePanel("sq"));
    act(() => panels.openSidePanel("pp"));
    expect(document.querySelector('[data-arc-panel="kn"]')).toBeNull();
    expect(store.get().records.knowledgeItems.map((item) => item.name)).toEqual(["Poison in the ear", "Ghost of the king"]);
    stop();
  });
});
