import { describe, expect, it } from "vitest";
import type { GraphNode } from "./constellationGraph";
import { paintLabels, type PaintState } from "./starPainting";

/**
 * A canvas that keeps the texts written on it and where, each letter half as
 * wide as the font is high; with `width`, a canvas that shows the graph from
 * 0,0 to width,width at scale 1.
 */
function canvas(width?: number) {
  const written: string[] = [];
  const at: number[][] = [];
  let size = 10;
  const identity = { inverse: () => identity, transformPoint: (p: { x: number; y: number }) => p };
  const ctx = {
    ...(width ? { canvas: { width, height: width }, getTransform: () => identity } : {}),
    set font(font: string) {
      size = parseFloat(/(\d+(\.\d+)?)px/.exec(font)![1]);
    },
    measureText: (text: string) => ({ width: (text.length * size) / 2 }),
    beginPath() {},
    roundRect() {},
    fill() {},
    fillRect() {},
    fillText: (text: string, x: number, y: number) => {
      written.push(text);
      at.push([x, y]);
    },
  };
  return { ctx: ctx as unknown as CanvasRenderingContext2D, written, at };
}

const star = (id: number, name: string, x: number, y: number, val = 1, categoryName = "Craft"): GraphNode => ({
  id, name, techniqueNumber: String(id), categoryName, storyStage: "Structure", lensColor: "#3b82f6", val, x, y,
});
const paint = (selected: number | null = null, neighbours: number[] = []): PaintState => ({
  selected, neighbours: new Set(neighbours), inStage: () => true, space: true,
});

describe("the constellation's labels", () => {
  it.each([
    ["names every star when they stand apart", 2, [star(1, "Irony", 0, 0), star(2, "Pacing", 0, 40)], paint(), ["Irony", "Pacing"]],
    ["leaves out the lighter of two names that would cover each other", 2, [star(1, "Irony", 0, 0), star(2, "Pacing", 4, 2, 9)], paint(), ["Pacing"]],
    ["keeps the selected star's name over a heavier neighbour's", 2, [star(1, "Irony", 0, 0), star(2, "Pacing", 4, 2, 9)], paint(1, [2]), ["Irony"]],
    ["names no star below zoom 2 with nothing selected, only the categories", 1, [star(1, "Irony", 0, 0, 1, "Voice"), star(2, "Pacing", 0, 300, 1, "Tempo")], paint(), ["Voice", "Tempo"]],
    ["leaves out the lighter of two category names that would cover each other", 1, [star(1, "Irony", 0, 0, 1, "Voice"), star(2, "Pacing", 10, 5, 3, "Tempo")], paint(), ["Tempo"]],
  ])("%s", (_, zoom, nodes, state, expected) => {
    const { ctx, written } = canvas();
    paintLabels(ctx, zoom, nodes, state);
    expect(written).toEqual(expected);
  });

  it("leaves out the name of a star out of view and keeps the name of one at the edge whole inside the view", () => {
    const { ctx, written, at } = canvas(200);
    // At zoom 2 a name is 5.5 units high, each letter 2.75 wide: "Pacing" takes 16.5 plus 4.5 of padding and bar.
    paintLabels(ctx, 2, [star(1, "Irony", 100, 300), star(2, "Pacing", 198, 100)], paint());
    expect(written).toEqual(["Pacing"]);
    const [x] = at[0];
    expect(x + 16.5 + 1.5).toBeLessThanOrEqual(200);
  });
});
