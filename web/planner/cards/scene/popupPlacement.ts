// Where the colour popup of a card sits beside its dot.

/**
 * Centred under the dot and kept 8 px inside the window; below the dot, or
 * above it when `height` does not fit below. The popup as drawn (`drawn`
 * high) ends 6 px from the dot on either side, and where `height` fits on
 * neither side it goes to the side where it fits as drawn, so that it never
 * strays from its card.
 */
export function colorPopupPosition(
  dot: { top: number; bottom: number; left: number; right: number },
  window: { width: number; height: number },
  width = 252,
  height = 420,
  drawn = height,
): { left: number; top: number } {
  const centre = (dot.left + dot.right) / 2;
  const left = Math.max(8, Math.min(centre - width / 2, window.width - width - 8));
  const below = dot.bottom + 6;
  const above = Math.max(8, dot.top - 6 - drawn);
  if (below + height <= window.height) return { left, top: below };
  if (dot.top - 6 - height >= 8) return { left, top: above };
  const roomBelow = window.height - 8 - below;
  const roomAbove = dot.top - 6 - 8;
  return { left, top: drawn <= roomBelow || roomBelow > roomAbove ? below : above };
}
