// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs paletteTyping
//
// A key typed into a card title on a 2,000-slot board with 500 technique
// cards, with the palette below the board showing its In Track tab or its
// Favourites: the script milliseconds from the change reaching the store
// until React has drawn what it redraws (the palette's part of the key's
// work), in jsdom, for a title of a blank card and of a card the tab lists.
//
// Recorded on the shared 8-core machine at a load average of 56 to 60 (other
// sessions' suites), medians of 200 keys, ms (max) and the keys that drew:
//   before (the palette counted the cards and their scenes again on every key):
//     In Track: blank card 7.44 (174), 200 drew; listed card 9.52 (168), 200
//     Favourites: blank card 1.54 (111), 200; listed card 1.42 (107), 200
//   after (counted once per change of the cards; each tile reads its own scene):
//     In Track: blank card 0.06 (23), 0 drew; listed card 0.89 (7.3), 200
//     Favourites: blank card 0.00, 0; listed card 0.00, 0

import { bench, describe } from "vitest";
import { act, createElement, Profiler } from "../../web/node_modules/react";
import { createRoot } from "../../web/node_modules/react-dom/client";
import { FavouritesProvider, PsychFavouritesProvider } from "../../web/platform/favourites";
import { setSlotTitle } from "../../web/planner/board/slotOperations";
import { stateOf } from "../../web/planner/board/testing/boardFixture";
import { cardCache, seedBuiltInCards } from "../../web/planner/store/cardCache";
import { normaliseCard } from "../../web/planner/records/cardRecord";
import { createPlannerStore } from "../../web/planner/store/plannerStore";
import type { PaletteDrag } from "../../web/planner/palette/paletteDrag";
import type { PaletteTab } from "../../web/planner/panels/paletteTab";
import { TechniquePalette } from "../../web/planner/palette/TechniquePalette";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
globalThis.fetch = (async () => Response.json({}, { status: 404 })) as typeof fetch;

const slots = 2000;
const techniqueEvery = 4;
const keys = 200;

seedBuiltInCards();
for (let s = 0; s < slots; s += techniqueEvery) {
  const id = 100 + s;
  cardCache.set(id, normaliseCard({ id, name: `Technique ${id}`, techniqueNumber: `T-${id}`, categoryName: "Plot Mechanics" }));
}

const drag: PaletteDrag = {
  startSearchResultDrag: () => {},
  startFavouriteDrag: () => {},
  startLibraryCardDrag: () => {},
  takeClickAfterDrag: () => false,
  payload: () => null,
  draggedFavourite: () => null,
  onDragEnd: () => () => {},
};

async function measure(tab: PaletteTab, slot: number) {
  const store = createPlannerStore(
    stateOf({
      slotIds: Array.from({ length: slots }, (_, s) => (s % techniqueEvery === 0 ? 100 + s : -1)),
      chapterTitles: Array.from({ length: slots }, (_, s) => (s % 100 === 0 ? `Part ${s / 100 + 1}` : null)),
      titles: Array.from({ length: slots }, (_, s) => `Scene ${s + 1}`),
    }),
  );
  let drawMs = 0;
  const root = createRoot(document.body.appendChild(document.createElement("div")));
  act(() => root.render(
    createElement(
      Profiler,
      { id: "palette", onRender: (_id: string, _phase: string, actual: number) => void (drawMs += actual) },
      createElement(
        FavouritesProvider,
        null,
        createElement(
          PsychFavouritesProvider,
          null,
          createElement(TechniquePalette, {
            store,
            drag,
            operations: { addCardToBoard: () => {}, addCardToActiveTrack: () => {} },
            chooseTemplate: () => {},
            tab,
            onTabChange: () => {},
          }),
        ),
      ),
    ),
  ));
  await act(async () => {});
  const times: number[] = [];
  let draws = 0;
  for (let k = 0; k < keys; k++) {
    const change = setSlotTitle(store.get(), slot, `Scene ${slot + 1} ${"x".repeat(k % 20)}`)!;
    drawMs = 0;
    const start = performance.now();
    act(() => store.set(change));
    times.push(performance.now() - start);
    if (drawMs > 0) draws++;
  }
  act(() => root.unmount());
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(keys / 2)].toFixed(2), max: sorted[keys - 1].toFixed(2), keysThatDrew: draws };
}

console.log(`${slots} slots, ${slots / techniqueEvery} technique cards; ms a key (store change to React's commit)`);
const rows: Record<string, unknown> = {};
for (const tab of ["arc", "favourites"] as const) {
  rows[`${tab === "arc" ? "In Track" : "Favourites"}, a blank card's title`] = await measure(tab, 1);
  rows[`${tab === "arc" ? "In Track" : "Favourites"}, a listed card's title`] = await measure(tab, 0);
}
console.table(rows);

describe("a key typed into a listed card's title, In Track shown", () => {
  bench("key", async () => {
    await measure("arc", 0);
  }, { iterations: 1 });
});
