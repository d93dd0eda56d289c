// Switching the card view from "Full · Stacked" to "Mini · Fanned" on a board
// of 1,000 slots holding 3,000 stacked cards, in Debian's Chromium: the time
// from the press on the tile to the next painted frame. The page is the board
// fixture of the browser tests (the real planner page on a stand-in shell).
//   node bench/model/cardView.chromium.mjs [--slots 1000] [--stack 3] [--tracks 10] [--runs 5]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({
  options: {
    slots: { type: "string", default: "1000" },
    stack: { type: "string", default: "3" },
    tracks: { type: "string", default: "10" },
    runs: { type: "string", default: "5" },
  },
});
const slots = Number(values.slots);
const perStack = Number(values.stack);
const runs = Number(values.runs);

/** The long board with `perStack` blank cards stacked under every slot. */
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

// Opens "Card View" and answers the ms from the press on the tile to the next painted frame.
const chooseScript = (name) => `
  const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));
  document.querySelector('[data-tour="btn-compact"]').click();
  await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
  const tile = document.querySelector('[role="menu"][aria-label="Card View"] button[title="${name}"]');
  if (!tile) throw new Error("no tile ${name}");
  const t0 = performance.now();
  tile.click();
  return nextFrame(t0);`;
const run = (page, script) => page.evaluate((text) => new (Object.getPrototypeOf(async () => {}).constructor)(text)(), script);
// The stacks drawn, by whether their strip offers to expand or to collapse them.
const stacks = (page) =>
  page.evaluate(() => ({
    collapsed: document.querySelectorAll('[title="Expand inline in track"]').length,
    expanded: document.querySelectorAll('[title="Collapse inline view"]').length,
  }));
const elements = (page) => page.evaluate(() => document.getElementsByTagName("*").length);

const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
const stacked = await page.evaluate(() => window.boardFixture.store.get().board.stackSlots.flat().filter(Boolean).length);
if (stacked !== slots * perStack) throw new Error(`the board holds ${stacked} stacked cards, not ${slots * perStack}`);
await page.waitForTimeout(1000);

const fanned = [];
const back = [];
let sizes;
for (let i = 0; i < runs; i++) {
  const before = { elements: await elements(page), ...(await stacks(page)) };
  fanned.push(await run(page, chooseScript("Mini · Fanned")));
  await page.waitForTimeout(700);
  const after = { elements: await elements(page), ...(await stacks(page)) };
  if (before.expanded !== 0 || after.collapsed !== 0 || after.expanded === 0) {
    throw new Error(`Mini · Fanned did not fan every stack drawn: ${JSON.stringify({ before, after })}`);
  }
  sizes ??= { stacked: before, fanned: after };
  back.push(await run(page, chooseScript("Full · Stacked")));
  await page.waitForTimeout(700);
}
console.log(`${slots} slots, ${stacked} stacked cards (ms from the press on the tile to the next painted frame)`);
console.table({
  "Full · Stacked → Mini · Fanned": { median: Math.round(median(fanned)), max: Math.round(Math.max(...fanned)) },
  "Mini · Fanned → Full · Stacked": { median: Math.round(median(back)), max: Math.round(Math.max(...back)) },
});
console.table(sizes);
await pages.close();
