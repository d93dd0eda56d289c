import { boundaryRange } from "../../board/chapterZones";
import { movedBoundaries } from "./ActBoundaryHandle";

// The edges of six items 200 px wide, the third 600 px (expanded over three cards), and the row's end.
const edges = [0, 200, 400, 1000, 1200, 1400, 1600];

describe("act boundary handle", () => {
  it.each([
    ["the first boundary: from 1 to before the next", 0, [2, 4], 6, { min: 1, max: 3 }],
    ["the last boundary: up to the last item", 1, [2, 4], 6, { min: 3, max: 5 }],
    ["neighbours on both sides: only its own place", 1, [2, 3, 4], 6, { min: 3, max: 3 }],
    ["a neighbour on its place (a stored file) leaves no room", 1, [2, 2, 3], 6, null],
    ["a single item leaves no room", 0, [1], 1, null],
  ])("range: %s", (_name, zone, boundaries, count, range) => {
    expect(boundaryRange(zone, boundaries, count)).toEqual(range);
  });

  it.each([
    ["to the nearest edge", 0, [2, 4], 1080, [3, 4]],
    ["inside a wide item, to its nearer edge", 0, [1, 4], 680, [2, 4]],
    ["held before its next neighbour", 0, [2, 4], 1500, [3, 4]],
    ["held after its previous neighbour", 1, [2, 4], 0, [2, 3]],
    ["no room: nothing moves", 1, [2, 2, 3], 1500, null],
    ["between touching neighbours: nothing moves", 1, [2, 3, 4], 1500, null],
    ["no change: nothing moves", 0, [2, 4], 420, null],
  ])("drag: %s", (_name, zone, boundaries, x, next) => {
    expect(movedBoundaries(zone, boundaries, edges, x)).toEqual(next);
  });
});
