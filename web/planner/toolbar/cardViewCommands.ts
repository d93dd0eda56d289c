// `setCardView` and `setCardSpread` over the page's current state: they read
// the board and the view when called, so a handler kept from an earlier
// render still acts on what is shown now.

import { allChapterNames } from "../board/derivedLists";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { CardHeight, PageViewStore } from "../panels/pageView";
import { slotsWithStackedCards, withCardSpread, withCardView, type CardSpread, type SpreadScope } from "./cardView";

export interface CardViewCommands {
  setCardSpread(spread: CardSpread): void;
  setCardView(height: CardHeight, spread: CardSpread): void;
}

export function cardViewCommands(store: PlannerStoreHandle, viewStore: PageViewStore): CardViewCommands {
  const scope = (): SpreadScope => {
    const { board, chapterView } = store.get();
    return { chapterView, chapterNames: allChapterNames(board), slotsWithStacks: slotsWithStackedCards(board.stackSlots) };
  };
  return {
    setCardSpread: (spread) => viewStore.patch(withCardSpread(spread, scope())),
    setCardView: (height, spread) => viewStore.patch(withCardView(height, spread, scope())),
  };
}
