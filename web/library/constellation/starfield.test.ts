// @vitest-environment node
import { createSky, stepSky, withOpacity } from "./starfield";

describe("the constellation's sky", () => {
  it("has 280 stars, the first 18 large ones", () => {
    const sky = createSky(() => 0.5);
    expect(sky.stars).toHaveLength(280);
    expect(new Set(sky.stars.slice(0, 18).map((s) => s.r))).toEqual(new Set([2.9]));
    expect(new Set(sky.stars.slice(18).map((s) => s.r))).toEqual(new Set([0.95]));
  });

  it.each([
    ["never starts a shooting star when the draw stays above 0.004", 0.9, 0],
    ["starts one at a time, which lives out its frames", 0, 1],
  ])("%s", (_, draw, expected) => {
    const sky = createSky(() => draw);
    stepSky(sky, 800, 600, () => draw);
    expect(sky.shooting === null ? 0 : 1).toBe(expected);
    if (sky.shooting) {
      const first = sky.shooting;
      stepSky(sky, 800, 600, () => draw);
      expect(sky.shooting).toBe(first);
      for (let i = 0; i < first.total; i++) stepSky(sky, 800, 600, () => 0.9);
      expect(sky.shooting).toBeNull();
    }
  });

  it("lets a galaxy that drifts past 1.4 come back at -0.4", () => {
    const sky = createSky(() => 0.5);
    sky.galaxies[0].x = 1.39995;
    stepSky(sky, 800, 600, () => 0.9);
    expect(sky.galaxies[0].x).toBe(-0.4);
  });

  it.each([
    [0.08, "#7c3aed14"],
    [1.5, "#7c3aedff"],
    [-1, "#7c3aed00"],
  ])("writes opacity %f as two hex digits", (opacity, colour) => {
    expect(withOpacity("#7c3aed", opacity)).toBe(colour);
  });
});
