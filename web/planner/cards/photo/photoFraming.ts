// Framing a picture in its 3:4 window: dragging moves it, the wheel zooms it.

import { clamp, cropLimit, maxScale, minScale } from "./slotPhoto";

export interface Framing {
  cropX: number;
  cropY: number;
  scale: number;
}

/** Assumed when the frame cannot be measured. */
const fallbackFrameWidth = 192;

/** The framing after a drag of (dx, dy) pixels that started at `start`. */
export function dragFraming(start: Framing, dx: number, dy: number, frameWidth: number): Framing {
  const width = frameWidth > 0 ? frameWidth : fallbackFrameWidth;
  const height = (width * 4) / 3;
  return {
    ...start,
    cropX: clamp(start.cropX + (dx / width) * 100, -cropLimit, cropLimit),
    cropY: clamp(start.cropY + (dy / height) * 100, -cropLimit, cropLimit),
  };
}

export function wheelScale(scale: number, deltaY: number): number {
  return clamp(scale - 0.003 * deltaY, minScale, maxScale);
}

/** The img style that shows the picture framed: cover fit, positioned and zoomed about its focal point. */
export function framedImageStyle(framing: Framing) {
  const position = `${50 - framing.cropX}% ${50 - framing.cropY}%`;
  return {
    objectFit: "cover" as const,
    objectPosition: position,
    transformOrigin: position,
    transform: `scale(${framing.scale})`,
  };
}
