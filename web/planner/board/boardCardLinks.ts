// Which arc items each card of the active board shows: the board-scoped
// lists and the card-links index under the keys "p:<slot>" and
// "s:<slot>:<stack position>".

import { listedOnBoard, type ArcLists } from "../records/arcRecords";
import { cardLinkKey, cardLinksFor, emptyCardLinks, type CardLinks } from "../records/codecs/cardLinks";
import type { BoardState } from "../records/boardSchema";
import type { DisplayModel } from "./displayModel";

type BoardCardLinks = CardLinks<ArcLists["storyQuestions"][number], ArcLists["plantPayoffs"][number], ArcLists["knowledgeItems"][number]>;

/**
 * The items the active board's cards look up: those that belong to the board,
 * and those whose characters include a slot title or POV character of it.
 */
export function boardArcLists(
  lists: ArcLists,
  activeBoardId: string | null,
  display: Pick<DisplayModel, "displaySlotTitles">,
  state: Pick<BoardState, "slotPovChars">,
): ArcLists {
  // Without any arc item there is nothing to pick, and no names of the whole board to gather.
  if (lists.storyQuestions.length === 0 && lists.plantPayoffs.length === 0 && lists.knowledgeItems.length === 0) return lists;
  const names = new Set<string>();
  for (const title of display.displaySlotTitles) if (title) names.add(title);
  for (const pov of state.slotPovChars) if (pov) names.add(pov);
  const listed = <T extends ArcLists[keyof ArcLists][number]>(items: readonly T[]) =>
    items.filter((item) => listedOnBoard(item, activeBoardId, names));
  return {
    storyQuestions: listed(lists.storyQuestions),
    plantPayoffs: listed(lists.plantPayoffs),
    knowledgeItems: listed(lists.knowledgeItems),
  };
}

export type CardLinksIndex = ReadonlyMap<string, BoardCardLinks>;

/**
 * The links of the cards on the board that have any. A primary card also
 * shows the questions and plants that name its slot title or POV character;
 * stacked cards and knowledge items go by their anchors alone. Cards without
 * links have no entry, so a board without arc items costs nothing per slot.
 */
export function cardLinksIndex(
  lists: ArcLists,
  display: Pick<DisplayModel, "displaySlots" | "displaySlotTitles" | "displayStackSlots">,
  state: Pick<BoardState, "slotPovChars">,
): CardLinksIndex {
  const index = new Map<string, BoardCardLinks>();
  if (lists.storyQuestions.length === 0 && lists.plantPayoffs.length === 0 && lists.knowledgeItems.length === 0) return index;
  const keep = (key: string, links: BoardCardLinks) => {
    if (links.sq.length > 0 || links.pp.length > 0 || links.kn.length > 0) index.set(key, links);
  };
  display.displaySlots.forEach((card, i) => {
    if (card) {
      keep(
        cardLinkKey(i, null),
        cardLinksFor(lists, {
          uid: card.uid,
          slotIndex: i,
          stackIndex: null,
          title: display.displaySlotTitles[i],
          povChar: state.slotPovChars[i],
        }),
      );
    }
    display.displayStackSlots[i]?.forEach((stacked, j) => {
      if (stacked) keep(cardLinkKey(i, j), cardLinksFor(lists, { uid: stacked.uid, slotIndex: i, stackIndex: j }));
    });
  });
  return index;
}

/** The links of the card with that key; the empty links for a key without an entry. */
export function getCardLinks(index: CardLinksIndex, key: string): BoardCardLinks {
  return index.get(key) ?? emptyCardLinks;
}
