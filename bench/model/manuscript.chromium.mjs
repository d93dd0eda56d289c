// The manuscript view over a 150,000-word manuscript of 300 beats in 30
// chapters, in Debian's Chromium: the time from the press on "Manuscript" to
// the first painted frame with every page filled; per keystroke in one page
// in the middle, the time to the next painted frame; the cost of one pause
// save (the note written to the board and the redraw after it, to the next
// painted frame); and the JavaScript heap before and after opening. The page
// is the board fixture of the browser tests (the real planner page).
//   node bench/model/manuscript.chromium.mjs [--runs 3] [--keys 30]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "3" }, keys: { type: "string", default: "30" } } });
const runs = Number(values.runs);
const keys = Number(values.keys);
const beats = 300;
const chapters = 30;
const words = 150_000;

function manuscriptSeed() {
  const seed = longBoardSeed({ slots: beats, tracks: 3 });
  const stored = JSON.parse(seed.local["pv-planners-v1"]);
  const board = stored.planners[0];
  board.slotChapterTags = Array.from({ length: beats }, (_, s) => `Chapter ${Math.floor((s * chapters) / beats) + 1}`);
  board.chapterOrder = Array.from({ length: chapters }, (_, i) => `Chapter ${i + 1}`);
  seed.local["pv-planners-v1"] = JSON.stringify(stored);
  const perBeat = words / beats;
  const paragraph = (s, p) => `<p>${Array.from({ length: 50 }, (_, w) => `word${(s * 13 + p * 31 + w * 7) % 997}`).join(" ")}</p>`;
  const notes = Array.from({ length: beats }, (_, s) => Array.from({ length: perBeat / 50 }, (_, p) => paragraph(s, p)).join(""));
  seed.files[Object.keys(seed.files)[0]] = JSON.stringify(notes);
  return JSON.stringify(seed);
}

const nextFrame = `const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));`;
const viewButton = (name) => `[...document.querySelectorAll('[data-tour="view-controls"] button')].find((b) => b.textContent.startsWith("${name}"))`;
const openScript = `${nextFrame}
  const t0 = performance.now();
  ${viewButton("Manuscript")}.click();
  await new Promise((ok) => {
    const check = () => {
      const pages = document.querySelectorAll("[data-document-view] [data-doc-page]");
      pages.length === ${beats} && [...pages].every((p) => p.firstChild) ? ok() : requestAnimationFrame(check);
    };
    check();
  });
  return nextFrame(t0);`;
const closeScript = `document.querySelector('[data-document-view] button').click(); await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));`;
const typedPage = `document.querySelectorAll("[data-doc-page]")[${beats / 2}]`;
const keyScript = `${nextFrame}
  const page = ${typedPage};
  page.focus();
  const selection = getSelection();
  selection.selectAllChildren(page);
  selection.collapseToEnd();
  const t0 = performance.now();
  document.execCommand("insertText", false, "x");
  return nextFrame(t0);`;
// One key, then the pause save: store.set is timed from the save's write to the frame after it.
const saveScript = `${nextFrame}
  const store = window.boardFixture.store;
  const set = store.set;
  const done = new Promise((ok) => {
    store.set = (patch) => {
      const t0 = performance.now();
      set(patch);
      store.set = set;
      nextFrame(t0).then(ok);
    };
  });
  const page = ${typedPage};
  page.focus();
  document.execCommand("insertText", false, "y");
  return done;`;
const heap = `return performance.memory ? performance.memory.usedJSHeapSize : null;`;
const run = (page, script) => page.evaluate((text) => new (Object.getPrototypeOf(async () => {}).constructor)(text)(), script);

const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const page = await pages.browser.newPage({ viewport: { width: 1600, height: 900 } });
const seed = manuscriptSeed();
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
await page.waitForTimeout(1000);

const heapBefore = await run(page, heap);
const opens = [];
for (let i = 0; i < runs; i++) {
  if (i > 0) {
    await run(page, closeScript);
    await page.waitForTimeout(1000);
  }
  opens.push(await run(page, openScript));
  await page.waitForTimeout(500);
}
const heapOpen = await run(page, heap);
const typed = [];
for (let i = 0; i < keys; i++) typed.push(await run(page, keyScript));
await page.waitForTimeout(1500);
const saves = [];
for (let i = 0; i < runs; i++) {
  saves.push(await run(page, saveScript));
  await page.waitForTimeout(200);
}
const shown = await page.evaluate(() => document.querySelector("[data-doc-total]").textContent);

const mb = (bytes) => (bytes === null ? "n/a" : `${(bytes / 1024 / 1024).toFixed(1)} MB`);
console.log(`${beats} beats in ${chapters} chapters, ${shown} (ms to the next painted frame)`);
console.table({
  "open the manuscript, every page filled": { median: Math.round(median(opens)), max: Math.round(Math.max(...opens)) },
  "keystroke in a page": { median: Math.round(median(typed)), max: Math.round(Math.max(...typed)) },
  "one pause save on the board": { median: Math.round(median(saves)), max: Math.round(Math.max(...saves)) },
});
console.log(`JavaScript heap: ${mb(heapBefore)} on the board, ${mb(heapOpen)} with the manuscript open`);
await pages.close();
