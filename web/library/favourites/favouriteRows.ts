// The favourites page's layout: hearted techniques grouped by category,
// groups in stage order, and small groups of one stage packed into rows of
// at most five cards.

import type { Technique } from "../cards/cardRecords";

export type FavouriteSummary = Pick<Technique, "id" | "name" | "techniqueNumber" | "definition" | "categoryName" | "storyStage" | "lensColor" | "pacingDelta" | "cognitiveLoad" | "powerSuspense">;

export interface FavouriteGroup {
  category: string;
  stage: string;
  cards: FavouriteSummary[];
}

const stageOrder: Readonly<Record<string, number>> = { Development: 0, Structure: 1, Refining: 2, Polishing: 3 };
const rankOf = (stage: string) => (Object.hasOwn(stageOrder, stage) ? stageOrder[stage] : 99);
const rowLimit = 5;

/** Groups by category in the favourites' order, each taking the stage of its first card; sorted by stage, then name. */
export function favouriteGroups(cards: readonly FavouriteSummary[]): FavouriteGroup[] {
  const groups = new Map<string, FavouriteGroup>();
  for (const card of cards) {
    const group = groups.get(card.categoryName);
    if (group) group.cards.push(card);
    else groups.set(card.categoryName, { category: card.categoryName, stage: card.storyStage, cards: [card] });
  }
  return [...groups.values()].sort((a, b) => rankOf(a.stage) - rankOf(b.stage) || a.category.localeCompare(b.category));
}

/** Rows of groups: a group of more than five alone; else later groups of the same stage that still fit join it. */
export function packRows(groups: readonly FavouriteGroup[]): FavouriteGroup[][] {
  const left = [...groups];
  const rows: FavouriteGroup[][] = [];
  while (left.length) {
    const first = left.shift()!;
    if (first.cards.length > rowLimit) {
      rows.push([first]);
      continue;
    }
    const row = [first];
    let total = first.cards.length;
    for (let i = 0; i < left.length && total < rowLimit; ) {
      const group = left[i];
      if (group.stage !== first.stage) break;
      if (group.cards.length <= rowLimit && total + group.cards.length <= rowLimit) {
        row.push(group);
        total += group.cards.length;
        left.splice(i, 1);
      } else i++;
    }
    rows.push(row);
  }
  return rows;
}
