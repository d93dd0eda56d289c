import { stateOf } from "../../board/testing/boardFixture";
import type { TechniqueCard } from "../../records/cardRecord";
import { createPlannerStore } from "../../store/plannerStore";
import { undoDepth } from "../../store/undo";
import { createBoardDrag } from "./boardDrag";
import { createPageView } from "../../panels/pageView";

const card: TechniqueCard = {
  id: 901,
  name: "Ticking Clock",
  techniqueNumber: "T-9",
  categoryName: "",
  lensColor: "#f00",
  pacingDelta: null,
  cognitiveLoad: null,
  powerSuspense: null,
  definition: "",
};

/** A drag event as a handler sees it; `dataTransfer` records what the page sets. */
function dragEvent() {
  const dataTransfer = { effectAllowed: "", dropEffect: "", types: [] as string[], setData: vi.fn() };
  const event = { dataTransfer, clientX: 0, clientY: 0, preventDefault: vi.fn(), stopPropagation: vi.fn() };
  return event as unknown as DragEvent & { dataTransfer: typeof dataTransfer; preventDefault: ReturnType<typeof vi.fn> };
}

function setup() {
  const store = createPlannerStore(stateOf({ slotIds: [-1, null, -1], slotStacks: [[-9], null, null] }));
  const view = createPageView();
  const drag = createBoardDrag(store, view);
  const stop = drag.listen();
  return { store, view, drag, stop };
}

const frame = () => new Promise((ok) => requestAnimationFrame(() => ok(undefined)));

describe("the page's drag", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    ["a drop anywhere in the window", () => window.dispatchEvent(new Event("drop"))],
    ["the drag's end reported by its source", () => window.dispatchEvent(new Event("dragend"))],
    ["the first pointer move over the page after the drag, should both be lost", () => window.dispatchEvent(new MouseEvent("pointermove", { clientX: 5, clientY: 5 }))],
  ])("ends at %s, and a stacked card's drag lets the popup close", async (_name, end) => {
    const { view, drag, stop } = setup();
    const closed = vi.fn();
    const start = dragEvent();
    drag.startStackCardDrag(start, 0, 0, card, closed);
    // The engine refuses a drag with no typed entry before any target sees it.
    expect(start.dataTransfer.setData).toHaveBeenCalledWith("application/x-quillarc-drag", "stack");
    await frame();
    // The move the engine makes as the drag takes the pointer lies outside the page and ends nothing.
    window.dispatchEvent(new MouseEvent("pointermove", { clientX: -1, clientY: 40 }));
    expect(drag.payload()).not.toBeNull();
    expect(view.get().drag).toMatchObject({ kind: "card", payload: { source: "stack", slotIndex: 0, stackIndex: 0 } });
    end();
    expect([drag.payload(), view.get().drag]).toEqual([null, null]);
    expect(closed).toHaveBeenCalledTimes(1);
    stop();
  });

  it("shows a slot's drag a frame later, and only while that drag is still under way", async () => {
    const { view, drag, stop } = setup();
    drag.startSlotDrag(dragEvent(), 0, card);
    expect(view.get().drag).toBeNull();
    drag.endDrag();
    await frame();
    expect(view.get().drag).toBeNull();

    drag.startSlotDrag(dragEvent(), 0, card);
    await frame();
    expect(view.get().drag).toMatchObject({ kind: "card", fromSlot: 0 });
    stop();
  });

  it("lets every target set a drop effect the payload allows, and takes no drop without a payload", () => {
    const { drag, stop } = setup();
    const start = dragEvent();
    drag.startSearchResultDrag(start, card);
    expect(start.dataTransfer.effectAllowed).toBe("copy");
    const over = dragEvent();
    drag.dragOverSlot(over, 0);
    expect([over.preventDefault.mock.calls.length, over.dataTransfer.dropEffect]).toEqual([1, "copy"]);
    drag.endDrag();

    const foreign = dragEvent();
    drag.dragOverSlot(foreign, 0);
    expect(foreign.preventDefault).not.toHaveBeenCalled();
    stop();
  });

  it("makes each drop one undo step, over by the time the board changes, and a marker placement none", () => {
    const { store, view, drag, stop } = setup();
    // The spare-slot rule, which waits during a drag, runs on the drop's change.
    const dragSeenByChange: unknown[] = [];
    const unsubscribe = store.subscribe(() => dragSeenByChange.push(view.get().drag));
    drag.startSearchResultDrag(dragEvent(), card);
    drag.dropOnSlot(dragEvent(), 1);
    unsubscribe();
    expect(store.get().board.slots[1]?.id).toBe(901);
    expect(dragSeenByChange).toEqual([null]);
    expect(undoDepth(store)).toBe(1);

    const marker = dragEvent();
    drag.startMarkerDrag(marker, null);
    expect(marker.dataTransfer.setData).toHaveBeenCalledWith("application/x-quillarc-drag", "new marker");
    expect(marker.dataTransfer.setData).not.toHaveBeenCalledWith("text/plain", expect.anything());
    drag.dropOnSlot(dragEvent(), 2);
    expect(store.get().board.storyMarkers).toMatchObject([{ position: 2, label: "Day 1" }]);
    expect(view.get().editingMarkerId).toBe(store.get().board.storyMarkers[0].id);
    expect(undoDepth(store)).toBe(1);
    stop();
  });

  it("tells the end of a favourite's drag, with its card, once, and of other drags without one", () => {
    const { drag, stop } = setup();
    const ended = vi.fn();
    const unsubscribe = drag.onDragEnd(ended);
    drag.startFavouriteDrag(dragEvent(), card);
    expect(drag.draggedFavourite()).toBe(901);
    drag.dropOnSlot(dragEvent(), 1);
    window.dispatchEvent(new Event("dragend"));
    drag.startSearchResultDrag(dragEvent(), card);
    expect(drag.draggedFavourite()).toBeNull();
    drag.endDrag();
    expect(ended.mock.calls).toEqual([[901], [null]]);
    unsubscribe();
    drag.startFavouriteDrag(dragEvent(), card);
    drag.endDrag();
    expect(ended).toHaveBeenCalledTimes(2);
    stop();
  });

  it("ignores one click on the dragged search result within 300 ms after the drag", () => {
    vi.useFakeTimers();
    const { drag, stop } = setup();
    drag.startSearchResultDrag(dragEvent(), card);
    drag.endDrag();
    expect(drag.takeClickAfterDrag()).toBe(true);
    expect(drag.takeClickAfterDrag()).toBe(false);

    drag.startSearchResultDrag(dragEvent(), card);
    drag.endDrag();
    vi.advanceTimersByTime(301);
    expect(drag.takeClickAfterDrag()).toBe(false);
    stop();
  });
});
