import { act, fireEvent, render, screen } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore, type PlannerState, type PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { slotLeftOut, slotDimmed, type BoardFilter } from "../board/boardFilter";
import { useBeatFilter, useBoardFilter } from "./useBeatFilter";

// Six filled slots and one empty one; Zoë is in slot 0 and in a stacked card of slot 2.
const state: PlannerState = stateOf({
  slotIds: [1, 2, 3, 4, 5, 6, null],
  sceneChars: [["Zoë"], ["Ben"], ["Ben"], null, ["Dr. (Who"], null, null],
  statuses: ["done", "draft1", null, null, null, null, null],
  slotStacks: [null, null, [7], null, null, null, null],
  stackChars: [null, null, [["Zoë"]], null, null, null, null],
});

// The page's filter and the board's view of it, as a view that draws the board reads it.
let filter: BoardFilter;
function Harness({ store }: { store: PlannerStoreHandle }) {
  const page = useBeatFilter(store, { manuscriptOpen: false });
  filter = useBoardFilter(page, usePlannerState((s) => s, store));
  return <>{page.element}</>;
}
const harness = (store = createPlannerStore(state)) => render(<Harness store={store} />);

const summary = () => screen.getByRole("dialog", { name: "Filter beats" }).querySelector("p")?.textContent;
const visible = () => [0, 1, 2, 3, 4, 5, 6].filter((slot) => !slotLeftOut(filter, slot) && !slotDimmed(filter, slot));

describe("the Filter beats panel", () => {
  it("narrows the board by a character, counts filled cards only, and Clear all restores it", () => {
    harness();
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() => filter.openFilterPanel());
    expect(summary()).toBe("6 beats — nothing filtered");
    expect(screen.getByRole("button", { name: "Clear all" })).toHaveProperty("disabled", true);

    fireEvent.click(screen.getByRole("button", { name: "Zoë" }));
    expect(summary()).toBe("Showing 2 of 6 beats");
    expect(filter.filterMatches).toBeNull();
    expect(visible()).toEqual([0, 2]);
    expect(filter.stackMatched(2)).toBe(true);

    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(summary()).toBe("Showing 1 of 6 beats");
    expect([...(filter.filterMatches ?? [])]).toEqual([0]);
    expect(filter.activeFilterCount).toBe(2);

    fireEvent.click(screen.getByRole("button", { name: "Clear all" }));
    expect(summary()).toBe("6 beats — nothing filtered");
    expect(visible()).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it("a name with brackets is an ordinary choice", () => {
    harness();
    act(() => filter.openFilterPanel());
    fireEvent.click(screen.getByRole("button", { name: "Dr. (Who" }));
    expect(summary()).toBe("Showing 1 of 6 beats");
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(filter.filterActive).toBe(true);
  });

  it("leaves the board's view as it was on a board edit while nothing is filtered, and follows edits while a filter is set", () => {
    const edited = stateOf({ slotIds: [1, 2, 3, 4, 5, 6, 8], sceneChars: [["Zoë"], ["Ben"], ["Ben"], null, ["Dr. (Who"], null, ["Zoë"]] });
    const store = createPlannerStore(state);
    harness(store);
    const unfiltered = filter;
    act(() => store.set(edited));
    expect(filter).toBe(unfiltered);
    expect(visible()).toEqual([0, 1, 2, 3, 4, 5, 6]);

    act(() => filter.openFilterPanel());
    fireEvent.click(screen.getByRole("button", { name: "Zoë" }));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(visible()).toEqual([0, 6]);
    act(() => store.set(state));
    expect(visible()).toEqual([0, 2]);
  });
});
