import { describe, expect, it } from "vitest";
import { boardChipFace } from "./boardChip";
import { boardExportable } from "./exportable";
import { keyHint } from "../text/keyHints";
import { trackButtonState } from "./trackButton";

const boards = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `b${i}`, name: `Board ${i + 1}` }));

describe("the board chip", () => {
  it.each([
    [1, "b0", { shadows: 0, front: "+", name: "Board 1" }],
    [2, "b1", { shadows: 1, front: "2", name: "Board 2" }],
    [4, "b2", { shadows: 2, front: "3", name: "Board 3" }],
    [0, null, { shadows: 0, front: "+", name: "Board" }],
  ])("with %i boards", (count, active, expected) => {
    expect(boardChipFace(boards(count), active)).toEqual(expected);
  });

  it("names an unnamed board \"Board\"", () => {
    expect(boardChipFace([{ id: "a", name: "" }], "a").name).toBe("Board");
  });
});

describe("the Track button", () => {
  it.each([
    [{ startScreen: true, chapterView: false, hasTracks: true }, "start-project"],
    [{ startScreen: false, chapterView: true, hasTracks: true }, "disabled"],
    [{ startScreen: false, chapterView: false, hasTracks: true }, "menu"],
    [{ startScreen: false, chapterView: false, hasTracks: false }, "add"],
  ])("%o → %s", (state, expected) => {
    expect(trackButtonState(state)).toBe(expected);
  });
});

describe("key hints", () => {
  it.each([
    ["O", {}, "mac", "⌘O"],
    ["S", { shift: true }, "mac", "⌘⇧S"],
    ["S", {}, "other", "Ctrl+S"],
    ["S", { shift: true }, "other", "Ctrl+Shift+S"],
  ] as const)("%s %o on %s", (key, options, platform, expected) => {
    expect(keyHint(key, options, platform)).toBe(expected);
  });
});

describe("Export… is offered", () => {
  it.each([
    ["on an empty board", { slots: [null, null], slotTitles: [null, "  "] }, false],
    ["with a card", { slots: [null, { id: 1 }], slotTitles: [] }, true],
    ["with a titled slot", { slots: [null], slotTitles: ["Opening"] }, true],
  ])("%s: %s", (_, board, expected) => {
    expect(boardExportable(board as never)).toBe(expected);
  });
});
