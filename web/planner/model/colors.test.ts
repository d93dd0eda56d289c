import { describe, expect, it } from "vitest";
import { readableOn } from "./colors";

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
