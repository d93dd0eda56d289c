// @vitest-environment node
import { colorLabelColors, encodeColorLabel, readColorLabel } from "./colorLabels";

describe("colour labels", () => {
  it.each([
    ["fill:#0f172a", { hex: "#0f172a", mode: "fill" }],
    ["accent:#22c55e", { hex: "#22c55e", mode: "accent" }],
    ["#22c55e", { hex: "#22c55e", mode: "accent" }],
    [null, null],
    ["", null],
    ["fill:", null],
    ["fill:red", null],
    ["accent:#22c55e;background:url(x)", null],
    ["fill:#abc", null],
  ])("reads %j as %j", (label, expected) => {
    expect(readColorLabel(label)).toEqual(expected);
  });

  it("writes labels the reader takes back, in lower case", () => {
    expect(encodeColorLabel("fill", "#F1F5F9")).toBe("fill:#f1f5f9");
    for (const hex of colorLabelColors) {
      for (const mode of ["fill", "accent"] as const) {
        expect(readColorLabel(encodeColorLabel(mode, hex))).toEqual({ hex, mode });
      }
    }
  });
});
