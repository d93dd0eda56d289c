// Showing a slot from a panel or a search: the board is switched to first
// when it is not the one shown, the slot is highlighted and its stack popup
// opened, and once the board has had time to draw (longer after a switch)
// and the card is on the page, it is scrolled smoothly to the centre.

import type { PlannerStoreHandle } from "../store/plannerStore";

export interface GoToSlotTargets {
  store: PlannerStoreHandle;
  switchBoard(boardId: string): Promise<void>;
  openStackPopup(slot: number): void;
  highlightSlot(slot: number): void;
}

const afterSwitchMs = 320;
const settleMs = 80;
/** How long the card is waited for before giving up, in animation frames (about ten seconds). */
const maxFrames = 600;

const sceneCardId = (slot: number) => `scene-card-${slot}`;

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

/**
 * A card the writer has just added, wherever it landed on the track: once
 * it is drawn it is scrolled into view with the caret in its title.
 */
export async function revealNewCard(slot: number): Promise<void> {
  for (let frame = 0; frame < maxFrames; frame++) {
    await nextFrame();
    const card = document.getElementById(sceneCardId(slot));
    const title = card?.querySelector<HTMLInputElement>('input[aria-label="Title"], input[aria-label="Chapter name"]');
    if (card && title) {
      card.scrollIntoView({ behavior: "smooth", block: "nearest", inline: "nearest" });
      title.focus({ preventScroll: true });
      title.setSelectionRange(title.value.length, title.value.length);
      return;
    }
  }
}

export function createGoToSlot(targets: GoToSlotTargets) {
  return async (boardId: string, slot: number): Promise<void> => {
    const switched = boardId !== targets.store.get().activeId;
    if (switched) await targets.switchBoard(boardId);
    targets.highlightSlot(slot);
    targets.openStackPopup(slot);
    await new Promise((resolve) => setTimeout(resolve, switched ? afterSwitchMs : settleMs));
    for (let frame = 0; frame < maxFrames; frame++) {
      const card = document.getElementById(sceneCardId(slot));
      if (card) {
        card.scrollIntoView({ behavior: "smooth", block: "center", inline: "center" });
        return;
      }
      await nextFrame();
    }
  };
}
