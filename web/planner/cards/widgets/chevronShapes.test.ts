// @vitest-environment node
import { chevronPolygons } from "./chevronShapes";

describe("chevronPolygons", () => {
  it("points backwards for looks into the past", () => {
    expect(chevronPolygons("Flashback")[0]).toBe("28,0 0,19 28,38 19,19");
    expect(new Set(chevronPolygons("Retrospective Framing")).size).toBe(5);
  });

  it("draws a diamond between two pairs for jumps and spans", () => {
    const shapes = chevronPolygons("Timeframe");
    expect(shapes[2]).toBe("78,0 92,19 78,38 64,19");
    expect(shapes[4]).toBe("128,0 156,19 128,38 137,19");
    expect(chevronPolygons("Time Jump")).toEqual(shapes);
  });

  it("points forwards for every other subtype, the empty one included", () => {
    expect(chevronPolygons("")).toEqual(chevronPolygons("Flash Forward"));
    expect(chevronPolygons("Flash Forward")[0]).toBe("0,0 28,19 0,38 9,19");
  });
});
