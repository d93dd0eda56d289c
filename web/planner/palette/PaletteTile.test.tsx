import { act, fireEvent, render, screen } from "@testing-library/react";
import { cardCache } from "../store/cardCache";
import { normaliseCard } from "../records/cardRecord";
import { LibraryTechniqueTile } from "./LibraryTechniqueTile";
import { cardToAdd } from "./tileActions";

const card = normaliseCard({ id: 6, name: "Foreshadowing", techniqueNumber: "T-006", categoryName: "Foreshadowing and Revelation", lensColor: "#2563eb", pacingDelta: "Static", powerSuspense: 4 });

function tile() {
  const props = { onOpen: vi.fn(), onAdd: vi.fn(), onRemove: vi.fn(), onDragStart: vi.fn() };
  const view = render(<LibraryTechniqueTile card={card} sceneTitle="The Storm" {...props} />);
  return { ...props, view };
}

describe("a palette tile", () => {
  afterEach(() => vi.useRealTimers());

  it("shows its card: title text, scene, number, category and meters", () => {
    const { view } = tile();
    const root = view.container.querySelector("[data-technique-tile]")!;
    expect(root.getAttribute("title")).toBe("Foreshadowing — drag to add · click to view");
    expect(screen.getByText("↳ The Storm")).toBeTruthy();
    expect(screen.getByText("T-006")).toBeTruthy();
    expect([...root.querySelectorAll("[data-meter]")].map((m) => `${m.getAttribute("data-meter")} ${m.getAttribute("data-level")}`)).toEqual(["Speed 2", "Tension 3"]);
  });

  it("says '✓ Added' for 900 ms after '+ Add to track', adding once meanwhile", () => {
    vi.useFakeTimers();
    const { onAdd } = tile();
    fireEvent.click(screen.getByText("+ Add to track"));
    fireEvent.click(screen.getByText("✓ Added"));
    expect(onAdd).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(900));
    fireEvent.click(screen.getByText("+ Add to track"));
    expect(onAdd).toHaveBeenCalledTimes(2);
  });

  it("does not open the card on a click within 300 ms after its drag", () => {
    vi.useFakeTimers();
    const { onOpen, onDragStart, view } = tile();
    const root = view.container.querySelector("[data-technique-tile]")!;
    fireEvent.dragStart(root);
    fireEvent.dragEnd(root);
    fireEvent.click(screen.getByText("Foreshadowing"));
    expect([onDragStart.mock.calls.length, onOpen.mock.calls.length]).toEqual([1, 0]);
    fireEvent.dragStart(root);
    fireEvent.dragEnd(root);
    act(() => vi.advanceTimersByTime(300));
    fireEvent.click(screen.getByText("Foreshadowing"));
    expect(onOpen).toHaveBeenCalledWith(card);
  });
});

describe("a tile's card for the track", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    cardCache.clear();
  });

  it.each([
    ["a cached card with its pacing, without asking", { pacingDelta: "Static" }, undefined, "Static", 0],
    ["the full technique when the cached card lacks its pacing", { pacingDelta: null }, { pacingDelta: "Acceleration" }, "Acceleration", 1],
    ["the cached card when that look-up fails", { pacingDelta: null }, null, null, 1],
  ] as const)("is %s", async (_, cached, served, pacing, requests) => {
    cardCache.set(6, { ...card, ...cached });
    const fetch = vi.fn(async () => (served ? Response.json({ data: { id: 6, name: "Foreshadowing", ...served } }) : Response.json({}, { status: 500 })));
    vi.stubGlobal("fetch", fetch);
    expect((await cardToAdd(card)).pacingDelta).toBe(pacing);
    expect(fetch).toHaveBeenCalledTimes(requests);
  });
});
