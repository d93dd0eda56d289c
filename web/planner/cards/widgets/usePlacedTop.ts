import { useLayoutEffect, useState, type RefObject } from "react";

const margin = 8;

/**
 * The top of a fixed popup placed under its anchor at `top`: that top while
 * the popup fits in the window below, otherwise just above the anchor.
 */
export function usePlacedTop(popup: RefObject<HTMLElement | null>, anchor: RefObject<Element | null>, top: number | undefined): number | undefined {
  const [above, setAbove] = useState<number | null>(null);
  useLayoutEffect(() => {
    // Measured only while the popup is open: a measure lays the page out, and every card mounts this closed.
    const box = top === undefined ? undefined : popup.current?.getBoundingClientRect();
    const at = box && anchor.current?.getBoundingClientRect();
    if (top === undefined || !box || !at) return setAbove(null);
    setAbove(top + box.height > window.innerHeight - margin ? Math.max(margin, at.top - 4 - box.height) : null);
  }, [popup, anchor, top]);
  return above ?? top;
}
