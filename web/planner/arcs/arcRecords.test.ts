// @vitest-environment node
import { arcTypeColor, arcTypeLabel, belongsToBoard, listedOnBoard } from "./arcRecords";

describe("board membership", () => {
  it.each([
    ["no board list", {}, true],
    ["an empty board list", { plannerIds: [] }, true],
    ["a list naming the board", { plannerIds: ["b2", "b1"] }, true],
    ["a list naming other boards", { plannerIds: ["b2"] }, false],
  ])("an item with %s belongs to board b1: %s", (_label, item, expected) => {
    expect(belongsToBoard(item, "b1")).toBe(expected);
  });

  it("lists an item of another board on a board whose slots name one of its characters", () => {
    const item = { plannerIds: ["b2"], charNames: ["Mara"] };
    expect(listedOnBoard(item, "b1", new Set(["Mara"]))).toBe(true);
    expect(listedOnBoard(item, "b1", new Set(["Ben"]))).toBe(false);
  });
});

describe("type tables", () => {
  it("gives each kind's colour and label, with fallbacks for an unknown type", () => {
    expect([arcTypeColor("pp", "symbol"), arcTypeLabel("sq", "subplot")]).toEqual(["#f43f5e", "Sub Plot"]);
    expect([arcTypeColor("sq", "x"), arcTypeColor("pp", "x"), arcTypeColor("kn", "x")]).toEqual(["#f59e0b", "#0d9488", "#3b82f6"]);
    expect(arcTypeLabel("kn", "odd-one")).toBe("odd-one");
  });
});
