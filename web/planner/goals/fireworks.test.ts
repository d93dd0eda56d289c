// @vitest-environment node
import { describe, expect, it } from "vitest";
import { fadeFactor, fireworksPalette, fireworksSchedule, fireworksShow } from "./fireworks";
import { clockText } from "./PixelClock";

/** A repeatable random source. */
function seeded(seed = 7) {
  let x = seed;
  return () => ((x = (x * 16807) % 2147483647) - 1) / 2147483646;
}

describe("the goal fireworks", () => {
  it("launches each burst of the schedule once, when its time comes", () => {
    const show = fireworksShow(800, 160, seeded());
    expect(show.frame(0)).toHaveLength(80);
    expect(show.frame(79)).toHaveLength(80);
    expect(show.frame(80)).toHaveLength(200);
    expect(show.frame(5000)).toHaveLength(fireworksSchedule.reduce((n, b) => n + b.n, 0));
  });

  it("draws particles from where they were to where they are, falling and slowing sideways", () => {
    const show = fireworksShow(800, 160, () => 0.5);
    const [first] = show.frame(0);
    expect(first).toMatchObject({ x: 400, y: 56, px: 400, py: 56, alpha: 1 });
    expect(fireworksPalette).toContain(first.color);
    const [second] = show.frame(16);
    expect(second.px).toBe(400);
    expect(second.x).toBeCloseTo(400 + first.vx);
    expect(second.y).toBeCloseTo(56 + first.vy);
    const [third] = show.frame(32);
    expect(third.x - second.x).toBeCloseTo(first.vx * 0.983);
    expect(third.y - second.y).toBeCloseTo(first.vy + 0.09);
  });

  it("drops particles once faded out", () => {
    // Only the first ring flies before 80 ms; each of its particles fades by about 0.02 a frame.
    const show = fireworksShow(800, 160, () => 0.99);
    const counts = Array.from({ length: 60 }, () => show.frame(1).length);
    expect(counts[0]).toBe(80);
    expect(counts.at(-1)).toBe(0);
  });

  it.each([
    [0, 1],
    [3200, 1],
    [3600, 0.5],
    [4000, 0],
  ])("fades the drawing at %s ms by %s", (ms, factor) => {
    expect(fadeFactor(ms)).toBeCloseTo(factor);
  });
});

describe("the clock text", () => {
  it.each([
    [1500, "25:00"],
    [59, "00:59"],
    [6000, "100:00"],
    [-3, "00:00"],
  ])("shows %s seconds as %s", (seconds, text) => {
    expect(clockText(seconds)).toBe(text);
  });
});
