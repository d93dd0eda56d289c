// The Story Reports in the desktop program on the long project of the board
// benchmark (2,000 scenes, 1,000,000 words) with the reports' cast, plants,
// questions and matrix links: from the Reports menu's event to the painted
// overlay on Story Health (the page reloaded before each run, so each open
// loads the reports as a first open does), and from a press on each report
// to its painted view. Needs the program and the service built:
//   scripts/with-display dbus-run-session -- node bench/reports/program.mjs [--slots 2000] [--words 1000000] [--runs 5]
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
    loads.push(load());
  }
} finally {
  await session.stop();
}
const row = (list) => ({ median: Math.round(median(list)), max: Math.round(Math.max(...list)) });
console.log(`${values.slots} scenes, ${values.words} words (ms to the next painted frame; goal ≤ 300 ms each), load average ${loads.join(", ")}`);
console.table({ "open on Story Health": row(open), ...Object.fromEntries(reports.map((id) => [`switch to ${id}`, row(switches[id])])) });
