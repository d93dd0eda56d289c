// Where the tour's card stands for a step: beside the spotlight, kept inside
// the window. The card is 440 px wide and placed as if 260 px high.

import type { TourPlacement } from "./tourSteps";

export interface Box {
  top: number;
  left: number;
  right: number;
  bottom: number;
}

export const tourCardWidth = 440;

/** The target's box grown by `pad` on every side. */
export function spotlight(box: Box, pad = 10): Box {
  return { top: box.top - pad, left: box.left - pad, right: box.right + pad, bottom: box.bottom + pad };
}

/** The card's top and left for a spotlight (none: centred) in a window of `w` by `h`. */
export function tourCardPosition(placement: TourPlacement | string, rect: Box | null, w: number, h: number): { top: number; left: number } {
  if (!rect || placement === "center") return { top: h / 2 - 130, left: w / 2 - 220 };
  const cx = (rect.left + rect.right) / 2;
  const cy = (rect.top + rect.bottom) / 2;
  const besideX = Math.max(16, Math.min(cx - 220, w - 456));
  const besideY = Math.max(16, Math.min(cy - 130, h - 276));
  switch (placement) {
    case "bottom":
      return { top: Math.min(rect.bottom + 20, h - 276), left: besideX };
    case "top":
      return { top: Math.max(16, rect.top - 280), left: besideX };
    case "right":
      return { top: besideY, left: rect.right + 20 + tourCardWidth > w - 16 ? Math.max(16, rect.left - 460) : rect.right + 20 };
    case "left":
      return { top: besideY, left: Math.max(16, rect.left - 460) };
    default:
      return { top: 16, left: 16 };
  }
}
