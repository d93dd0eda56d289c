// What the program's window is told while the planner is shown: that its
// planner menu items apply, which card-view item is checked, and how wide the
// window must at least be for the side panels that are open. Refusals of the
// shell are ignored.

import { invoke } from "../../platform/native/invoke";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { SidePanels } from "../panels/sidePanels";
import { cardSpread } from "../toolbar/cardView";
import type { PageView, PageViewStore } from "../panels/pageView";

const widths = [900, 1000, 1400];

export function minimumWidth(listedPanels: number): number {
  return widths[Math.min(listedPanels, widths.length - 1)];
}

function cardViewItem(view: PageView, chapterView: boolean): string {
  return `card-${view.cardHeight}-${cardSpread(view, chapterView)}`;
}

const send = (command: string, args: Record<string, unknown>) => void invoke(command, args).catch(() => undefined);

/** Starts telling the shell; the function returned marks the planner items inactive again. */
export function startShellViewState(store: PlannerStoreHandle, view: PageViewStore, panels: SidePanels): () => void {
  send("set_planner_menu_active", { active: true });
  const follow = <T>(read: () => T, tell: (value: T) => void) => {
    let last = read();
    tell(last);
    return () => {
      const next = read();
      if (next === last) return;
      last = next;
      tell(next);
    };
  };
  const cardView = follow(
    () => cardViewItem(view.get(), store.get().chapterView),
    (active) => send("set_card_view", { active }),
  );
  const width = follow(
    () => minimumWidth(panels.openSidePanels().length),
    (w) => send("enforce_min_width", { width: w }),
  );
  const stops = [store.subscribe(cardView), view.subscribe(cardView), panels.subscribe(width)];
  return () => {
    for (const stop of stops) stop();
    send("set_planner_menu_active", { active: false });
  };
}
