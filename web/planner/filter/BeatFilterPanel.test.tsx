import { act, fireEvent, render, screen } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import type { PlannerState } from "../model/plannerStore";
import { slotLeftOut, slotDimmed } from "../board/boardFilter";
import { useBeatFilter, type PageBeatFilter } from "./useBeatFilter";

// Six filled slots and one empty one; Zoë is in slot 0 and in a stacked card of slot 2.
const state: PlannerState = stateOf({
  slotIds: [1, 2, 3, 4, 5, 6, null],
  sceneChars: [["Zoë"], ["Ben"], ["Ben"], null, ["Dr. (Who"], null, null],
  statuses: ["done", "draft1", null, null, null, null, null],
  slotStacks: [null, null, [7], null, null, null, null],
  stackChars: [null, null, [["Zoë"]], null, null, null, null],
});

let page: PageBeatFilter;
function Harness() {
  page = useBeatFilter(state, { manuscriptOpen: false });
  return <>{page.element}</>;
}

const summary = () => screen.getByRole("dialog", { name: "Filter beats" }).querySelector("p")?.textContent;
const visible = () => [0, 1, 2, 3, 4, 5, 6].filter((slot) => !slotLeftOut(page.filter, slot) && !slotDimmed(page.filter, slot));

describe("the Filter beats panel", () => {
  it("narrows the board by a character, counts filled cards only, and Clear all restores it", () => {
    render(<Harness />);
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() => page.filter.openFilterPanel());
    expect(summary()).toBe("6 beats — nothing filtered");
    expect(screen.getByRole("button", { name: "Clear all" })).toHaveProperty("disabled", true);

    fireEvent.click(screen.getByRole("button", { name: "Zoë" }));
    expect(summary()).toBe("Showing 2 of 6 beats");
    expect(page.filter.filterMatches).toBeNull();
    expect(visible()).toEqual([0, 2]);
    expect(page.filter.stackMatched(2)).toBe(true);

    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(summary()).toBe("Showing 1 of 6 beats");
    expect([...(page.filter.filterMatches ?? [])]).toEqual([0]);
    expect(page.filter.activeFilterCount).toBe(2);

    fireEvent.click(screen.getByRole("button", { name: "Clear all" }));
    expect(summary()).toBe("6 beats — nothing filtered");
    expect(visible()).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it("a name with brackets is an ordinary choice", () => {
    render(<Harness />);
    act(() => page.filter.openFilterPanel());
    fireEvent.click(screen.getByRole("button", { name: "Dr. (Who" }));
    expect(summary()).toBe("Showing 1 of 6 beats");
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(page.filter.filterActive).toBe(true);
  });

  it("leaves the board's view as it was on a board edit while nothing is filtered, and follows edits while a filter is set", () => {
    function EditedHarness({ board }: { board: PlannerState }) {
      page = useBeatFilter(board, { manuscriptOpen: false });
      return <>{page.element}</>;
    }
    const edited = stateOf({ slotIds: [1, 2, 3, 4, 5, 6, 8], sceneChars: [["Zoë"], ["Ben"], ["Ben"], null, ["Dr. (Who"], null, ["Zoë"]] });
    const { rerender } = render(<EditedHarness board={state} />);
    const unfiltered = page.filter;
    rerender(<EditedHarness board={edited} />);
    expect(page.filter).toBe(unfiltered);
    expect(visible()).toEqual([0, 1, 2, 3, 4, 5, 6]);

    act(() => page.filter.openFilterPanel());
    fireEvent.click(screen.getByRole("button", { name: "Zoë" }));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(visible()).toEqual([0, 6]);
    rerender(<EditedHarness board={state} />);
    expect(visible()).toEqual([0, 2]);
  });
});
