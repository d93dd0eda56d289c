import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { boardOperations } from "../board/boardOperations";
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { emptyProjectRecords } from "../records/projectRecords";
import { undo, undoDepth } from "../store/undo";
import { castCommands } from "../page/castCommands";
import { SidePanelHost } from "../panels/SidePanelHost";
import { sidePanelMounts } from "../page/sidePanelMounts";
import { createSidePanels } from "../panels/sidePanels";

const active: Board = {
  id: "board-a",
  name: "One",
  slotIds: [1, 2, 3],
  titles: ["Zoë waits", "Anaïs and Ann", "Ann, Zoë"],
  sceneChars: [null, ["Anaïs"], ["Ann"]],
  slotStacks: [[-1, -1], null, null],
  stackTitles: [[null, "Zoë again"], null, null],
};
const other: Board = { id: "board-b", name: "Two", slotIds: [4], sceneChars: [["Zoë Park"]] };

async function openCharacterEngine() {
  const store = createPlannerStore({
    ...initialPlannerState(),
    activeId: "board-a",
    projectKey: "board-a",
    loading: true,
    startScreen: false,
    planners: [active, other],
    records: { ...emptyProjectRecords(), extraChars: ["Ana"] },
  });
  await applyBoardToState(store, active);
  store.set({ loading: false, loaded: true, planners: [active, other] });
  const panels = createSidePanels();
  const operations = boardOperations(store, { pointerSlot: () => null });
  render(<SidePanelHost mounts={sidePanelMounts} store={store} operations={operations} panels={panels} goToSlot={() => {}} cast={castCommands(store, () => {})} />);
  act(() => panels.openSidePanel("char", "partial"));
  fireEvent.click(screen.getByTitle("Scan beats for character mentions"));
  return { store, operations, dialog: () => screen.queryByRole("dialog", { name: "Character Mentions" }) };
}

const rows = (dialog: HTMLElement) => [...dialog.querySelectorAll("[data-mention-row]")].map((r) => r.textContent);
const summary = (dialog: HTMLElement) => dialog.querySelector("[data-mention-summary]")?.textContent;

describe("Character Mentions from the Character Engine", () => {
  it("lists untagged mentions, most first; Apply tags the chosen cards and one undo takes every tag away", async () => {
    const { store, dialog } = await openCharacterEngine();
    const d = dialog() as HTMLElement;
    expect(d.textContent).toContain("2 characters found in beat titles or text, not yet tagged");
    expect(rows(d)).toEqual(["Zoë Park3 cards", "Ann1 card"]);
    expect(summary(d)).toBe("4 tags across 2 characters");
    fireEvent.click(within(d).getAllByRole("checkbox")[1]);
    expect(summary(d)).toBe("3 tags across 1 character");
    const before = store.get().board;
    fireEvent.click(within(d).getByText("Apply"));
    expect(dialog()).toBeNull();
    const { board } = store.get();
    expect(board.slotChars.slice(0, 3)).toEqual([["Zoë Park"], ["Anaïs"], ["Ann", "Zoë Park"]]);
    expect(board.stackChars[0]).toEqual([null, ["Zoë Park"]]);
    act(() => void undo(store));
    expect(store.get().board.slotChars).toEqual(before.slotChars);
    expect(store.get().board.stackChars).toEqual(before.stackChars);
  });

  it("with every row unticked Apply is disabled, and closing changes nothing", async () => {
    const { store, dialog } = await openCharacterEngine();
    const d = dialog() as HTMLElement;
    for (const box of within(d).getAllByRole("checkbox")) fireEvent.click(box);
    expect(summary(d)).toBe("Nothing selected");
    expect(within(d).getByText("Apply")).toHaveProperty("disabled", true);
    const board = store.get().board;
    const depth = undoDepth(store);
    fireEvent.click(within(d).getByText("×"));
    expect(dialog()).toBeNull();
    expect(store.get().board).toBe(board);
    expect(undoDepth(store)).toBe(depth);
  });

  it("closes when a beat is inserted, so no finding lands on another card", async () => {
    const { dialog, operations } = await openCharacterEngine();
    expect(dialog()).not.toBeNull();
    act(() => operations.insertSlots([0]));
    expect(dialog()).toBeNull();
  });
});
