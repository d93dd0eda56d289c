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
//
// A later session drew less and built each reading once per board change:
// Story Health's crowded points as one shape (4,872 elements in the overlay
// to 417), long lists a block at a time as they near the view (Plot Threads
// 4,984 to 755, Dossier 9,063 to 1,640), twelve columns either side of the
// sideways charts (Reader Experience 2,319 to 1,179), the relationships from
// the cast's rows, the report styles in the page's own sheet, the overlay
// drawn as soon as its chunk is in (a suspended lazy part held it back about
// 200 ms), and the sensory words counted ahead, a slice after each frame,
// once Story Health is drawn. The machine stayed loaded, so the figures are
// side by side with the earlier build, rounds interleaved, 3 runs each,
// medians in ms, earlier → this build:
//   load 11 to 15 (two rounds): open 1,003–1,497 → 573–1,199; Reader
//   Experience 927–1,675 → 758–766; Plot Threads 472–489 → 231–236;
//   Relationships 517–548 → 177–396; Chapters 244–335 → 147–305; Dossier
//   899–994 → 176–209; Story Health 536–543 → 110–208; Reader Experience 2 s
//   after the open 429–599 → 125–151
//   load 13 to 30 (three rounds, the first of this build in a spike): open
//   965, 2,844, 2,834 → 1,791, 2,011, 973; Plot Threads 455, 1,763, 1,105 →
//   609, 368, 351; Relationships 376, 1,268, 1,041 → 666, 659, 666; Dossier
//   578, 1,577, 1,469 → 513, 491, 270; Story Health 216, 795, 520 → 586,
//   384, 261; Reader Experience 2 s after the open 412, 1,735, 879 → 804,
//   612, 320
// and this build alone, 5 runs, load average 7.5 to 8.6 (before Story
// Health's points were one shape): open 516, Reader Experience 463, Plot
// Threads 177, Relationships 117, Chapters 174, Dossier 156, Story Health
// 141, every other report 48 to 214.
// What bounds the misses: Reader Experience pressed at once after the open
// counts the sensory words of the whole book first (1,000,000 words, 170 to
// 270 ms of the page's script at load 8 to 9; the senses track's scale and
// the reading need every scene); pressed 2 s later, once they are counted
// ahead, it is within the goal. The open and the other misses came with a
// load above 6: rAF times in the page at load 14 to 17 put the first frame
// with the overlay 3 ms to 1.6 s after its content was in the page, and
// gaps of 0.4 to 3 s between the frames after it, in the earlier build and
// this one alike: the frames are painted in software (Skia and llvmpipe)
// beside other benchmarks running on the machine.
// All of the above together, 3 runs on an idle machine (load average 1.7 to
// 2.4, medians): open on Story Health 219; Reader Experience pressed at once
// 534, 2 s after the open 87; Character Presence 96, Plot Threads 100, Reader
// Debt 186, Relationships 123, Character Gravity 122, Structure 98, Craft 81,
// Sensory 71, Chapters 131, Locations 100, Chronology 47, Progress 41,
// Writing Record 40, Dossier 124, Draft Comparison 103, Story Health 151.
// A later session counted the sensory words in a worker of its own (sent
// only the rows whose prose changed, and fed each board state the planner
// settles on, so the reports find them counted), and the switches now time
// the chosen report's own content (before, any report's section counted),
// and Reader Experience pressed at once also to the frame with its counts.
// Side by side with the earlier build, one run each, rounds interleaved,
// load 10 to 12, Reader Experience pressed at once: earlier 2,472, 2,311,
// 822 → 1,678, 1,605, 941 (the worker then counted from the open; feeding
// it each board state came after). This build alone, 3 runs each, medians:
//   load 6.1 to 7.8: open 717; Reader Experience at once 520, with its
//   counts 521, 2 s after the open 108; Character Presence 210, Plot Threads
//   151, Reader Debt 209, Relationships 282, Character Gravity 140, Structure
//   122, Craft 137, Sensory 94, Chapters 210, Locations 120, Chronology 95,
//   Progress 60, Writing Record 61, Dossier 204, Draft Comparison 121, Story
//   Health 86
//   load 6.2 to 7.1: open 196; Reader Experience at once 618, with its
//   counts 618, 2 s after the open 92; every other report 44 to 188.
// What bounds the miss: in-page marks (a mutation observer, the rAF times
// and a zero-timer heartbeat) at load 6 to 8 put Reader Experience's content
// in the page 32 to 133 ms after the press, its counts 44 to 191 ms after it
// (373 to 1,360 before the worker was fed ahead), the page's thread idle
// after that, and yet the first frame after the press at 401 to 1,270 ms;
// pressed 2 s after the open, the first frame comes 53 to 115 ms after the
// press. Draft Progress pressed at once takes 326 to 447 ms the same way
// (45 to 104 later): the first press right after the open waits for the
// open's own frame, painted in software (Skia and llvmpipe) beside other
// benchmarks running on the machine, and the counting is no longer part of it.
// With the page's regions following their own state too, on an idle machine,
// medians: 3 runs at load 2.1 to 3.5: open on Story Health 345, Reader
// Experience at once 391 (with its counts 391), 2 s after the open 78;
// Character Presence 113, Plot Threads 86, Reader Debt 219, Relationships
// 127, Character Gravity 107, Structure 110, Craft 96, Sensory 76, Chapters
// 138, Locations 81, Chronology 48, Progress 46, Writing Record 46, Dossier
// 144, Draft Comparison 123, Story Health 78. 5 runs at load 4.3 to 5.4:
// open 287, Reader Experience at once 298, Character Presence 161.
// Then the sense worker kept none of the prose between messages (the page
// keeps the counts, the worker is ended once they are in). Side by side with
// the build before, 2 sessions each of 3 runs, interleaved, load average 2.2
// to 4.5: open on Story Health 184 and 310 (before 415 and 328), Reader
// Experience at once 373 and 344 (427 and 342), 2 s after the open 97 and
// 91 (112 and 104): no slower, and within this machine's noise. One session
// of 3 runs at load 2.1 to 2.8: open 421 (its first of 3 runs 1,060), every
// other report 50 to 242.
// Then the reports' model was kept with its board state, each reading worked
// out once per model, opening the reports stopped redrawing the planner
// page, Chapters & Words and the relationship lists drew a block of lines at
// a time and Reader Debt one element a scene (the Chromium benchmark beside
// this one has the build before and this one interleaved). This build alone,
// 3 runs at a load average of 37.8 to 39.5 (four times the load of the goal's
// measure; no earlier build was run beside it), medians in ms: open on Story
// Health 1,788; Reader Experience at once 1,746 (with its counts 1,746), 2 s
// after the open 470; Character Presence 856, Plot Threads 585, Reader Debt
// 1,061, Relationships 627, Character Gravity 724, Structure 616, Craft 398,
// Sensory 252, Chapters 523, Locations 714, Chronology 171, Progress 292,
// Writing Record 232, Dossier 1,006, Draft Comparison 701, Story Health 564.
// At that load even the reports that draw a few dozen elements (Chronology,
// Progress, the Writing Record) take 171 to 292 ms to their frame, which is
// painted in software beside the machine's other work: these figures say
// what that load does, not what the reports cost; the Chromium figures,
// whose page's own work matches their frames, are the comparison.
// Later, 3 runs at a load average of 2.7 to 3.1, medians (max): open on
// Story Health 410 (832); Reader Experience at once 193 (657), 2 s after
// the open 68; Chapters 60; every other report 75 to 195. Where the open's
// time goes, timed in the page (a zero-timer heartbeat, the rAF times, a
// mutation observer, the web process's main-thread CPU) over 3 to 5
// openings a session at a load average of 2 to 15: the overlay's content is
// in the page 13 to 63 ms after the event and laid out before the frame's
// rAF; then the main thread is held 190 to 900 ms (its CPU 140 to 320 ms in
// all, most of it the engine's own code, no collection of JavaScriptCore's
// heap meanwhile, no long timer, parse or bridge call). Opened again on the
// same board the whole open is 85 to 180 ms. The first opening's extra is
// the planner page under the overlay, not the reports: with the planner
// hidden beforehand the first open takes 117 to 175 ms, with the overlay's
// content hidden instead still 304 to 602, and opened first on Draft
// Progress (60 elements) 329 to 401. Hiding the planner as the overlay opens
// only moves the cost: open 157 to 275, the close after it 397 to 753 (220
// to 251 otherwise).
// Checked again, one run at a load average of 102 to 103, in ms: open on
// Story Health 568; Reader Experience at once 1,045, 2 s after the open 105;
// Character Presence 1,293, Plot Threads 411, Reader Debt 872, Relationships
// 198, Dossier 177, Chapters 99, every other report 92 to 477 (at that load
// the reports of a few dozen elements take 92 to 132). The first opening's
// extra is not a web font that the reports use first: every face of the
// page's fonts is loaded before the overlay opens, and loading them all
// beforehand changed nothing (opens of 373 and 507 ms without, 605 and 406
// with, load 14 to 16).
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

// Runs `act` and answers the ms from before it to the frame painted once
// `shown` is in the page, and to the one painted once `later` is, if given.
const timedScript = (act, shown = ".report-overlay .rh-section", later = null) => `
  return new Promise((ok) => {
    const t0 = performance.now();
    let first = null;
    ${act};
    const painted = () => requestAnimationFrame(() => setTimeout(() => {
      if (first === null && document.querySelector(${JSON.stringify(shown)})) first = performance.now() - t0;
      if (first !== null && ${later === null ? "true" : `document.querySelector(${JSON.stringify(later ?? "")})`}) ok(${later === null ? "first" : "[first, performance.now() - t0]"});
      else painted();
    }));
    painted();
  });`;
const press = (id) => `document.querySelector('.report-overlay [data-nav="${id}"]').click()`;
// The chosen report's own content, not the one it replaces.
const reportShown = (id) => `.report-overlay[data-report="${id}"] .rh-section`;
const sensesShown = '.report-overlay[data-report="experience"] [data-track="Sensory texture"]:not([aria-busy])';

const session = await startSeededPlanner(seed);
const { driver, run } = session;
const open = [];
const switches = Object.fromEntries(reports.map((id) => [id, []]));
const experienceLater = [];
const experienceCounted = [];
const loads = [];
try {
  for (let i = 0; i < runs; i++) {
    await driver.navigate().refresh();
    await run(firstBoardFrameScript);
    await new Promise((r) => setTimeout(r, 1000));
    open.push(await run(timedScript(`window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" }))`)));
    for (const id of reports) {
      if (id === "experience") {
        const [painted, counted] = await run(timedScript(press(id), reportShown(id), sensesShown));
        switches[id].push(painted);
        experienceCounted.push(counted);
      } else switches[id].push(await run(timedScript(press(id), reportShown(id))));
    }
    // Reader Experience pressed after the writer has looked at Story Health
    // for two seconds, the time the overlay has to count the sensory words ahead.
    await driver.navigate().refresh();
    await run(firstBoardFrameScript);
    await new Promise((r) => setTimeout(r, 1000));
    await run(timedScript(`window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" }))`));
    await new Promise((r) => setTimeout(r, 2000));
    experienceLater.push(await run(timedScript(press("experience"), sensesShown)));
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
  "experience at once, its sensory words painted": row(experienceCounted),
  "switch to experience 2 s after the open": row(experienceLater),
});
