// The planner's header wave and the beat filter in Chromium: the real planner
// page on the stand-in shell (the board fixture), seeded with a small titled
// board that has story markers and an act marker.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";
import { longBoardSeed } from "./fixtures/board/seed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

/** A one-track board of `slots` scenes with story markers before `markers` and act markers at `acts`. */
function seed({ slots, markers, acts }) {
  const data = longBoardSeed({ slots, tracks: 1, markers });
  const stored = JSON.parse(data.local["pv-planners-v1"]);
  stored.planners[0].actMarkers = acts;
  data.local["pv-planners-v1"] = JSON.stringify(stored);
  return data;
}

async function openBoard(data) {
  // Wide enough for the toolbar's full bar, where "Filter beats" has its own icon.
  const page = await pages.browser.newPage({ viewport: { width: 2200, height: 900 } });
  const body = JSON.stringify(data);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  return page;
}

test("a dragged act marker lands on the slot edge under the pointer, story markers included", async () => {
  // Five story markers stand before slot 1, so every later edge sits 140 px further right than slot widths alone put it.
  const page = await openBoard(seed({ slots: 8, markers: [1, 1, 1, 1, 1], acts: [2] }));
  await page.evaluate(() => window.boardFixture.store.set({ activeTrackIdx: 0 }));
  const handle = page.getByRole("slider", { name: "Act marker 1" });
  await handle.waitFor();
  const wave = await page.getByTestId("story-wave").boundingBox();
  const grip = await handle.boundingBox();

  // Just right of slot 5's edge; read without the offsets, the pointer would be nearest edge 6.
  const target = wave.x + 5 * 200 + 5 * 28 + 10;
  await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
  await page.mouse.down();
  for (const x of [grip.x + 60, target - 100, target]) await page.mouse.move(x, grip.y + grip.height / 2);
  await page.mouse.up();

  await page.waitForFunction(() => window.boardFixture.store.get().board.actMarkers[0] !== 2);
  assert.deepEqual(await page.evaluate(() => window.boardFixture.store.get().board.actMarkers), [5]);
  assert.equal(await handle.getAttribute("aria-valuenow"), "5");
  await page.close();
});

test("the filter panel narrows the board, counts what matches, and Clear all restores it", async () => {
  const page = await openBoard(seed({ slots: 9, markers: [], acts: [] }));
  await page.getByRole("button", { name: /^Filter beats/ }).click();
  const panel = page.getByRole("dialog", { name: "Filter beats" });
  await panel.waitFor();

  await panel.getByRole("button", { name: "Draft 1", exact: true }).click();
  const summary = await panel.locator("header p").textContent();
  const match = /^Showing (\d+) of (\d+) beats$/.exec(summary);
  assert.ok(match, summary);
  const shown = await page.locator("[data-lane] [data-slot]").evaluateAll((cards) => cards.map((card) => Number(card.dataset.slot)));
  // Every fourth seeded scene is in the first draft: slots 0, 4 and 8.
  assert.deepEqual(shown, [0, 4, 8]);
  assert.equal(Number(match[1]), 3);

  await panel.getByRole("button", { name: "Clear all" }).click();
  assert.match(await panel.locator("header p").textContent(), /^\d+ beats — nothing filtered$/);
  await panel.getByRole("button", { name: "Close" }).click();
  await page.waitForFunction(() => document.querySelectorAll("[data-lane] [data-slot]").length >= 9);
  await page.close();
});

test("a gap between cards opens to Drop here under a dragged starter card and stays open over its box", async () => {
  const page = await openBoard(seed({ slots: 4, markers: [], acts: [] }));
  const starter = page.locator("[data-starter-card]").first();
  const gap = page.locator('[data-drop-gap="2"]');
  const from = await starter.boundingBox();
  await page.mouse.move(from.x + 20, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + 40, from.y + from.height / 2, { steps: 4 });
  const closed = await gap.boundingBox();
  await page.mouse.move(closed.x + closed.width / 2, closed.y + closed.height / 2, { steps: 8 });
  const box = gap.getByText("Drop here", { exact: true });
  await box.waitFor();

  // The opened box fills the gap; moving about on it passes the drag to the box, which is not leaving the gap,
  // so the gap never closes on the way (even for a moment the next dragover would undo).
  const open = await box.boundingBox();
  await gap.evaluate((element) => {
    window.gapClosed = false;
    new MutationObserver(() => {
      if (!element.hasAttribute("data-active")) window.gapClosed = true;
    }).observe(element, { attributes: true, attributeFilter: ["data-active"] });
  });
  for (const [dx, dy] of [[0.3, 0.4], [0.7, 0.6], [0.5, 0.2]]) {
    await page.mouse.move(open.x + open.width * dx, open.y + open.height * dy, { steps: 3 });
  }
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  assert.equal(await page.evaluate(() => window.gapClosed), false);
  assert.equal(await gap.getAttribute("data-active"), "true");
  assert.equal(await box.count(), 1);

  // Leaving the gap for the starter bar closes it again.
  await page.mouse.move(from.x + 40, from.y + from.height / 2, { steps: 8 });
  await page.waitForFunction((element) => !element.hasAttribute("data-active"), await gap.elementHandle());
  await page.mouse.up();
  await page.close();
});
