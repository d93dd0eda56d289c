// Typing in a stacked card's title on a board of 1,000 slots holding 2,000
// stacked cards, in Debian's Chromium: the time from each key to the next
// painted frame, and how many cards the keystroke changed in the page (the
// cards whose elements saw any mutation; the goal is the one typed in).
// The page is the board fixture of the browser tests.
//   node bench/model/stackTitle.chromium.mjs [--slots 1000] [--stack 2] [--keys 20]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({
  options: {
    slots: { type: "string", default: "1000" },
    stack: { type: "string", default: "2" },
    tracks: { type: "string", default: "10" },
    keys: { type: "string", default: "20" },
  },
});
const slots = Number(values.slots);
const perStack = Number(values.stack);

function stackedSeed() {
  const seed = longBoardSeed({ slots, tracks: Number(values.tracks) });
  const stored = JSON.parse(seed.local["pv-planners-v1"]);
  const board = stored.planners[0];
  board.slotStacks = Array.from({ length: slots }, () => Array.from({ length: perStack }, () => -1));
  board.stackTitles = Array.from({ length: slots }, (_, i) => Array.from({ length: perStack }, (_, k) => `Scene ${i + 1}.${k + 1}`));
  seed.local["pv-planners-v1"] = JSON.stringify(stored);
  return JSON.stringify(seed);
}

const seed = stackedSeed();
const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
const stacked = await page.evaluate(() => window.boardFixture.store.get().board.stackSlots.flat().filter(Boolean).length);
if (stacked !== slots * perStack) throw new Error(`the board holds ${stacked} stacked cards, not ${slots * perStack}`);

// The first slot's stack shown inline, so its stacked cards are on the board.
await page.locator('[data-slot="0"]').getByTitle("Expand inline in track").click();
const field = page.locator('[data-stack-card="0-0"] input[aria-label="Title"]');
await field.waitFor();
await field.click();
await page.keyboard.press("End");
await page.waitForTimeout(500);

// Watches the board for one key: the ms to the next painted frame and the cards that changed.
const armed = `
  window.__touched = new Set();
  window.__observer?.disconnect();
  window.__observer = new MutationObserver((records) => {
    for (const r of records) {
      const el = r.target.nodeType === 1 ? r.target : r.target.parentElement;
      const card = el?.closest('[data-stack-card], [data-slot]');
      if (card) window.__touched.add(card.getAttribute('data-stack-card') ?? 'slot ' + card.getAttribute('data-slot'));
    }
  });
  window.__observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  window.__t0 = performance.now();`;

const times = [];
const touched = [];
for (let i = 0; i < Number(values.keys); i++) {
  await page.evaluate((script) => new Function(script)(), armed);
  await page.keyboard.type("x");
  times.push(await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - window.__t0))))));
  await page.waitForTimeout(150);
  touched.push(await page.evaluate(() => window.__touched.size));
}
console.log(`${slots} slots, ${stacked} stacked cards: typing in a stacked card's title`);
console.table({
  "key to next painted frame (ms)": { median: Math.round(median(times)), max: Math.round(Math.max(...times)) },
  "cards changed per key": { median: median(touched), max: Math.max(...touched) },
});
await pages.close();
