// The view the menu asks the cast screen to show. Each request is counted,
// so asking again for the view already shown still brings it forward.

import { createValueStore } from "../../store/valueStore";
import type { SidePanels } from "../../panels/sidePanels";

export type CastView = "matrix" | "tree" | "focus";

export const requestedCastView = createValueStore<{ view: CastView; seq: number }>({ view: "matrix", seq: 0 });

/** Opens the screen on the given view. */
export function openCastView(panels: Pick<SidePanels, "openSidePanel">, view: CastView): void {
  requestedCastView.set({ view, seq: requestedCastView.get().seq + 1 });
  panels.openSidePanel("cmm");
}
