import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { cardCache } from "../../store/cardCache";
import type { TechniqueCard } from "../../records/cardRecord";
import { createPlannerStore } from "../../store/plannerStore";
import { boardOperations } from "../../board/boardOperations";
import { stateOf, stackIds } from "../../board/testing/boardFixture";
import { useStackPopup } from "../../page/StackPopupHost";
import { placed } from "../testing/cardFixtures";
import { stackPopupWidth, speedFillPath, waveChartPoints } from "./stackPopupLayout";

describe("the stack popup's measures", () => {
  it.each([
    [1, 480],
    [3, 640],
    [10, 1228.8],
  ])("is %i cards wide in a 1280 px window: %f px", (cards, width) => {
    expect(stackPopupWidth(cards, 1280)).toBeCloseTo(width);
  });

  it("is at most 1400 px however wide the window", () => {
    expect(stackPopupWidth(10, 3000)).toBe(1400);
  });

  it("places one point a card in each series that has the value, nudging Speed up and Tension down", () => {
    const series = waveChartPoints([
      { pacingDelta: "Acceleration", cognitiveLoad: "Low", powerSuspense: 2 },
      { pacingDelta: null, cognitiveLoad: "High", powerSuspense: 4 },
      { pacingDelta: "Deceleration", cognitiveLoad: null, powerSuspense: 3 },
    ]);
    expect(series).toEqual({
      speed: [{ x: 100, y: 13 }, { x: 500, y: 93 }],
      weight: [{ x: 100, y: 96 }, { x: 300, y: 16 }],
      tension: [{ x: 100, y: 99 }, { x: 300, y: 19 }, { x: 500, y: 59 }],
    });
  });

  it("fills under the Speed line only from two points", () => {
    expect(speedFillPath([{ x: 100, y: 13 }], "")).toBeNull();
    expect(speedFillPath([{ x: 100, y: 13 }, { x: 300, y: 53 }], "M 100 13")).toBe("M 100 13 L 300 140 L 100 140 Z");
  });
});

const technique = (id: number): TechniqueCard => ({ ...placed(id), uid: undefined as never, powerSuspense: 3 });

function Host({ store }: { store: ReturnType<typeof createPlannerStore> }) {
  const [operations] = useState(() => boardOperations(store, { pointerSlot: () => null }));
  const popup = useStackPopup(store, operations);
  return (
    <>
      <button type="button" onClick={() => popup.open(0)}>
        View
      </button>
      {popup.element}
    </>
  );
}

describe("the stack popup on the page", () => {
  beforeEach(() => {
    for (const id of [81, 82, 83]) cardCache.set(id, technique(id));
  });

  const board = {
    slotIds: [81],
    titles: ["Arrival"],
    slotChapterTags: ["One"],
    slotStacks: [[82, 83]],
    stackTitles: [["second", "third"]],
  };

  it("shows a formatted note with its paragraphs and emphasis, and stores an edit with them and its beat marker", () => {
    const note = '<span data-beat-id="b-1" style="display:none"></span><p>First <b>bold</b> para.</p><p>Second para.</p>';
    const store = createPlannerStore(stateOf({ ...board, stackNotes: [[note, null]] }));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    const field = (document.querySelectorAll("[data-popup-card]")[1] as HTMLElement).querySelector("[data-formatted-note]") as HTMLElement;
    expect(field.getAttribute("contenteditable")).toBe("true");
    expect([...field.querySelectorAll("p")].map((p) => p.textContent)).toEqual(["First bold para.", "Second para."]);
    expect(field.querySelector("b")?.textContent).toBe("bold");
    field.querySelector("p:last-child")!.append(" More.");
    fireEvent.input(field);
    expect(store.get().board.stackNotes[0]?.[0]).toBe('<span data-beat-id="b-1" style="display:none"></span><p>First <b>bold</b> para.</p><p>Second para. More.</p>');
    expect(field.querySelectorAll("p")).toHaveLength(2);
  });

  it("reorders the slot's cards by dropping one onto another", () => {
    const store = createPlannerStore(stateOf(board));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    expect(screen.getByText("3 techniques")).toBeTruthy();
    const cards = document.querySelectorAll("[data-popup-card]");
    fireEvent.dragStart(cards[2]);
    fireEvent.dragOver(cards[0]);
    fireEvent.drop(cards[0]);
    expect(store.get().board.slots[0]?.id).toBe(83);
    expect(stackIds(store.get(), 0)).toEqual([81, 82]);
  });

  it("excludes a card that follows the primary chapter, then adds it back", () => {
    const store = createPlannerStore(stateOf(board));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    const second = document.querySelectorAll("[data-popup-card]")[1] as HTMLElement;
    expect(within(second).getByTitle("Follows primary chapter: One — click to assign independently")).toBeTruthy();
    fireEvent.click(within(second).getByText("− Exclude from chapter"));
    const excluded = document.querySelectorAll("[data-popup-card]")[1] as HTMLElement;
    expect(within(excluded).getByText("Not in Manuscript")).toBeTruthy();
    expect(excluded.querySelector("[data-chapter-ribbon]")).toBeNull();
    fireEvent.click(within(excluded).getByText("+ Add back"));
    expect(store.get().board.stackChapterExclude[0]?.[0] ?? null).toBeNull();
  });

  it("sets a stacked card's Tension as that card's own override", () => {
    const store = createPlannerStore(stateOf(board));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    const second = document.querySelectorAll("[data-popup-card]")[1] as HTMLElement;
    fireEvent.click(within(second).getByTitle("Tension — click to cycle"));
    expect(store.get().board.stackSwt[0]?.[0]).toMatchObject({ t: 5 });
    expect(cardCache.get(82)?.powerSuspense).toBe(3);
  });

  it("edits the slot's purpose in the Motivations dialog, which Escape closes before the popup", () => {
    const store = createPlannerStore(stateOf(board));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    const second = document.querySelectorAll("[data-popup-card]")[1] as HTMLElement;
    expect(second.querySelector("[data-purpose-set]")).toBeNull();
    fireEvent.click(within(second).getByText("Motivations"));
    const dialog = screen.getByRole("dialog", { name: "Scene Purpose" });
    expect(within(dialog).getByText("Arrival")).toBeTruthy();
    expect(within(dialog).getByText("Goal · Conflict · Outcome")).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText("Conflict"), { target: { value: "The gate is shut" } });
    expect(store.get().board.scenePurposes[0]).toEqual({ goal: null, conflict: "The gate is shut", outcome: null });

    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Scene Purpose" })).toBeNull();
    expect(document.querySelector("[data-stack-popup]")).not.toBeNull();
    expect(document.querySelectorAll("[data-popup-card] [data-purpose-set]")).toHaveLength(3);
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(document.querySelector("[data-stack-popup]")).toBeNull();
  });

  it("gives each stacked card its own characters, its POV first", () => {
    const store = createPlannerStore(stateOf({ ...board, sceneChars: [["Ann"]], stackChars: [[["Bo", "Cy"], null]], stackPovChars: [["Cy", null]] }));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    const [primary, second] = [...document.querySelectorAll("[data-popup-card]")] as HTMLElement[];
    expect([...primary.querySelectorAll("[data-char-chip]")].map((c) => c.getAttribute("data-char-chip"))).toEqual(["Ann"]);
    expect([...second.querySelectorAll("[data-char-chip]")].map((c) => c.textContent?.replace("✕", ""))).toEqual(["POV: Cy", "Bo"]);

    const input = within(second).getByLabelText("Add character");
    fireEvent.change(input, { target: { value: "Dee" } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(store.get().board.stackChars[0]?.[0]).toEqual(["Bo", "Cy", "Dee"]);
    expect(store.get().board.slotChars[0]).toEqual(["Ann"]);
    fireEvent.click(within(second).getByLabelText("Remove Bo"));
    expect(store.get().board.stackChars[0]?.[0]).toEqual(["Cy", "Dee"]);
  });

  it("closes when the only stacked card is removed", () => {
    const store = createPlannerStore(stateOf({ ...board, slotStacks: [[82]], stackTitles: [["second"]] }));
    render(<Host store={store} />);
    fireEvent.click(screen.getByText("View"));
    fireEvent.click(screen.getByTitle("Delete from track"));
    expect(document.querySelector("[data-stack-popup]")).toBeNull();
  });
});
