// The Arcs overview with 300 arc items on a board of 2,000 slots, in
// Debian's Chromium on the board fixture of the browser tests: the time from
// the toolbar's Arcs icon to the first painted rows, the time from one
// search keystroke to the next painted frame, and the JavaScript heap after
// the list has been scrolled to its end (every row drawn).
//   node bench/model/arcsOverview.chromium.mjs [--slots 2000] [--items 300] [--keys 10]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { boardId, longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({
  options: {
    slots: { type: "string", default: "2000" },
    items: { type: "string", default: "300" },
    keys: { type: "string", default: "10" },
  },
});
const slots = Number(values.slots);
const items = Number(values.items);

/** A third of the items of each kind, each anchored at a start, three middle steps and an end spread over the board. */
function arcSeed() {
  const seed = longBoardSeed({ slots, tracks: 20 });
  const at = (n, k) => (n * 37 + k * Math.floor(slots / 5)) % slots;
  const notes = (n) => ({ [at(n, 1)]: { note: `Beat ${n}`, color: n % 2 ? "#f97316" : null } });
  const perKind = Math.ceil(items / 3);
  const base = (n) => ({ notes: "", status: n % 4 === 0 ? "answered" : "open", charNames: n % 3 === 0 ? ["Ann"] : ["Cleo"], arcNotes: notes(n) });
  const questions = Array.from({ length: perKind }, (_, n) => ({
    ...base(n), id: `sq-${n}`, text: `Question ${n} about the heist`, type: "central",
    raisedAt: at(n, 0), stages: [at(n, 1), at(n, 2), at(n, 3)], answeredAt: at(n, 4),
  }));
  const plants = Array.from({ length: perKind }, (_, n) => ({
    ...base(n), id: `pp-${n}`, name: `Plant ${n} in the vault`, type: "object",
    plantedAt: at(n, 0), appearances: [at(n, 1), at(n, 2), at(n, 3)], payoffAt: at(n, 4),
  }));
  const knowledge = Array.from({ length: items - 2 * perKind }, (_, n) => ({
    ...base(n), id: `kn-${n}`, name: `Secret ${n} of the crew`, type: "reveal",
    raisedAt: at(n, 0), stages: [at(n, 1), at(n, 2), at(n, 3)], resolvedAt: null,
  }));
  seed.local[`pv-story-questions-v1-${boardId}`] = JSON.stringify(questions);
  seed.local[`pp_v1_${boardId}`] = JSON.stringify(plants);
  seed.local[`kn_v1_${boardId}`] = JSON.stringify(knowledge);
  return JSON.stringify(seed);
}

const nextFrame = "new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now()))))";

const seed = arcSeed();
const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
const held = await page.evaluate(() => {
  const { records } = window.boardFixture.store.get();
  return records.storyQuestions.length + records.plantPayoffs.length + records.knowledgeItems.length;
});
if (held !== items) throw new Error(`the project holds ${held} arc items, not ${items}`);
await page.waitForTimeout(1000);

// From the click on the Arcs icon to the frame after the first drawn row.
const icon = await page.locator('[data-panel-icon="arc"]').elementHandle();
const opened = await page.evaluate(
  ([button, frame]) =>
    new Promise((ok) => {
      const t0 = performance.now();
      const watch = new MutationObserver(() => {
        if (!document.querySelector("[data-lazy-row='shown']")) return;
        watch.disconnect();
        new Function(`return ${frame}`)().then((t) => ok(t - t0));
      });
      watch.observe(document.body, { subtree: true, childList: true, attributes: true });
      button.click();
    }),
  [icon, nextFrame],
);

// One key each into the search field, from the key to the next painted frame.
const field = page.getByLabel("Search arcs");
await field.click();
const keyTimes = [];
const text = "heist vault crew".slice(0, Number(values.keys));
for (const key of text) {
  await page.evaluate(() => (window.__t0 = performance.now()));
  await page.keyboard.type(key);
  keyTimes.push(await page.evaluate((frame) => new Function(`return ${frame}`)().then((t) => t - window.__t0), nextFrame));
  await page.waitForTimeout(100);
}
await field.fill("");

// Scroll the whole list a screen at a time, so that every row is drawn, then weigh the heap.
await page.evaluate(async () => {
  const body = document.querySelector("[data-arcs-body]");
  while (body.scrollTop + body.clientHeight < body.scrollHeight - 1) {
    body.scrollTop += body.clientHeight;
    await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 30)));
  }
});
await page.waitForFunction(() => document.querySelector("[data-lazy-row='waiting']") === null, null, { timeout: 120_000 });
const cdp = await page.context().newCDPSession(page);
await cdp.send("HeapProfiler.collectGarbage");
const { usedSize } = await cdp.send("Runtime.getHeapUsage");
const rows = await page.locator("[data-arc-row]").count();

console.log(`${slots} slots, ${items} arc items: the Arcs overview`);
console.table({
  "Arcs icon to first painted rows (ms)": { value: Math.round(opened) },
  "search key to next painted frame (ms)": { value: `median ${Math.round(median(keyTimes))}, max ${Math.round(Math.max(...keyTimes))}` },
  "heap after scrolling to the end (MB)": { value: (usedSize / 2 ** 20).toFixed(1) },
  "rows drawn": { value: rows },
});
await pages.close();
