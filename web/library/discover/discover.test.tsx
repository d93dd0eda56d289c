import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { fakeService, PAGE_TESTS } from "../../app/testing/fakeService";
import { buildDeck, seenKey, shuffle, swipeDirection } from "./deck";
import { DiscoverPage } from "./DiscoverPage";

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

const entries = [
  { id: 1, storyStage: "Development" },
  { id: 2, storyStage: "Refining" },
  { id: 3, storyStage: "Refining" },
  { id: 4, storyStage: "Polishing" },
];
const first = () => 0;

describe("the deck", () => {
  it("shuffles by the random source given, keeping every card once", () => {
    expect(shuffle([1, 2, 3, 4], first)).toEqual([2, 3, 4, 1]);
    expect(shuffle([1, 2, 3, 4], () => 0.999).sort()).toEqual([1, 2, 3, 4]);
  });

  it("leaves out seen cards and keeps to the stage chosen", () => {
    expect(buildDeck(entries, new Set([1, 4]), "All", first).sort()).toEqual([2, 3]);
    expect(buildDeck(entries, new Set([2]), "Refining", first)).toEqual([3]);
  });

  it.each([
    [-80, 10, -1],
    [70, -20, 1],
    [60, 80, 0],
    [-50, 0, 0],
  ])("a touch moving %i across and %i down swipes %i", (dx, dy, direction) => {
    expect(swipeDirection(dx, dy)).toBe(direction);
  });
});

describe("the discover page", PAGE_TESTS, () => {
  const open = () =>
    render(
      <MemoryRouter>
        <DiscoverPage random={first} />
      </MemoryRouter>,
    );

  it("deals unseen cards, marks each seen on moving on, ends on All done! and resets", async () => {
    localStorage.setItem(seenKey, JSON.stringify([1, 4]));
    fakeService({
      "GET /api/techniques/ids": { body: { techniques: entries } },
      "GET /api/techniques/2": { body: { data: { id: 2, name: "Second" } } },
      "GET /api/techniques/3": { body: { data: { id: 3, name: "Third" } } },
    });
    open();
    await screen.findByText("Third");
    expect(screen.getByText("2 remaining")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Next technique" }));
    await screen.findByText("Second");
    fireEvent.click(screen.getByRole("button", { name: "Next technique" }));
    await screen.findByText("All done!");
    expect(screen.getByText("Deck complete")).toBeTruthy();
    expect(JSON.parse(localStorage.getItem(seenKey)!).sort()).toEqual([1, 2, 3, 4]);
    fireEvent.click(screen.getByText("Reset & Start Again"));
    await screen.findByText("4 remaining");
    expect(localStorage.getItem(seenKey)).toBe("[]");
  });

  it("offers Try again for a card that failed, and fetches it again", async () => {
    const service = fakeService({
      "GET /api/techniques/ids": { body: { techniques: [entries[0]] } },
      "GET /api/techniques/1": { status: 500, body: {} },
    });
    open();
    await screen.findByText("This card could not be loaded.");
    service.reply("GET /api/techniques/1", { body: { data: { id: 1, name: "First" } } });
    fireEvent.click(screen.getByText("Try again"));
    await screen.findByText("First");
    await waitFor(() => expect(service.sent("GET /api/techniques/1")).toHaveLength(2));
  });

  it("shows All cards seen! when every card is studied", async () => {
    localStorage.setItem(seenKey, JSON.stringify([1, 2, 3, 4]));
    fakeService({ "GET /api/techniques/ids": { body: { techniques: entries } } });
    open();
    await screen.findByText("All cards seen!");
  });
});
