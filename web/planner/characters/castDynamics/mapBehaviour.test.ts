import { describe, expect, it } from "vitest";
import { mapDrawing } from "./mapDrawing";
import { createMapHistory } from "./mapHistory";
import { isPlaced } from "./mapLayout";
import { drawnRelationships } from "./mapScenes";
import { clickToEdit, clickToLink, clickToSelect } from "./mapSelection";

describe("clicks on characters", () => {
  it.each([
    [[], "A", ["A"]],
    [["A"], "B", ["A", "B"]],
    [["A"], "A", []],
    [["A", "B"], "C", ["C"]],
    [["A", "B"], "A", ["A"]],
  ])("select: %j then %s gives %j", (before, name, after) => {
    expect(clickToSelect(before, name)).toEqual(after);
  });
  const ten = Array.from({ length: 10 }, (_, i) => `C${i}`);
  it.each([
    [["A"], "B", ["A", "B"]],
    [["A", "B"], "A", ["B"]],
    [ten, "X", ten],
    [ten, "C3", ten.filter((n) => n !== "C3")],
  ])("link mode: %j then %s gives %j", (before, name, after) => {
    expect(clickToLink(before, name)).toEqual(after);
  });
  it.each([
    [["A", "B"], "A", ["A", "B"]],
    [["A", "B"], "C", ["A", "B", "C"]],
    [["A", "B", "C"], "B", ["A", "C"]],
  ])("editing: %j then %s gives %j", (before, name, after) => {
    expect(clickToEdit(before, name)).toEqual(after);
  });
});

describe("map undo", () => {
  it("holds twenty states; the 21st save drops the oldest", () => {
    const history = createMapHistory<number>();
    for (let i = 1; i <= 21; i++) history.save(i);
    expect(history.depth).toBe(20);
    const back: (number | undefined)[] = [];
    for (let i = 0; i < 21; i++) back.push(history.undo());
    expect(back).toEqual([...Array.from({ length: 20 }, (_, i) => 21 - i), undefined]);
  });
  it("undoes an edit made between two saves alone", () => {
    const history = createMapHistory<string>();
    let map = "start";
    history.save(map);
    map = "node moved";
    history.save(map);
    map = "label renamed";
    map = history.undo()!;
    expect(map).toBe("node moved");
    expect(history.undo()).toBe("start");
  });
});

describe("characters no longer in the cast", () => {
  const tree = {
    relationships: [
      { id: "pair", chars: ["Ann", "Bo"], label: "", type: "other" },
      { id: "ghost-pair", chars: ["Ann", "Gone"], label: "", type: "other" },
      { id: "trio", chars: ["Ann", "Bo", "Gone"], label: "", type: "other" },
    ],
    charTitles: {},
    nodePositions: {},
    clusters: [],
  };
  it("are left out of the drawn relationships: a pair with one gone is not drawn, a trio with one gone is a pair", () => {
    const drawn = drawnRelationships(tree, new Set(["Ann", "Bo"]));
    expect(drawn.map(({ r, members }) => [r.id, members])).toEqual([
      ["pair", ["Ann", "Bo"]],
      ["trio", ["Ann", "Bo"]],
    ]);
    const { lines } = mapDrawing(drawn, { Ann: { x: 0, y: 0 }, Bo: { x: 300, y: 0 } }, new Map());
    expect(lines.every((l) => !l.d.includes("NaN"))).toBe(true);
  });
  it.each([
    [{ x: 1, y: 2 }, true],
    [{ x: Number.NaN, y: 2 }, false],
    [{ x: 1, y: Number.POSITIVE_INFINITY }, false],
    [undefined, false],
  ])("a stored position %j counts as placed: %s", (p, placed) => {
    expect(isPlaced(p)).toBe(placed);
  });
});
