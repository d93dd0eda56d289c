import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { skipWithout } from "../../test/requiredTool";
import { a4Layout, boardPrintHtml, exportBoardSvg, waveSvg, wrapWords } from "./boardSvg";
import type { ExportScene } from "./exportScenes";
import { card } from "./testing/exportTesting";

function scene(index: number, fields: Partial<ExportScene> = {}): ExportScene {
  return {
    index, slot: card(1), title: "", note: "", status: "", location: "", chars: [],
    purpose: { goal: "", conflict: "", outcome: "" }, charMotivations: {}, stacks: [], ...fields,
  };
}
const scenes = (n: number, fields: Partial<ExportScene> = {}) => Array.from({ length: n }, (_, i) => scene(i, fields));
const parse = (svg: string) => new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
const noXmllint = skipWithout("xmllint");

describe("wrapWords", () => {
  it.each([
    ["words that fit on a line", "one two three", 100, 10, 3, ["one two three"]],
    ["a word longer than a line", "x".repeat(40), 55, 10, 3, [`${"x".repeat(9)}…`]],
    ["text past the line limit", "aaaa bbbb cccc dddd", 27.5, 10, 2, ["aaaa", "bbbb…"]],
  ])("%s", (_, text, width, size, lines, expected) => expect(wrapWords(text, width, size, lines)).toEqual(expected));
});

describe("the track picture", () => {
  it("puts nine A4 scenes on two tracks, the second with one card, on at least a page", () => {
    const svg = parse(exportBoardSvg(scenes(9), [], null, "Board", a4Layout, "1 May 2026"));
    expect(Number(svg.getAttribute("height"))).toBeGreaterThanOrEqual(794);
    const numbers = [...svg.querySelectorAll("text")].map((t) => t.textContent).filter((t) => /^\d\d$/.test(t ?? ""));
    expect(numbers).toEqual(["01", "02", "03", "04", "05", "06", "07", "08", "09"]);
    expect(svg.querySelectorAll('rect[height="72"]')).toHaveLength(2);
  });

  it("cuts a 40-character title word with an ellipsis", () => {
    const svg = exportBoardSvg([scene(0, { title: "W".repeat(40) })], [], null, "Board", a4Layout);
    expect(svg).toMatch(/>W+…</);
    expect(svg).not.toContain("W".repeat(40));
  });

  it("draws act lines at slots 4 and 8 of the first two A4 tracks", () => {
    const svg = parse(exportBoardSvg(scenes(12), [4, 8], null, "Board", a4Layout));
    const lines = [...svg.querySelectorAll("line[data-act-marker]")].map((l) => [l.getAttribute("data-act-marker"), Number(l.getAttribute("x1"))]);
    const c = (1123 - 64) / 8;
    expect(lines).toEqual([["4", 32 + 4 * c], ["8", 32 + 8 * c]]);
  });

  it("escapes the name and keeps a colour that is not #rrggbb out of the drawing", () => {
    const svg = exportBoardSvg([scene(0, { slot: card(1, { lensColor: 'red" onload="x' }) })], [], null, "A & <B>", a4Layout);
    expect(svg).toContain("A &amp; &lt;B&gt;");
    expect(svg).not.toContain("onload");
    expect(svg).toContain('fill="#94a3b8"');
  });
});

describe("the wave picture", () => {
  it("draws tension 0 at the middle without a dot", () => {
    const svg = parse(waveSvg([scene(0, { slot: card(1, { powerSuspense: 0 }) }), scene(1, { slot: card(2, { powerSuspense: 0 }) })], [], null));
    const tension = [...svg.querySelectorAll("path")].find((p) => p.getAttribute("stroke") === "rgba(239,68,68,0.70)");
    expect(tension?.getAttribute("d")).toBe("M 100 56 C 190 56 210 56 300 56");
    expect(svg.querySelectorAll('circle[fill="#ef4444"][r="3.5"]')).toHaveLength(0);
  });

  it("is 0 wide for an empty board", () => {
    expect(parse(waveSvg([], [], null)).getAttribute("width")).toBe("0");
  });
});

it.skipIf(noXmllint)("writes SVG files and a print page that parse", () => {
  const dir = mkdtempSync(join(tmpdir(), "svg-"));
  const all = scenes(10, { title: "T & <x>\u0001", slot: card(1, { name: "N\u0002", categoryName: "C" }) });
  const files = {
    "board.svg": exportBoardSvg(all, [3], ["One", "Two"], "B\u0003", a4Layout),
    "wave.svg": waveSvg(all, [3], null),
  };
  for (const [name, text] of Object.entries(files)) {
    writeFileSync(join(dir, name), text);
    execFileSync("xmllint", ["--noout", join(dir, name)]);
  }
  expect(boardPrintHtml(files["board.svg"], "<B>", a4Layout)).toContain("<title>&lt;B&gt;</title>");
});
