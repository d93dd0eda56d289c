// @vitest-environment node
import {
  cognitiveLoadForLevel,
  demandLevel,
  pacingDeltaForLevel,
  powerSuspenseForLevel,
  speedLevel,
  tensionLevel,
  type Level,
} from "./pacingLevels";
import type { CognitiveLoad, PacingDelta } from "../cardRecord";

describe("levels", () => {
  it.each([
    [null, 0],
    ["Deceleration", 1],
    ["Static", 2],
    ["Acceleration", 3],
    ["Fast", 0],
  ])("Speed of %j is %j", (pacingDelta, level) => {
    expect(speedLevel({ pacingDelta: pacingDelta as PacingDelta | null })).toBe(level);
  });

  it.each([
    [null, 0],
    ["Low", 1],
    ["Medium", 2],
    ["High", 3],
    ["high", 0],
  ])("Demand of %j is %j", (cognitiveLoad, level) => {
    expect(demandLevel({ cognitiveLoad: cognitiveLoad as CognitiveLoad | null })).toBe(level);
  });

  it.each([
    [null, 0],
    [0, 0],
    [-2, 0],
    [Number.NaN, 0],
    [1, 1],
    [2, 1],
    [3, 2],
    [4, 3],
    [5, 3],
    [9, 3],
  ])("Tension of powerSuspense %j is %j", (powerSuspense, level) => {
    expect(tensionLevel({ powerSuspense })).toBe(level);
  });

  it.each([
    [0, null, null, null],
    [1, "Deceleration", "Low", 2],
    [2, "Static", "Medium", 3],
    [3, "Acceleration", "High", 5],
  ])("level %j writes %j, %j and %j", (level, pacing, load, suspense) => {
    expect(pacingDeltaForLevel(level as Level)).toBe(pacing);
    expect(cognitiveLoadForLevel(level as Level)).toBe(load);
    expect(powerSuspenseForLevel(level as Level)).toBe(suspense);
  });

  it("reads back every written level", () => {
    for (const level of [0, 1, 2, 3] as Level[]) {
      const card = {
        pacingDelta: pacingDeltaForLevel(level),
        cognitiveLoad: cognitiveLoadForLevel(level),
        powerSuspense: powerSuspenseForLevel(level),
      };
      expect([speedLevel(card), demandLevel(card), tensionLevel(card)]).toEqual([level, level, level]);
    }
  });
});
