// The chevron strip of a Time Craft card: five shapes 28 units wide, 32 apart.

const shapeStarts = [0, 32, 64, 96, 128];

type Shape = "left" | "right" | "diamond";

function points(shape: Shape, x: number): string {
  const corners =
    shape === "right"
      ? [[x, 0], [x + 28, 19], [x, 38], [x + 9, 19]]
      : shape === "left"
        ? [[x + 28, 0], [x, 19], [x + 28, 38], [x + 19, 19]]
        : [[x + 14, 0], [x + 28, 19], [x + 14, 38], [x, 19]];
  return corners.map(([px, py]) => `${px},${py}`).join(" ");
}

function shapesFor(subType: string): Shape[] {
  if (subType === "Flashback" || subType === "Retrospective Framing") return Array(5).fill("left");
  if (subType === "Time Jump" || subType === "Timeframe") return ["left", "left", "diamond", "right", "right"];
  return Array(5).fill("right");
}

/** The polygon points of each shape, left to right. */
export function chevronPolygons(subType: string): string[] {
  return shapesFor(subType).map((shape, n) => points(shape, shapeStarts[n]));
}
