import { describe, expect, it } from "vitest";
import { readableOn, readableSurface } from "./colors";

describe("the text colour that reads on a chip", () => {
  it.each([
    ["a mid gold, where white would fade", "#b89840", "#1b1e28"],
    ["a deep blue", "#2a5888", "#ffffff"],
    ["a light grey", "#a09890", "#1b1e28"],
    ["a deep red", "#a84060", "#ffffff"],
    ["a value that is not a colour", "gold", "#ffffff"],
  ])("%s", (_name, colour, text) => {
    expect(readableOn(colour)).toBe(text);
  });
});

describe("a coloured surface for small text", () => {
  const luminance = (hex: string) =>
    [1, 3, 5]
      .map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
      .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + [0.2126, 0.7152, 0.0722][i] * v, 0);
  const contrast = (a: string, b: string) => {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };

  it.each([
    ["a deep blue keeps its colour", "#2a5888"],
    ["an indigo where white falls just short", "#6366f1"],
    ["a violet", "#8b5cf6"],
    ["a mid teal where neither ink reads", "#3d8a99"],
    ["a light yellow", "#fde68a"],
  ])("%s: its text reads at 4.5:1", (_name, colour) => {
    const surface = readableSurface(colour);
    expect(contrast(surface.background, surface.color)).toBeGreaterThanOrEqual(4.5);
  });

  it("leaves a colour whose text already reads as it is", () => {
    expect(readableSurface("#2a5888")).toEqual({ background: "#2a5888", color: "#ffffff" });
    expect(readableSurface("gold")).toEqual({ background: "gold", color: "#ffffff" });
  });
});
