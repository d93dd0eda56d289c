import { fireEvent, render, screen } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { cardCache } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { createHeaderScroll, WaveformBlock } from "./WaveformBlock";

const ids = [9101, 9102, 9103];
beforeAll(() => {
  for (const id of ids) cardCache.set(id, { id, name: `Card ${id}`, pacingDelta: "Static" } as unknown as TechniqueCard);
});
afterAll(() => {
  for (const id of ids) cardCache.delete(id);
});

describe("WaveformBlock", () => {
  it("draws the wave again when a card's speed changes, after edits that left the wave as it was", () => {
    const store = createPlannerStore();
    const scroll = createHeaderScroll();
    let state: PlannerState = stateOf({ slotIds: ids, titles: ["One", "Two", "Three"] });
    const { container, rerender } = render(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={0} />);
    const speed = () => container.querySelector('[data-curve="speed"]')?.getAttribute("d");
    const flat = speed();
    expect(flat).toBeTruthy();

    state = { ...state, board: { ...state.board, slotTitles: ["One", "Two!", "Three"] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={0} />);
    expect(speed()).toBe(flat);

    state = { ...state, board: { ...state.board, slotSwt: [null, { s: "Acceleration" }, null] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={0} />);
    expect(speed()).not.toBe(flat);

    state = { ...state, board: { ...state.board, slotSwt: [null, null, null] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={0} />);
    expect(speed()).toBe(flat);
  });

  it("draws a sense curve from the notes once the sense is shown", () => {
    const store = createPlannerStore();
    const note = (word: string) => `<p>${`${word} the harbour at night, `.repeat(10)}</p>`;
    const state = stateOf({ slotIds: ids, notes: [note("saw"), note("heard"), note("saw")] });
    const { container } = render(<WaveformBlock store={store} state={state} scroll={createHeaderScroll()} undoSteps={0} />);
    expect(container.querySelector('[data-curve="sight"]')).toBeNull();
    fireEvent.click(screen.getByTitle("Show all senses"));
    expect(container.querySelector('[data-curve="sight"]')?.getAttribute("d")).toBeTruthy();
  });

  it("is drawn again for its undo steps and for the open board's guide curve, not for the rest of the stored board list", () => {
    const store = createPlannerStore();
    const scroll = createHeaderScroll();
    const board = stateOf({ slotIds: ids, titles: ["One", "Two", "Three"] });
    const planner = (fields: object) => fields as unknown as PlannerState["planners"][number];
    let state: PlannerState = { ...board, planners: [planner({ id: "a", name: "A" })], activeId: "a" };
    const { container, rerender } = render(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={0} />);
    const guide = () => container.querySelector('path[stroke-dasharray="5 4"]')?.getAttribute("d") ?? null;
    expect(screen.queryByText(/to undo/)).toBeNull();
    expect(guide()).toBeNull();

    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={2} />);
    expect(screen.getByText(/to undo \(2\)/)).toBeTruthy();

    state = { ...state, planners: [planner({ ...state.planners[0], guideCurve: [0.2, 0.5, 0.9] })] };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={2} />);
    const drawn = guide();
    expect(drawn).toBeTruthy();

    state = { ...state, planners: [...state.planners, planner({ id: "b", name: "B", guideCurve: [0.9, 0.1, 0.5] })] };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} undoSteps={2} />);
    expect(guide()).toBe(drawn);
  });
});
