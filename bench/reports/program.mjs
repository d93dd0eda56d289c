// The Story Reports in the desktop program on the long project of the board
// benchmark (2,000 scenes, 1,000,000 words) with the reports' cast, plants,
// questions and matrix links: from the Reports menu's event to the painted
// overlay on Story Health (the page reloaded before each run, so each open
// loads the reports as a first open does), and from a press on each report
// to its painted view. Needs the program and the service built:
//   scripts/with-display dbus-run-session -- node bench/reports/program.mjs [--slots 2000] [--words 1000000] [--runs 5]
//
// Recorded with the defaults and 3 runs under Xvfb on the shared 8-core
// machine, two sessions (load average 4.6 to 5.1, and 6.3 to 6.9), medians
// in ms (goal ≤ 300 each; the open took 13.3–14.6 s before the reports'
// model was worked out only as far as a report reads it):
//   open on Story Health 811 and 1,389
//   Reader Experience 403 and 585, Character Presence 171 and 317, Plot
//   Threads 427 and 671, Reader Debt 250 and 372, Relationships 404 and 586,
//   Character Gravity 156 and 219, Structure 141 and 144, Craft 142 and 163,
//   Sensory 71 and 189, Chapters 237 and 304, Locations 116 and 235,
//   Chronology 61 and 86, Progress 42 and 82, Writing Record 69 and 62,
//   Dossier 761 and 1,043, Draft Comparison 175 and 244, Story Health 177
//   and 300
// perf over the open and the switch to the Dossier: the web process's main
// thread is busy for about 1.5 s of the 2.1 s, its time split between the
// page's script and style and layout; painting (Skia's workers, the
// compositor, llvmpipe) runs beside it on the other threads.
import { parseArgs } from "node:util";
import { median } from "../board/measure.mjs";
import { firstBoardFrameScript, startSeededPlanner } from "../board/session.mjs";
import { load } from "../shell/processes.mjs";
import { reports, reportsSeed } from "./project.mjs";

const { values } = parseArgs({
  options: { slots: { type: "string", default: "2000" }, words: { type: "string", default: "1000000" }, runs: { type: "string", default: "5" } },
});
const runs = Number(values.runs);
const seed = reportsSeed({ slots: Number(values.slots), words: Number(values.words) });

// Runs `act` and answers the ms from before it to the frame painted once `shown` is in the page.
const timedScript = (act, shown = ".report-overlay .rh-section") => `
  return new Promise((ok) => {
    const t0 = performance.now();
    ${act};
    const painted = () => requestAnimationFrame(() => setTimeout(() => (document.querySelector(${JSON.stringify(shown)}) ? ok(performance.now() - t0) : painted())));
    painted();
  });`;

const session = await startSeededPlanner(seed);
const { driver, run } = session;
const open = [];
const switches = Object.fromEntries(reports.map((id) => [id, []]));
const experienceLater = [];
const loads = [];
try {
  for (let i = 0; i < runs; i++) {
    await driver.navigate().refresh();
    await run(firstBoardFrameScript);
    await new Promise((r) => setTimeout(r, 1000));
    open.push(await run(timedScript(`window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" }))`)));
    for (const id of reports) {
      switches[id].push(await run(timedScript(`document.querySelector('.report-overlay [data-nav="${id}"]').click()`)));
    }
    // Reader Experience pressed after the writer has looked at Story Health
    // for two seconds, the time the overlay has to count the sensory words ahead.
    await driver.navigate().refresh();
    await run(firstBoardFrameScript);
    await new Promise((r) => setTimeout(r, 1000));
    await run(timedScript(`window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" }))`));
    await new Promise((r) => setTimeout(r, 2000));
    experienceLater.push(await run(timedScript(`document.querySelector('.report-overlay [data-nav="experience"]').click()`)));
    loads.push(load());
  }
} finally {
  await session.stop();
}
const row = (list) => ({ median: Math.round(median(list)), max: Math.round(Math.max(...list)) });
console.log(`${values.slots} scenes, ${values.words} words (ms to the next painted frame; goal ≤ 300 ms each), load average ${loads.join(", ")}`);
console.table({
  "open on Story Health": row(open),
  ...Object.fromEntries(reports.map((id) => [`switch to ${id}`, row(switches[id])])),
  "switch to experience 2 s after the open": row(experienceLater),
});
