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
// Then, 10 runs each, this build alone (the commands sent once the save's
// last part is):
//                                append  write  stat  appends meanwhile
//                                                     median  longest
//   load average 20–24, the stat of the data folder, which holds the project
//   saved and so waits for it by the lanes' order:
//     behind the save                9     10    18       9      29
//     no save                        9     13    13
//   the stat of a file of its own, load average 34:
//     behind the save               10     11    11       7      85
//     no save                        8      7     6
//   load average 73:
//     behind the save               10     11    11       8    1892
//     no save                        5      7     7
//   (the stat waits for the small write sent just before it in the same lane.)
//   What is left behind the save is the file system's, not the program's: a
//   small file written as the shell writes one (write, flush, rename, flush
//   of the folder) by a plain script on this disk (ext4) takes 8.1–8.5 ms
//   alone and 9.8–13.1 ms while a 7.9 MB file is being flushed beside it
//   (medians of 20), the flushes sharing the file system's journal; the
//   longest waits meanwhile follow the machine's load. A command that is no
//   file's, sent right behind a 7.9 MB write (bench/board/program.mjs, the
//   body route, 3 runs, load average 75): answered 1 ms after its send, 3
//   from the write's start; those sent every 4 ms meanwhile 1 ms (median and
//   longest); the same write within the message holds it 39 ms.
//   The bare engine answers no commands, so no ratio to it applies here: the
//   floor is the same commands with no save before them.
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
// The file the stat behind the save asks about: one of its own, written once,
// since the data folder itself holds the project saved and so waits for it.
const statFile = "pv-bench-stat.json";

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
      timed("plugin:fs|stat", { path: ${JSON.stringify(join(dataDir, statFile))} }),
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
    `const done = arguments[arguments.length - 1];
    const { invoke } = window.__quillarcInvoke;
    invoke("plugin:fs|mkdir", { path: arguments[0], recursive: true })
      .then(() => invoke("plugin:fs|write_text_file", { path: arguments[1], contents: "{}" }))
      .then(done, done);`,
    app.dataDir,
    join(app.dataDir, statFile),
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
