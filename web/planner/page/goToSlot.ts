// Showing a slot from a panel or a search: the board is switched to first
// when it is not the one shown, the slot is highlighted and its stack popup
// opened, and once the board has had time to draw (longer after a switch)
// and the card is on the page, it is scrolled smoothly to the centre.

import type { PlannerStoreHandle } from "../model/plannerStore";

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

export const sceneCardId = (slot: number) => `scene-card-${slot}`;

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
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
  };
}
