// Cold start of the desktop program to its first painted page, and the
// resident memory of the program and its web processes once the page is up.
// Needs a built program and an X display:
//   scripts/with-display node bench/shell/startup.mjs [runs]
import { readFileSync } from "node:fs";
import { processesOf, startProgram } from "../../tests/e2e/harness.mjs";

const runs = Number(process.argv[2] ?? 5);

// Counts only the processes started for this run: they carry its home folder.
function memoryOfProgramKiB(home) {
  let total = 0;
  for (const pid of processesOf(home)) {
    try {
      // Proportional set size: shared pages are split between the processes.
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      total += Number(/Pss:\s+(\d+)/.exec(rollup)?.[1] ?? 0);
    } catch {
      // the process ended meanwhile
    }
  }
  return total;
}

const results = [];
for (let i = 0; i < runs; i++) {
  const started = performance.now();
  const app = await startProgram();
  // First paint as the page itself measured it, from its navigation start.
  let paint;
  for (;;) {
    paint = await app.driver.executeScript(
      "const p = performance.getEntriesByType('paint').find(e => e.name === 'first-contentful-paint'); " +
        "return p && document.querySelector('#root').childElementCount > 0 ? p.startTime : null");
    if (paint !== null) break;
    await new Promise((r) => setTimeout(r, 20));
  }
  const wall = performance.now() - started;
  await new Promise((r) => setTimeout(r, 500));
  results.push({ wallMs: Math.round(wall), firstPaintMs: Math.round(paint), pssMiB: Math.round(memoryOfProgramKiB(app.home) / 1024) });
  await app.stop();
}
console.table(results);
const median = (k) => results.map((r) => r[k]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`median: launch to painted page ${median("wallMs")} ms (includes the driver's session start), ` +
  `first contentful paint ${median("firstPaintMs")} ms after navigation start, memory ${median("pssMiB")} MiB`);
