// Where the colour popup of a card sits beside its dot.

export function colorPopupPosition(
  dot: { top: number; bottom: number; left: number; right: number },
  window: { width: number; height: number },
  width = 252,
  height = 420,
): { left: number; top: number } {
  const centre = (dot.left + dot.right) / 2;
  const left = Math.max(8, Math.min(centre - width / 2, window.width - width - 8));
  const below = dot.bottom + 6;
  const top = below + height <= window.height ? below : Math.max(8, dot.top - 6 - height);
  return { left, top };
}
