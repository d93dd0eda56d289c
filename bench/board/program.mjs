// The planner with a long project in the desktop program, driven through
// WebKitWebDriver against the stand-in service: the project is put into the
// page's working copy while the start screen shows, and the view reloaded.
// Measures open to the first painted frame with a scene card, the web
// process's memory, board operations from the input to the next painted
// frame, the frames over 32 ms while the board scrolls, and how long a write
// through the bridge holds up the shell's event loop. Needs the program
// and the service built (QUILLARC_PROGRAM, QUILLARC_SERVICE_BIN pick them):
//   scripts/with-display dbus-run-session -- node bench/board/program.mjs [--slots 2000] [--tracks 20] [--words 1000000] [--runs 5]
//
// Recorded with the defaults and 3 runs under Xvfb on the shared 8-core
// machine, load average 1 to 6. When every card was drawn and each edit
// wrote whole files: open 11–13 s, 1.9–2.0 GB; add, delete and undo 12–17 s.
// Now (windowed board, journal of changes, history written as steps), two
// sessions of 3 runs:
//   open 1.1–1.8 s; web process 533–719 MiB (it grows with each reload)
//   add 93–109, delete 75–105, undo 97–99, title 46–48 ms (medians; the
//   first add 524–963)
//   5 s sideways: 39–41 frames, all over 32 ms, longest 424–506 ms; down: 37
//   bridge: 396 kB answered in 17–19 ms, 7.9 MB in 186–222 ms (a command
//   behind it 173–199 ms)
// The scrolling frames go to painting the board without a GPU: with the lanes
// hidden the same scroll draws 151 frames.
// Then the first input waited for the painting of the view the scroll had just
// jumped to (that was the slow first add; the script now waits for a quiet
// page), the story wave followed an edit in the render after it, and cards
// without arc links stopped costing a lookup each. Load average 1 to 3:
//   open 1.05–2.2 s (first of 5 the slowest); web process 577–636 MiB
//   add 105, delete 88, undo 76, title 33 ms (medians; the slowest add 149)
//   5 s sideways: 47 frames, all over 32 ms; down: 48
//   bridge: 396 kB answered in 14 ms, 7.9 MB in 147 ms
// What bounds these figures here, measured the same way:
//   - Painting. Xvfb has no GPU, so the web view paints through Mesa's
//     software GL: with every element of the page hidden, a 40 px scroll
//     frame still takes 33–36 ms, so no frame here can be under 32 ms; with
//     hardware acceleration off it takes 178 ms. While the board scrolls,
//     perf puts the web process's time in its Skia GPU painting threads and
//     in llvmpipe; its main thread has about 7% of it.
//   - The edit's own task: 50–90 ms from the click until the page is laid
//     out, of which the store's work (the change, the journal, the history)
//     is 10–20 ms and forced layout 5–8 ms; the rest is the page's rendering.
//   - Memory: the start screen alone holds 303–305 MiB in this web view.
//     Painting on the CPU (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1) gives 387–428
//     MiB with the board open, but slower edits (153/156/182 ms).
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { appVersion, invokeInPage, processesOf, startProgram, waitInPage } from "../../tests/e2e/harness.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { bridgeWriteScript, elementCountScript, median, operationScript, quietScript, pssMiB, scrollBoardScript, scrollScript } from "./measure.mjs";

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
const seed = longBoardSeed({ slots, tracks, words: Number(values.words) });

const root = resolve(fileURLToPath(import.meta.url), "../../..");
const servicePath = process.env.QUILLARC_SERVICE_BIN ?? join(root, "build/quillarc-service");
// The interface calls the service at the address it was built with.
const serviceUrl = "http://127.0.0.1:8787";

async function startService(dataDir) {
  const service = spawn(servicePath, ["--port", "8787", "--data-dir", dataDir], { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  await new Promise((ok, fail) => {
    const listen = (chunk) => ((output += chunk), output.includes("listening on") && ok());
    service.stdout.on("data", listen);
    service.stderr.on("data", listen);
    service.once("exit", (code) => fail(new Error(`the service ended (${code}): ${output}`)));
  });
  return service;
}

async function call(path, body) {
  const response = await fetch(serviceUrl + path, {
    method: body ? "POST" : "GET",
    headers: body ? { "Content-Type": "application/json" } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
  return response.json();
}

async function signIn(dataDir) {
  const account = { name: "Ada", email: "ada@example.com", password: "correct horse battery" };
  await call("/api/auth/register", account);
  const outbox = spawnSync(servicePath, ["--outbox", "--data-dir", dataDir], { encoding: "utf8" }).stdout;
  const token = /verify-email\?token=([A-Za-z0-9_-]+)/.exec(outbox)?.[1];
  await call(`/api/auth/verify-email?token=${token}`);
  return (await call("/api/auth/login", { email: account.email, password: account.password })).token;
}

const webProcesses = (home) =>
  processesOf(home).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("WebKitWebProcess");
    } catch {
      return false;
    }
  });

// Waits for the first card from before the page renders it; a board painted already answers the time it was found.
const firstBoardFrameScript = `
  const found = () => document.querySelector("[data-lane] [data-slot]");
  const painted = (late) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok({ ms: performance.now(), late }))));
  if (found()) return painted(true);
  return new Promise((ok) => {
    const seen = new MutationObserver(() => {
      if (!found()) return;
      seen.disconnect();
      ok(painted(false));
    });
    seen.observe(document.documentElement, { childList: true, subtree: true });
  });`;

const serviceDir = mkdtempSync(join(tmpdir(), "quillarc-bench-service-"));
const service = await startService(serviceDir);
const app = await startProgram();
const { driver } = app;
const run = (script, ...args) => driver.executeScript(script, ...args);
try {
  await driver.manage().setTimeouts({ script: 600_000 });
  const token = await signIn(serviceDir);
  await waitInPage(driver, "return location.pathname === '/login'", 30_000);
  // This version's release notes count as seen: their notice blurs the whole window behind it.
  await run("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
  await driver.get("quillarc://localhost/planner");
  await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 30_000);

  // The working copy, written while no project is open.
  await run(
    `for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v);
     for (const [k, v] of Object.entries(arguments[1])) sessionStorage.setItem(k, v);`,
    seed.local,
    seed.session,
  );
  for (const [name, contents] of Object.entries(seed.files)) {
    const written = await invokeInPage(driver, "plugin:fs|write_text_file", { path: join(app.dataDir, name), contents });
    if (!written.ok) throw new Error(`seeding ${name}: ${written.error}`);
  }

  const opens = [];
  for (let i = 0; i < runs; i++) {
    await driver.navigate().refresh();
    const frame = await run(firstBoardFrameScript);
    await new Promise((r) => setTimeout(r, 1000));
    opens.push({ openMs: Math.round(frame.ms), paintedBeforeCheck: frame.late, webProcessMiB: await pssMiB(webProcesses(app.home)), elements: await run(elementCountScript) });
  }
  console.log("open (ms from navigation start to the first painted frame with a card; memory after 1 s)");
  console.table(opens);

  const perTrack = Math.ceil(slots / tracks);
  const operations = { add: [], delete: [], undo: [], title: [] };
  for (let i = 0; i < runs; i++) {
    await run(scrollBoardScript(perTrack * 208 - 900));
    // The view the scroll jumped to is painted before the first input, which would wait for it.
    await run(quietScript);
    for (const name of Object.keys(operations)) {
      operations[name].push(await run(operationScript(name)));
      await new Promise((r) => setTimeout(r, 700));
    }
  }
  console.log("operations (ms from the input to the next painted frame)");
  console.table(Object.fromEntries(Object.entries(operations).map(([name, times]) => [name, { median: Math.round(median(times)), max: Math.round(Math.max(...times)) }])));

  await run(scrollBoardScript(0, 0));
  await run(quietScript);
  const scrolls = { lanes: await run(scrollScript("x", 5000, 40)), page: await run(scrollScript("y", 5000, 30)) };
  console.log("5 s of scrolling (lanes: 40 px a frame sideways; page: 30 px a frame down)");
  console.table(scrolls);

  const writes = {};
  for (const [label, size] of [["396 kB", 396_000], ["7.9 MB", 7_900_000]]) {
    const times = [];
    for (let i = 0; i < runs; i++) times.push(await run(bridgeWriteScript(join(app.dataDir, "bench-write.txt"), size)));
    writes[label] = {
      writeMs: median(times.map((t) => t.writeMs)),
      otherCommandMs: median(times.map((t) => t.otherCommandMs)),
    };
  }
  console.log("one write through the bridge (ms until its answer, and until the answer of a command sent right behind it)");
  console.table(writes);
} finally {
  await app.stop();
  const ended = new Promise((r) => service.once("exit", r));
  service.kill("SIGTERM");
  await ended;
  rmSync(serviceDir, { recursive: true, force: true });
}
