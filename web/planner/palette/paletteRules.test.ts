// @vitest-environment node
import type { StoryTemplate } from "../templates/storyTemplate";
import { moveFavourite, reconcileOrder } from "./favouritesOrder";
import { matchingToolCards, resultCard, templateResults } from "./paletteSearch";
import { psychMeters, techniqueMeters } from "./tileMeters";

const sheet = (category: StoryTemplate["category"], name: string, slots: number, genres?: string[]): StoryTemplate => ({
  category,
  name,
  slots,
  beats: Array.from({ length: slots }, (_, i) => `Beat ${i + 1}`),
  actMarkers: [],
  actLabels: [],
  genres,
});

const sheets = [
  sheet("structure", "Three-Act Structure", 12),
  sheet("scene", "Navigating Enchanted Forest", 5, ["Fantasy", "Adventure"]),
  sheet("trope", "Forbidden Love", 6),
  sheet("scene", "Bragging Before Immediate Failure", 4, ["Comedy"]),
  ...Array.from({ length: 6 }, (_, i) => sheet("scene", `Act Break ${i + 1}`, 3, ["Drama"])),
];

describe("the palette's template results", () => {
  it.each([
    ["fore", ["Navigating Enchanted Forest · Fantasy · 5 beats", "Bragging Before Immediate Failure · Comedy · 4 beats"]],
    ["  FORB ", ["Forbidden Love ·  · 6 beats"]],
    ["act", ["Three-Act Structure · 12 beats", "Act Break 1 · Drama · 3 beats", "Act Break 2 · Drama · 3 beats", "Act Break 3 · Drama · 3 beats", "Act Break 4 · Drama · 3 beats"]],
    ["beat", []],
    ["   ", []],
  ])("%j finds %j", (query, rows) => {
    expect(templateResults(sheets, query).map((r) => `${r.name} · ${r.subtitle}`)).toEqual(rows);
  });

  it("keeps the template, its kind and scene category for the dialog", () => {
    const [result] = templateResults([{ ...sheets[1], sceneCategory: "Quests" }], "forest");
    expect(result).toMatchObject({ kind: "scene", sceneCategory: "Quests", sheet: { name: "Navigating Enchanted Forest" } });
  });
});

describe("the palette's tool-card results", () => {
  it.each([
    ["photo", ["Photo Card"]],
    ["CARD", ["Photo Card"]],
    ["blank", []],
    ["t", ["Time Craft", "Photo Card", "Note/List"]],
    ["", []],
  ])("%j finds %j, never the blank scene card", (query, names) => {
    expect(matchingToolCards(query).map((card) => card.name)).toEqual(names);
  });

  it("puts a technique result on the board with its pacing and without its definition", () => {
    expect(resultCard({ id: 7, name: "Red Herring", techniqueNumber: "T-007", categoryName: "Mystery", lensColor: "#2563eb", pacingDelta: "Static", cognitiveLoad: "Low", powerSuspense: 3, definition: "A false clue." })).toEqual({
      id: 7,
      name: "Red Herring",
      techniqueNumber: "T-007",
      categoryName: "Mystery",
      lensColor: "#2563eb",
      pacingDelta: "Static",
      cognitiveLoad: "Low",
      powerSuspense: 3,
      definition: "",
    });
  });
});

describe("the favourites order", () => {
  it.each([
    ["a new favourite goes last", [1, 2], [1, 2, 3], [1, 2, 3]],
    ["a removed one leaves the order", [1, 2, 3], [1, 3], [1, 3]],
    ["stored order wins over the hearting order", [3, 1], [1, 2, 3], [3, 1, 2]],
    ["stored ids no longer favourites are dropped", [9, 8], [5], [5]],
  ])("%s", (_, stored, favourites, order) => {
    expect(reconcileOrder(stored, favourites)).toEqual(order);
  });

  const [A, B, C] = [10, 20, 30];
  it.each([
    ["A onto C", A, C, [B, C, A]],
    ["C onto A", C, A, [C, A, B]],
    ["B onto C", B, C, [A, C, B]],
    ["A onto itself", A, A, [A, B, C]],
    ["a card that is not a favourite", 99, B, [A, B, C]],
    ["onto a card that is not a favourite", A, 99, [A, B, C]],
  ])("%s", (_, dragged, target, order) => {
    expect(moveFavourite([A, B, C], dragged, target)).toEqual(order);
  });
});

describe("the tiles' meters", () => {
  const levels = (meters: { label: string; level: number }[]) => meters.map((m) => `${m.label} ${m.level}`).join(", ");
  it.each([
    [{ pacingDelta: "Acceleration", cognitiveLoad: "High", powerSuspense: 5 }, "Speed 3, Weight 3, Tension 3"],
    [{ pacingDelta: "Static", cognitiveLoad: "Medium", powerSuspense: 3 }, "Speed 2, Weight 2, Tension 2"],
    [{ pacingDelta: "Deceleration", cognitiveLoad: "Low", powerSuspense: 2 }, "Speed 1, Weight 1, Tension 1"],
    [{ pacingDelta: null, cognitiveLoad: null, powerSuspense: 1 }, "Speed 0, Weight 0, Tension 1"],
    [{ pacingDelta: null, cognitiveLoad: null, powerSuspense: 4 }, "Speed 0, Weight 0, Tension 3"],
    [{ pacingDelta: null, cognitiveLoad: null, powerSuspense: null }, "Speed 0, Weight 0, Tension 0"],
  ] as const)("technique %j: %s", (card, expected) => {
    expect(levels(techniqueMeters(card))).toBe(expected);
  });

  it.each([
    [{ powerSuspense: 3, powerEmpathy: 4, powerLogic: 7 }, "Tension 1, Empathy 2, Logic 3"],
    [{ powerSuspense: 6, powerEmpathy: 1, powerLogic: 9 }, "Tension 2, Empathy 1, Logic 3"],
    [{ powerSuspense: 0, powerEmpathy: null, powerLogic: undefined }, "Tension 0, Empathy 0, Logic 0"],
  ])("psychology card %j: %s", (card, expected) => {
    expect(levels(psychMeters(card))).toBe(expected);
  });
});
