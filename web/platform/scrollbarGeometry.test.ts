// @vitest-environment node
import { dragScrollTop, scrollbarGeometry, trackClickScrollTop } from "./scrollbarGeometry";

describe("overlay scrollbar geometry", () => {
  const page = { windowHeight: 828, documentHeight: 4000, scrollTop: 0, titleBarHeight: 28 };

  it("places the thumb by the scroll position along the free part of the track", () => {
    const top = scrollbarGeometry(page);
    expect(top).toMatchObject({ scrollable: true, trackHeight: 800, thumbTop: 0 });
    expect(top.thumbHeight).toBeCloseTo((828 / 4000) * 800);

    const bottom = scrollbarGeometry({ ...page, scrollTop: 4000 - 828 });
    expect(bottom.thumbTop + bottom.thumbHeight).toBeCloseTo(800);
  });

  it("keeps the thumb at least 40 pixels high", () => {
    expect(scrollbarGeometry({ ...page, documentHeight: 100_000 }).thumbHeight).toBe(40);
  });

  it("is hidden when the document is not taller than the window", () => {
    expect(scrollbarGeometry({ ...page, documentHeight: 828 }).scrollable).toBe(false);
  });

  it("drags the page by the thumb's share of the range, within the range", () => {
    const { thumbHeight } = scrollbarGeometry(page);
    const range = 4000 - 828;
    expect(dragScrollTop(page, 0, (800 - thumbHeight) / 2)).toBeCloseTo(range / 2);
    expect(dragScrollTop(page, 0, 10_000)).toBe(range);
    expect(dragScrollTop(page, 100, -10_000)).toBe(0);
  });

  it.each([
    ["the thumb fills the track", { windowHeight: 60, documentHeight: 61, scrollTop: 0, titleBarHeight: 28 }],
    ["the window is no taller than the title bar", { windowHeight: 28, documentHeight: 500, scrollTop: 0, titleBarHeight: 28 }],
  ])("never divides by zero when %s", (_name, metrics) => {
    const geometry = scrollbarGeometry(metrics);
    expect(Number.isFinite(geometry.thumbTop)).toBe(true);
    expect(geometry.thumbHeight).toBeLessThanOrEqual(geometry.trackHeight);
    expect(dragScrollTop(metrics, 0, 25)).toBe(0);
    expect(Number.isFinite(trackClickScrollTop(metrics, 10))).toBe(true);
  });

  it("runs the track the whole window's height where no title bar is drawn over the page", () => {
    expect(scrollbarGeometry({ ...page, titleBarHeight: 0 })).toMatchObject({ trackTop: 0, trackHeight: 828 });
  });

  it("a click on the track scrolls to the same share of the range", () => {
    expect(trackClickScrollTop(page, 200)).toBeCloseTo((200 / 800) * (4000 - 828));
  });
});
