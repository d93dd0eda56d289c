// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs chapterItems
//
// What the Chapters view derives on every board change of a large board:
// the chapter items, the zone of every chapter and an expanded chapter's
// list, for 2,000 slots with 3,000 stacked cards in 150 chapters. The time
// to first paint after switching to Chapters and per keystroke in an
// expanded chapter are measured in Chromium by chaptersView.chromium.mjs.
//
// Measured on the shared build machine while other work ran: chapter items
// 0.65 ms (mean, 772 samples), with zones and one expanded list 0.71 ms
// (mean, 709 samples); in Chromium, Develop → Chapters with all 150 chapters
// drawn 641 ms to the next painted frame (median of 5, max 833), a keystroke
// in an expanded chapter's title 13 ms (median of 20, max 42).

import { bench, describe } from "vitest";
import { chapterItems } from "../../web/planner/board/chapterItems";
import { chapterEntries } from "../../web/planner/board/chapterLayout";
import { itemZones, zoneContext } from "../../web/planner/board/chapterZones";
import { noBoardFilter } from "../../web/planner/page/testing/noBoardFilter";
import { chapterBoardRecord } from "./chapterBoard";
import { boardStateFromRecord } from "../../web/planner/records/boardSchema";

const board = boardStateFromRecord(chapterBoardRecord());
const records = { chapterActMap: {} } as never;
const options = { expandedChapters: new Set(["Chapter 75"]), filterActive: false };

describe("Chapters view on 2,000 slots, 3,000 stacked cards, 150 chapters", () => {
  bench("chapter items", () => {
    chapterItems(board, options);
  });
  bench("chapter items, zones and one expanded chapter's list", () => {
    const items = chapterItems(board, options);
    itemZones(zoneContext({ board, records }), items);
    chapterEntries(board, items[74], noBoardFilter);
  });
});
