// @vitest-environment node
import { builtInCards, toolCards } from "./builtInCards";

describe("built-in cards", () => {
  it.each([
    [-1, "Blank Scene Card", "MANUAL", "#94a3b8"],
    [-3, "Time Skip", "STRUCTURAL", "#06b6d4"],
    [-4, "POV Shift", "STRUCTURAL", "#22c55e"],
    [-5, "Flashback", "STRUCTURAL", "#f59e0b"],
    [-6, "Monologue", "STRUCTURAL", "#f97316"],
    [-7, "Dialogue", "STRUCTURAL", "#06b6d4"],
    [-8, "Time Craft", "STRUCTURAL", "#64748b"],
    [-9, "Note/List", "STRUCTURAL", "#64748b"],
    [-10, "Photo Card", "STRUCTURAL", "#64748b"],
  ])("card %j is %j", (id, name, categoryName, lensColor) => {
    expect(builtInCards.find((card) => card.id === id)).toEqual({
      id,
      name,
      techniqueNumber: "—",
      categoryName,
      lensColor,
      pacingDelta: null,
      cognitiveLoad: null,
      powerSuspense: null,
      definition: "",
    });
  });

  it("offers the tool row in its order", () => {
    expect(toolCards.map((card) => card.name)).toEqual(["Blank Scene Card", "Time Craft", "Photo Card", "Note/List"]);
  });
});
