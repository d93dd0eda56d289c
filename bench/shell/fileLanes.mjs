// How long file commands wait behind a large write in the real shell: a
// 7.9 MB project save sent as the bridge sends a long text (request bodies),
// and right behind it, once its last part is handed over, a journal append
// (4 kB, marked as the journal marks its segments), a small working-file
// write (4 kB) and a stat of another file; then journal appends sent every
// 20 ms while the save is under way, as a writer's pauses are. Each wait is
// counted from the command's own send to its answer (medians over the runs;
// the longest of those sent meanwhile). The same commands with no save
// before them give the floor. With `--before PATH` the same rounds run on a
// second build, interleaved, for a comparison.
// Needs a built program and an X display:
//   scripts/with-display dbus-run-session -- node bench/shell/fileLanes.mjs [--runs 10] [--before PATH]
//
// Figures, 8 processors shared with other work (medians; ms), 8 runs
// interleaved with the build before the lanes (one file thread):
//                                append  write  stat  appends meanwhile
//                                                     median  longest
//   load average 25–27, the commands sent once the save's last part is:
//     lanes, behind the save        23     25    39      20     148
//     lanes, no save                15     20    20
//     one thread, behind the save   19     61    58      24     285
//     one thread, no save           17     21    21
//   load average 35–37, an earlier form that sent them behind its first part:
//     lanes, behind the save        97     90    97      28     245
//     one thread, behind the save   47     65    65      69    1085
//   The appends sent while the save is under way are the ones that meet its
//   write and flush: on the one file thread they waited for it (up to a
//   second at load 35); in their lane their longest wait is the machine's
//   own slowness at this load, where a command with nothing before it takes
//   15–50 ms. The goal (a command behind a large write within 10 ms) is not
//   one this load can show: the floor itself is above it.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { programPath, startProgram } from "../../tests/e2e/harness.mjs";
import { interfaceModule } from "../../tests/e2e/interfaceModule.mjs";
import { invokeModuleScript } from "../board/measure.mjs";
import { load, median } from "./processes.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "10" }, before: { type: "string" } } });
const runs = Number(values.runs);

/** One round: the save (or none), the three commands behind it, the appends meanwhile. */
function roundScript(projectPath, dataDir, round, withSave) {
  return `
  const { invoke, invokeWithText } = window.__quillarcInvoke;
  const small = "[" + "{\\"b\\":\\"board-long\\",\\"i\\":7,\\"c\\":\\"title\\",\\"x\\":\\"Harbour lights\\"},".repeat(64) + "{}]";
  const book = Array.from({ length: Math.ceil(7_900_000 / 18) }, () => "Harbour lights, é ").join("").slice(0, 7_900_000);
  book.charCodeAt(0);
  const timed = (command, args) => { const sent = performance.now(); return invoke(command, args).then(() => performance.now() - sent); };
  let n = 0;
  const append = () => timed("plugin:fs|write_text_file", { path: ${JSON.stringify(dataDir)} + "/pv-planners-journal-v1-bench-${round}-" + n++ + ".json", contents: small, journal: true });
  let saving = ${withSave};
  // The save's last part sent: the shell runs the write once it has read that part.
  const fetchHere = window.fetch;
  let lastPartSent;
  const lastPart = new Promise((sent) => (lastPartSent = sent));
  window.fetch = (url, init) => {
    const query = new URL(url, location.href).searchParams;
    if (query.get("parts") !== null && Number(query.get("part")) === Number(query.get("parts")) - 1) lastPartSent();
    return fetchHere(url, init);
  };
  const saved = ${withSave} ? invokeWithText("plugin:fs|write_text_file", { path: ${JSON.stringify(projectPath)} }, "contents", book).then(() => { saving = false; }) : Promise.resolve();
  const behind = (${withSave} ? lastPart : Promise.resolve()).then(() => {
    window.fetch = fetchHere;
    return Promise.all([
      append(),
      timed("plugin:fs|write_text_file", { path: ${JSON.stringify(dataDir)} + "/pv-track-order-v1-bench.json", contents: small }),
      timed("plugin:fs|stat", { path: ${JSON.stringify(dataDir)} }),
    ]);
  });
  const meanwhile = [];
  const during = new Promise((done) => {
    const next = () => {
      if (!saving) return done();
      meanwhile.push(append());
      setTimeout(next, 20);
    };
    setTimeout(next, 20);
  }).then(() => Promise.all(meanwhile));
  return Promise.all([behind, during, saved]).then(([[journal, working, stat], waits]) => ({ journal, working, stat, waits }));`;
}

async function session(binary) {
  const home = mkdtempSync(join(tmpdir(), "quillarc-bench-lanes-"));
  const app = await startProgram({ home, binary });
  await app.driver.manage().setTimeouts({ script: 600_000 });
  await app.driver.executeScript(invokeModuleScript(await interfaceModule("platform/native/invoke.ts", "quillarcInvoke")));
  await app.driver.executeAsyncScript(
    "const done = arguments[arguments.length - 1]; window.__quillarcInvoke.invoke('plugin:fs|mkdir', { path: arguments[0], recursive: true }).then(done, done);",
    app.dataDir,
  );
  return {
    round: (i, withSave) => app.driver.executeScript(roundScript(join(app.dataDir, "bench-project.qlrc"), app.dataDir, i, withSave)),
    async stop() {
      await app.stop();
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
}

const builds = { this: programPath, ...(values.before ? { before: values.before } : {}) };
const sessions = {};
for (const [name, binary] of Object.entries(builds)) sessions[name] = await session(binary);
const rows = {};
try {
  const results = Object.fromEntries(Object.keys(builds).flatMap((name) => [[`${name}, behind the save`, []], [`${name}, no save`, []]]));
  const loads = [];
  for (let i = 0; i < runs; i++) {
    for (const name of Object.keys(builds)) {
      loads.push(load());
      results[`${name}, behind the save`].push(await sessions[name].round(i, true));
      results[`${name}, no save`].push(await sessions[name].round(i + 1000, false));
    }
  }
  for (const [label, list] of Object.entries(results)) {
    const waits = list.flatMap((r) => r.waits);
    rows[label] = {
      journalAppendMs: Math.round(median(list.map((r) => r.journal))),
      smallWriteMs: Math.round(median(list.map((r) => r.working))),
      statMs: Math.round(median(list.map((r) => r.stat))),
      appendsMeanwhile: waits.length,
      medianAppendMeanwhileMs: waits.length ? Math.round(median(waits)) : "-",
      longestAppendMeanwhileMs: waits.length ? Math.round(Math.max(...waits)) : "-",
    };
  }
  console.log(`file commands behind a 7.9 MB save (ms from each command's send to its answer, medians of ${runs} runs), load average ${Math.min(...loads)}–${Math.max(...loads)}; goal ≤ 10 ms behind it`);
  console.table(rows);
} finally {
  for (const s of Object.values(sessions)) await s.stop();
}
