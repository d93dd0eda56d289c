import { spotlight, tourCardPosition } from "./tourLayout";

const W = 1280;
const H = 800;
const box = (top: number, left: number, width: number, height: number) => ({ top, left, right: left + width, bottom: top + height });

describe("where the tour's card stands", () => {
  it.each([
    { what: "centred without a target", placement: "bottom", rect: null, card: { top: 270, left: 420 } },
    { what: "centred for a centre step", placement: "center", rect: box(100, 100, 50, 50), card: { top: 270, left: 420 } },
    { what: "below the target", placement: "bottom", rect: box(100, 600, 80, 40), card: { top: 160, left: 420 } },
    { what: "below a target near the lower edge, kept inside", placement: "bottom", rect: box(700, 600, 80, 40), card: { top: 524, left: 420 } },
    { what: "above a target near the upper edge, kept inside", placement: "top", rect: box(40, 20, 80, 40), card: { top: 16, left: 16 } },
    { what: "above the target", placement: "top", rect: box(500, 1200, 60, 40), card: { top: 220, left: 824 } },
    { what: "right of the target", placement: "right", rect: box(300, 100, 200, 100), card: { top: 220, left: 320 } },
    { what: "right overflowing, so to the left", placement: "right", rect: box(300, 900, 200, 100), card: { top: 220, left: 440 } },
    { what: "left clamped at 16", placement: "left", rect: box(300, 200, 100, 100), card: { top: 220, left: 16 } },
    { what: "an unknown placement", placement: "middle", rect: box(300, 200, 100, 100), card: { top: 16, left: 16 } },
  ])("$what", ({ placement, rect, card }) => {
    expect(tourCardPosition(placement, rect, W, H)).toEqual(card);
  });

  it("grows the spotlight by the step's pad, 10 by default", () => {
    expect(spotlight(box(100, 100, 50, 20))).toEqual({ top: 90, left: 90, right: 160, bottom: 130 });
    expect(spotlight(box(100, 100, 50, 20), 6)).toEqual({ top: 94, left: 94, right: 156, bottom: 126 });
  });
});
