// The Chapters view on a board of 2,000 slots with 3,000 stacked cards in 150
// chapters, in Debian's Chromium: the time from the press on "Chapters" to
// the first painted frame with every chapter drawn, and per keystroke in a
// title of an expanded chapter, to the next painted frame. The page is the
// board fixture of the browser tests (the real planner page on a stand-in shell).
//   node bench/model/chaptersView.chromium.mjs [--runs 5] [--keys 20]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "5" }, keys: { type: "string", default: "20" } } });
const runs = Number(values.runs);
const keys = Number(values.keys);
const slots = 2000;
const chapters = 150;

function chapterSeed() {
  const seed = longBoardSeed({ slots, tracks: 20 });
  const stored = JSON.parse(seed.local["pv-planners-v1"]);
  const board = stored.planners[0];
  const chapterOf = (s) => `Chapter ${Math.floor((s * chapters) / slots) + 1}`;
  board.slotChapterTags = Array.from({ length: slots }, (_, s) => chapterOf(s));
  board.slotStacks = Array.from({ length: slots }, (_, s) => (s % 2 === 0 ? [-1, -1, -1] : null));
  board.stackTitles = Array.from({ length: slots }, (_, s) => (s % 2 === 0 ? [1, 2, 3].map((k) => `Beat ${s}.${k}`) : null));
  board.chapterOrder = Array.from({ length: chapters }, (_, i) => `Chapter ${i + 1}`);
  board.actZoneBoundaries = [50, 100];
  seed.local["pv-planners-v1"] = JSON.stringify(stored);
  return JSON.stringify(seed);
}

const nextFrame = `const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));`;
const viewButton = (name) => `[...document.querySelectorAll('[data-tour="view-controls"] button')].find((b) => b.textContent.startsWith("${name}"))`;
const switchScript = `${nextFrame}
  const t0 = performance.now();
  ${viewButton("Chapters")}.click();
  await new Promise((ok) => { const check = () => document.querySelectorAll("[data-chapters-view] [data-chapter]").length === ${chapters} ? ok() : requestAnimationFrame(check); check(); });
  return nextFrame(t0);`;
const backScript = `${viewButton("Develop")}.click(); await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));`;
const keyScript = `${nextFrame}
  const field = document.querySelector('[data-chapter][data-expanded] [data-chapter-scene] [aria-label="Title"]');
  field.focus();
  const t0 = performance.now();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, field.value + "x");
  field.dispatchEvent(new Event("input", { bubbles: true }));
  return nextFrame(t0);`;
const run = (page, script) => page.evaluate((text) => new (Object.getPrototypeOf(async () => {}).constructor)(text)(), script);

const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
const seed = chapterSeed();
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
const stacked = await page.evaluate(() => window.boardFixture.store.get().board.stackSlots.flat().filter(Boolean).length);
if (stacked !== 3000) throw new Error(`the board holds ${stacked} stacked cards, not 3000`);
await page.waitForTimeout(1000);

const switches = [];
for (let i = 0; i < runs; i++) {
  switches.push(await run(page, switchScript));
  await page.waitForTimeout(500);
  if (i < runs - 1) {
    await run(page, backScript);
    await page.waitForTimeout(1000);
  }
}
await page.locator('[data-chapter="Chapter 75"]').getByRole("button", { name: "Expand", exact: true }).click();
await page.locator('[data-chapter="Chapter 75"][data-expanded]').waitFor();
const typed = [];
for (let i = 0; i < keys; i++) typed.push(await run(page, keyScript));

console.log(`${slots} slots, ${stacked} stacked cards, ${chapters} chapters (ms to the next painted frame)`);
console.table({
  "Develop → Chapters, every chapter drawn": { median: Math.round(median(switches)), max: Math.round(Math.max(...switches)) },
  "keystroke in an expanded chapter's title": { median: Math.round(median(typed)), max: Math.round(Math.max(...typed)) },
});
await pages.close();
