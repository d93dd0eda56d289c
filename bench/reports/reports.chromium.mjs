// The Story Reports on a board of 2,000 scenes with 60 characters, 400
// plants and questions, 300 matrix links and prose on every scene, in
// Debian's Chromium: the time from the Reports menu's event to the painted
// overlay, from a press on each report to its painted view, and from a
// click on a scene to the painted drawer; Draft Comparison against an
// earlier file of about 5 MB (read, parse, compare and paint); and the
// page's JavaScript heap.
// The page is the board fixture of the browser tests.
//   node bench/reports/reports.chromium.mjs [--slots 2000] [--runs 5] [--no-chapters]
// (--no-chapters: the scenes are in no chapter, so Chapters & Words has a
// line a scene)
//
// Recorded with 3 runs a round, five rounds of the build before these
// changes and of this one interleaved, on the shared 8-core machine at a
// load average of 16 to 41 (nowhere near idle: the figures move with the
// load as much as with the build), medians in ms, build before → this build:
//   open on Story Health 590, 636, 501, 1,071, 473 → 502, 422, 207, 309, 169
//   Reader Experience 251, 114, 388, 571, 355 → 374, 298, 180, 349, 239
//   Character Presence 234, 205, 253, 385, 131 → 237, 245, 113, 294, 109
//   Plot Threads 85, 193, 134, 272, 120 → 120, 151, 54, 121, 46
//   Reader Debt 383, 366, 415, 662, 334 → 313, 332, 130, 483, 189
//   Relationships 227, 227, 201, 489, 219 → 68, 121, 55, 102, 62
//   Character Gravity 88, 153, 150, 248, 102 → 90, 109, 31, 106, 35
//   Structure 43, 39, 38, 105, 31 → 110, 107, 59, 136, 58
//   Chapters 319, 268, 240, 592, 162 → 105, 143, 45, 132, 65
//   Dossier 211, 243, 191, 529, 234 → 252, 245, 111, 433, 158
//   Story Health again 147, 165, 69, 163, 63 → 51, 53, 55, 159, 47
// (the first two rounds of this build drew Reader Experience twice, once
// before and once after its panel was measured; the later three once).
// The page's own work (its main thread's task time for the step) is within
// a few ms of each figure: the page's thread, not the painting, is what
// these steps wait on, and at this load it runs slowed by the machine's
// other work. A CPU profile of the open and the switches (2,000 scenes,
// 1,000,000 words) puts their time in style and layout of what is drawn
// ((program) in the profile: 300 of the 312 ms of a switch to the Dossier,
// 372 of the 386 of one to Reader Debt, then 4,416 elements), not in
// working out the reports: the model's parts take 0.2 to 15 ms each in Node
// once the board's word counts are in (the planner's own count has them;
// counting 1,000,000 words afresh is 30 to 70 ms), so only the sensory
// words, counted in their own worker, are more than a frame's work. What
// changed: the model is kept with its board state (a reopening on an
// unchanged board finds every part worked out and the sensory words
// counted), every reading is worked out once per model, opening the reports
// no longer redraws the planner page, Chapters & Words and the relationship
// lists draw a block of lines at a time as they near the view, and Reader
// Debt draws one element a scene (4,416 elements in the overlay to 2,101).
// Chapters & Words on scenes in no chapter (--no-chapters), a line a scene:
// the table drawn whole (the build before its lines were drawn a block at a
// time) beside this build, 3 runs each, rounds interleaved, medians (max) in
// ms of the switch to it, and the page's own work for it:
//   load average 34 to 26: whole 731 (795), own work 737; in blocks 34 (37), own work 42
//   load average 25 to 20: whole 681 (713), own work 689; in blocks 35 (51), own work 38
// In blocks, 80 of the 2,000 lines are drawn on the switch (1,112 elements
// in the overlay), the other blocks one empty row each. With the defaults'
// 200 chapters, load average 20 to 13: whole 80 (117), in blocks 43 (51).
import { loadavg } from "node:os";
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { median } from "../board/measure.mjs";
import { reports, reportsSeed } from "./project.mjs";

const { values } = parseArgs({
  options: { slots: { type: "string", default: "2000" }, runs: { type: "string", default: "5" }, "no-chapters": { type: "boolean", default: false } },
});
const slots = Number(values.slots);
const runs = Number(values.runs);
const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const seed = JSON.stringify(reportsSeed({ slots, chapters: !values["no-chapters"] }));

// The page's own work on its main thread, in ms so far: its tasks, and of
// them script, style and layout. Read before and after a step, it shows the
// step's own work apart from the painting and the machine's other load.
const work = async (cdp) => {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const of = (name) => (metrics.find((m) => m.name === name)?.value ?? 0) * 1000;
  return { task: of("TaskDuration"), script: of("ScriptDuration"), layout: of("LayoutDuration") + of("RecalcStyleDuration") };
};

// Runs `act` (script text) and answers the ms from before it to the frame
// painted once `shown` (a selector) is in the page, and the page's own work
// for it (main-thread task time) into `works` under `label`.
let cdp;
const works = {};
const timed = async (page, act, shown = ".report-overlay .rh-section", label = null) => {
  const before = await work(cdp);
  const ms = await timedPaint(page, act, shown);
  const after = await work(cdp);
  if (label) (works[label] ??= []).push(after.task - before.task);
  return ms;
};
const timedPaint = (page, act, shown) =>
  page.evaluate(
    ([text, selector]) =>
      new Promise((ok) => {
        const t0 = performance.now();
        new Function(text)();
        const painted = () => requestAnimationFrame(() => setTimeout(() => (document.querySelector(selector) ? ok(performance.now() - t0) : painted())));
        painted();
      }),
    [act, shown],
  );
const heapMb = (page) => page.evaluate(() => Math.round(performance.memory.usedJSHeapSize / 1e5) / 10);

// The same board saved earlier: longer prose on every scene makes a file of about 5 MB.
const earlier = (() => {
  const stored = JSON.parse(JSON.parse(seed).local["pv-planners-v1"]);
  const board = stored.planners[0];
  const filler = `<p>${"an earlier sentence of the draft ".repeat(80)}</p>`;
  board.notes = board.slotIds.map((_, i) => `${board.notes?.[i] ?? ""}${filler}`);
  return Buffer.from(JSON.stringify(stored));
})();

const open = [];
const compare = [];
const switches = Object.fromEntries(reports.map((id) => [id, []]));
const drawer = [];
let heap;
for (let run = 0; run < runs; run++) {
  const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
  await page.goto(pages.origin);
  await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
  await page.waitForTimeout(1000);
  cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const before = await heapMb(page);
  open.push(await timed(page, `window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" }))`, undefined, "open on Story Health"));
  for (const id of reports) {
    switches[id].push(await timed(page, `document.querySelector('.report-overlay [data-nav="${id}"]').click()`, `.report-overlay[data-report="${id}"] .rh-section`, `switch to ${id}`));
  }
  await page.locator('.report-overlay [data-nav="diff"]').click();
  // Timed in the page from the picker's change to the frame painted with the result, not the file's upload into the browser.
  const compared = page.evaluate(
    () =>
      new Promise((ok) => {
        const input = document.querySelector(".report-overlay [data-diff-file]");
        input.addEventListener("change", () => {
          const t0 = performance.now();
          const painted = () =>
            requestAnimationFrame(() => setTimeout(() => (document.querySelector('.report-overlay [data-tile="Word change"]') ? ok(performance.now() - t0) : painted())));
          painted();
        }, { once: true });
      }),
  );
  await page.locator(".report-overlay [data-diff-file]").setInputFiles({ name: "earlier.qlrc", mimeType: "application/json", buffer: earlier });
  compare.push(await compared);
  await page.locator('.report-overlay [data-nav="reader-debt"]').click();
  drawer.push(await timed(page, `document.querySelectorAll('.report-overlay .rh-debt-col')[1000].click()`, ".rh-drawer"));
  if (!(await page.getByRole("dialog").count())) throw new Error("the drawer did not open");
  heap ??= { "board shown": before, "reports open": await heapMb(page) };
  await page.close();
}
const row = (list, label) => ({
  median: Math.round(median(list)),
  max: Math.round(Math.max(...list)),
  ...(works[label] ? { "page's own work": Math.round(median(works[label])) } : {}),
});
console.log(`${slots} scenes${values["no-chapters"] ? " in no chapter" : ""}, 60 characters, 400 plants and questions, 300 matrix links (ms to the next painted frame; the page's own work is its main thread's task time for the step), load average ${loadavg().map((n) => n.toFixed(1)).join(", ")}`);
console.table({
  "open on Story Health": row(open, "open on Story Health"),
  ...Object.fromEntries(reports.map((id) => [`switch to ${id}`, row(switches[id], `switch to ${id}`)])),
  "open the drawer": row(drawer),
  [`compare with a ${(earlier.length / 1e6).toFixed(1)} MB file`]: row(compare),
});
console.table({ "JS heap, MB": heap });
await pages.close();
