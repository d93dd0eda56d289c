import { describe, expect, it } from "vitest";
import { flyoutPlace } from "./MenuParts";

const row = (left: number, top: number, width = 200, height = 30) => new DOMRect(left, top, width, height);
const window = { width: 1280, height: 576 };

describe("where a submenu stands beside its row", () => {
  it.each([
    ["beside the row, level with it, when there is room", row(80, 200), { width: 220, height: 200 }, { left: 284, top: 200 }],
    ["raised so that its bottom stays in the window", row(80, 500), { width: 220, height: 204 }, { left: 284, top: 364 }],
    ["at the window's top, scrolling, when taller than the window", row(80, 300), { width: 220, height: 900 }, { left: 284, top: 8 }],
    ["on the row's left when the right has no room", row(1000, 100), { width: 260, height: 100 }, { left: 736, top: 100 }],
  ])("%s", (_, at, size, expected) => {
    const place = flyoutPlace(at, size, window);
    expect(place).toEqual({ ...expected, maxHeight: 560 });
    expect(place.left + size.width).toBeLessThanOrEqual(window.width);
    expect(place.top + Math.min(size.height, place.maxHeight)).toBeLessThanOrEqual(window.height);
  });
});
