// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cleanCanvasText } from "./canvasText";

describe("cleanCanvasText", () => {
  it.each([
    ["<b>Rivals</b>", 120, "Rivals"],
    ["java script:x JavaScript :alert(1)", 120, "java script:x alert(1)"],
    ["DATA:text/html VBScript:x", 120, "text/html x"],
    ['img onerror = "x" onClick=y', 120, 'img  "x" y'],
    ["javajavascript:script:go", 120, "go"],
    ["Sister of the king", 6, "Sister"],
    ["Mon ami", 120, "Mon ami"],
  ])("%s", (input, limit, output) => {
    expect(cleanCanvasText(input, limit)).toBe(output);
  });
});
