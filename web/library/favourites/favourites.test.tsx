import { fireEvent, screen } from "@testing-library/react";
import { fakeService, openRoute, PAGE_TESTS } from "../../app/testing/fakeService";
import { FAVOURITES_KEY } from "../../platform/favourites";
import { favouriteGroups, packRows, type FavouriteSummary } from "./favouriteRows";

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

let next = 1;
const group = (category: string, stage: string, size: number): FavouriteSummary[] =>
  Array.from({ length: size }, () => ({ id: next++, name: "", techniqueNumber: "", definition: "", categoryName: category, storyStage: stage, lensColor: "", pacingDelta: "", cognitiveLoad: "", powerSuspense: null }));
const shape = (cards: FavouriteSummary[]) => packRows(favouriteGroups(cards)).map((row) => row.map((g) => `${g.category}:${g.cards.length}`));

describe("packing favourites into rows", () => {
  it.each([
    ["3, 2 and 4 of one stage", [...group("A", "Structure", 3), ...group("B", "Structure", 2), ...group("C", "Structure", 4)], [["A:3", "B:2"], ["C:4"]]],
    ["a group of 7 alone", [...group("A", "Structure", 7), ...group("B", "Structure", 2)], [["A:7"], ["B:2"]]],
    ["another stage never packed in", [...group("A", "Development", 2), ...group("B", "Structure", 1)], [["A:2"], ["B:1"]]],
    ["a large group skipped over", [...group("A", "Refining", 2), ...group("B", "Refining", 6), ...group("C", "Refining", 3)], [["A:2", "C:3"], ["B:6"]]],
  ])("%s", (_, cards, rows) => {
    expect(shape(cards)).toEqual(rows);
  });
});

describe("the favourites page", PAGE_TESTS, () => {
  it("asks to sign in when the service refuses to look the favourites up", async () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify([3]));
    fakeService({ "GET /api/techniques/3": { status: 401, body: {} } });
    openRoute("/favourites");
    await screen.findByText("You need to be logged in to view your favourites.");
    expect(screen.getByRole("link", { name: "Sign In" }).getAttribute("href")).toBe("/login?redirect=/favourites");
  });

  it("lists a hearted technique in its group and drops it when unhearted", async () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify([3]));
    fakeService({ "GET /api/techniques/3": { body: { data: { id: 3, name: "Red Herring", categoryName: "Mystery and Obfuscation", storyStage: "Structure" } } } });
    openRoute("/favourites?from=planner");
    await screen.findByText("Red Herring");
    expect(screen.getByText("← Back to Planner")).toBeTruthy();
    expect(screen.getByRole("heading", { name: /Mystery and Obfuscation/ })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Remove from favourites" }));
    await screen.findByText("You haven’t hearted any techniques yet.");
  });
});
