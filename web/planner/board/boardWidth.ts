// The width of the board's scrolling content in pixels.

import type { PlacedCard } from "../records/cardIdentity";

export const cardWidth = 200;
export const storyMarkerWidth = 28;

/** Display slots and the cards of expanded stacks at card width, markers, and each expanded stack's frame. */
export function boardWidth(
  displayStackSlots: readonly (readonly (PlacedCard | null)[] | null)[],
  expandedStacks: ReadonlySet<number>,
  storyMarkerCount: number,
): number {
  let columns = displayStackSlots.length;
  let frames = 0;
  for (const slot of expandedStacks) {
    const n = (displayStackSlots[slot] ?? []).filter((card) => card !== null).length;
    if (n === 0) continue;
    columns += n;
    frames += 16 + 4 * n;
  }
  return columns * cardWidth + storyMarkerWidth * storyMarkerCount + frames;
}
