import { fireEvent, render, screen } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { cardCache } from "../model/cardCache";
import type { TechniqueCard } from "../model/cardRecord";
import { createPlannerStore, type PlannerState } from "../model/plannerStore";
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
    const { container, rerender } = render(<WaveformBlock store={store} state={state} scroll={scroll} />);
    const speed = () => container.querySelector('[data-curve="speed"]')?.getAttribute("d");
    const flat = speed();
    expect(flat).toBeTruthy();

    state = { ...state, board: { ...state.board, slotTitles: ["One", "Two!", "Three"] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} />);
    expect(speed()).toBe(flat);

    state = { ...state, board: { ...state.board, slotSwt: [null, { s: "Acceleration" }, null] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} />);
    expect(speed()).not.toBe(flat);

    state = { ...state, board: { ...state.board, slotSwt: [null, null, null] } };
    rerender(<WaveformBlock store={store} state={state} scroll={scroll} />);
    expect(speed()).toBe(flat);
  });

  it("draws a sense curve from the notes once the sense is shown", () => {
    const store = createPlannerStore();
    const note = (word: string) => `<p>${`${word} the harbour at night, `.repeat(10)}</p>`;
    const state = stateOf({ slotIds: ids, notes: [note("saw"), note("heard"), note("saw")] });
    const { container } = render(<WaveformBlock store={store} state={state} scroll={createHeaderScroll()} />);
    expect(container.querySelector('[data-curve="sight"]')).toBeNull();
    fireEvent.click(screen.getByTitle("Show all senses"));
    expect(container.querySelector('[data-curve="sight"]')?.getAttribute("d")).toBeTruthy();
  });
});
