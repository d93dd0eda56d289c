import { afterEach, describe, expect, it, vi } from "vitest";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { createGoToSlot } from "./goToSlot";

afterEach(() => document.body.replaceChildren());

function setUp() {
  const store = createPlannerStore({ ...initialPlannerState(), activeId: "a" });
  const scrolled: ScrollIntoViewOptions[] = [];
  const switchBoard = vi.fn(async (id: string) => store.set({ activeId: id }));
  const openStackPopup = vi.fn();
  const highlightSlot = vi.fn();
  const goToSlot = createGoToSlot({ store, switchBoard, openStackPopup, highlightSlot });
  const drawCard = (slot: number) => {
    const card = document.createElement("div");
    card.id = `scene-card-${slot}`;
    card.scrollIntoView = (options) => scrolled.push(options as ScrollIntoViewOptions);
    document.body.append(card);
  };
  return { goToSlot, switchBoard, openStackPopup, highlightSlot, drawCard, scrolled };
}

describe("goToSlot", () => {
  it("on another board switches first, highlights the slot, opens the stack popup and scrolls the card once it is drawn", async () => {
    const { goToSlot, switchBoard, openStackPopup, highlightSlot, drawCard, scrolled } = setUp();
    const going = goToSlot("b", 4);
    await vi.waitFor(() => expect(openStackPopup).toHaveBeenCalledWith(4));
    expect(highlightSlot).toHaveBeenCalledWith(4);
    expect(switchBoard).toHaveBeenCalledWith("b");
    expect(scrolled).toEqual([]);
    // The switched board draws its cards later than the wait after a switch.
    await new Promise((r) => setTimeout(r, 400));
    drawCard(4);
    await going;
    expect(scrolled).toEqual([{ behavior: "smooth", block: "center", inline: "center" }]);
  });

  it("on the board shown does not switch", async () => {
    const { goToSlot, switchBoard, drawCard, scrolled } = setUp();
    drawCard(2);
    await goToSlot("a", 2);
    expect(switchBoard).not.toHaveBeenCalled();
    expect(scrolled).toHaveLength(1);
  });
});
