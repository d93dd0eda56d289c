// The planner page with a long project in Debian's Chromium: open to the
// first painted frame with a scene card, the renderer's memory and element
// count, board operations from the input to the next painted frame, and the
// frames over 32 ms while the board scrolls. The page is the board fixture of
// the browser tests (the real planner page on a stand-in shell).
//   node bench/board/chromium.mjs [--slots 2000] [--tracks 20] [--words 1000000] [--runs 5]
//
// Recorded with the defaults and 3 runs on the shared 8-core machine with a
// load average of 23 to 34, Chromium headless; medians of the operations.
// Before the story wave kept its drawing across edits that leave it as it
// was, and before it counted sense words only while a sense curve shows:
//   open from mount 7.4 / 11.9 / 10.8 s; renderer 246–255 MiB
//   add 810, delete 1512, undo 704, title 652 ms
//   5 s sideways: 13 frames, 12 over 32 ms, longest 2867 ms
// After:
//   open from mount 8.1 / 8.4 / 7.7 s; renderer 159–254 MiB
//   add 406–607, delete 227–348, undo 167–410, title 159–244 ms (two runs)
//   5 s sideways: 11–12 frames, 10 over 32 ms, longest 867–1067 ms
// Then the revision history wrote each new entry as its changes, the story
// wave got a layer of its own, and at a load average of 7 to 11:
//   open from mount 1.8 / 1.3 / 1.4 s; renderer 281–328 MiB
//   add 85–113, delete 80–112, undo 63–82, title 49–60 ms (two runs)
//   5 s sideways: 212 frames, 47 over 32 ms, longest 383 ms (35 frames, 32
//   over, before the wave's layer); down: 205–239 frames, 52–61 over 32 ms
// With the working files' first texts made after the board is drawn, at a
// load average of 2 to 3 (the same build without that step: 1.0–1.3 s):
//   open from mount 0.85 / 0.86 / 1.06 s; renderer 312–327 MiB
//   add 65, delete 55, undo 42, title 41 ms
//   5 s sideways: 253 frames, 25 over 32 ms; down: 278 frames, 21 over
// With the story wave following an edit in the render after it and cards
// without arc links costing nothing, the first input after a quiet page, at
// a load average of 2 to 3:
//   open from mount 0.77 / 0.79 / 0.90 s; renderer 290–324 MiB
//   add 61, delete 47, undo 36, title 26 ms
//   5 s sideways: 269 frames, 13 over 32 ms; down: 294 frames, 7 over
// Then a lane that an insertion or a removal before it only moved along the
// board kept its drawing (its cells compared by their place in the lane, its
// cards following their lane's first slot), and an edit kept the board values
// it leaves as they were. The script now also counts the lane components an
// operation draws again (and the 700 ms after it). Two sessions of 3 runs
// each beside the build before, interleaved, while another full suite ran on
// the machine (load average 46 to 69: the times say nothing of the goal,
// moving several times between runs of one build; the counts do not move):
//   before: add 130 and 172, delete 406 and 97, undo 237 and 156, title 185
//   and 111 ms; lane components: add 152, delete 177-179, undo 202, title 36
//   after: add 94 and 234, delete 479 and 98, undo 204 and 86, title 110 and
//   49 ms; lane components: add 120, delete 152, undo 176, title 41
//   open from mount 8.3-10.9 s either build at that load
// What is left of an add's lane drawing is the cards of the lanes after it:
// each drawn card there has a new slot number (about 40 cards near the
// screen, three components each), while their lanes, rows and headers are
// kept.
import { readFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { elementCountScript, median, operationScript, quietScript, renderCountsScript, scrollBoardScript, scrollScript, watchRendersScript } from "./measure.mjs";

const { values } = parseArgs({
  options: {
    slots: { type: "string", default: "2000" },
    tracks: { type: "string", default: "20" },
    words: { type: "string", default: "1000000" },
    runs: { type: "string", default: "5" },
  },
});
const slots = Number(values.slots);
const tracks = Number(values.tracks);
const runs = Number(values.runs);
const seed = JSON.stringify(longBoardSeed({ slots, tracks, words: Number(values.words) }));
const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;

const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const run = (page, script) => page.evaluate((text) => new Function(text)(), script);

/** The renderer processes' proportional set size, through the browser's own process list. */
async function rendererMiB(page) {
  const session = await page.context().browser().newBrowserCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  let kib = 0;
  for (const { id, type } of processInfo) {
    if (type !== "renderer") continue;
    try {
      kib = Math.max(kib, Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${id}/smaps_rollup`, "utf8"))?.[1] ?? 0));
    } catch {
      // ended meanwhile
    }
  }
  return Math.round(kib / 1024);
}

const opens = [];
const page0 = [];
for (let i = 0; i < runs; i++) {
  const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
  await page.goto(pages.origin);
  await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
  const { firstBoardFrame, mountStart } = await page.evaluate(() => window.boardFixture);
  await page.waitForTimeout(1000);
  const heap = await page.evaluate(() => Math.round(performance.memory.usedJSHeapSize / 2 ** 20));
  opens.push({ openMs: Math.round(firstBoardFrame), fromMountMs: Math.round(firstBoardFrame - mountStart), heapMiB: heap, rendererMiB: await rendererMiB(page), elements: await run(page, elementCountScript) });
  if (i < runs - 1) await page.close();
  else page0.push(page);
}
console.log("open (ms from navigation start to the first painted frame with a card; heap and renderer after 1 s)");
console.table(opens);

const page = page0[0];
const perTrack = Math.ceil(slots / tracks);
const operations = { add: [], delete: [], undo: [], title: [] };
// The components of the lanes React draws again for each operation (and the 700 ms after it).
const laneComponents = { add: [], delete: [], undo: [], title: [] };
await run(page, watchRendersScript);
const slotCount = () => page.evaluate(() => window.boardFixture.store.get().board.slots.length);
const timed = async (name, change) => {
  const before = await slotCount();
  await run(page, renderCountsScript);
  operations[name].push((await run(page, operationScript(name))).frameMs);
  await page.waitForTimeout(700);
  laneComponents[name].push((await run(page, renderCountsScript)).lanes ?? 0);
  const after = await slotCount();
  if (after - before !== change) throw new Error(`${name} changed the slot count by ${after - before}, not ${change}`);
};
for (let i = 0; i < runs; i++) {
  // The first lane's end, where its add tile is.
  await run(page, scrollBoardScript(perTrack * 208 - 900));
  // The view the scroll jumped to is painted before the first input, which would wait for it.
  await run(page, quietScript);
  await timed("add", 1);
  await timed("delete", -1);
  await timed("undo", 1);
  await timed("title", 0);
}
console.log("operations (ms from the input to the next painted frame)");
console.table(
  Object.fromEntries(
    Object.entries(operations).map(([name, times]) => [name, { median: Math.round(median(times)), max: Math.round(Math.max(...times)), laneComponents: median(laneComponents[name]) }]),
  ),
);

await run(page, scrollBoardScript(0, 0));
await run(page, quietScript);
const scrolls = { lanes: await run(page, scrollScript("x", 5000, 40)), page: await run(page, scrollScript("y", 5000, 30)) };
console.log("5 s of scrolling (lanes: 40 px a frame sideways; page: 30 px a frame down)");
console.table(scrolls);
await pages.close();
