// Where a menu drawn into the document body sits beside the element it belongs to.

export interface AnchorRect {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

/** 6 px below the anchor, right edges aligned, kept 8 px inside the window. */
export function anchoredMenuPosition(anchor: AnchorRect, minWidth: number, windowWidth: number) {
  const left = Math.max(8, Math.min(anchor.right - minWidth, windowWidth - minWidth - 8));
  return { top: anchor.bottom + 6, left };
}

export function rectOf(element: Element): AnchorRect {
  const { top, right, bottom, left } = element.getBoundingClientRect();
  return { top, right, bottom, left };
}
