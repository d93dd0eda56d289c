// Start-up of the desktop program against the bare engine (a GTK 4 window
// with one WebKitGTK 6.0 web view showing one small page, built beside this
// benchmark as build/bench_bare_engine), in interleaved rounds:
//   - from the process's start to its first painted text (for the program,
//     the splash: the page's first contentful paint), and the ratio to the
//     bare engine's of the same round, started on its own and, as the
//     program is, under WebKitWebDriver;
//   - the memory of all their processes (resident and proportional) once
//     they have settled (no process busy for 2 s), each started on its own
//     without the driver, and its ratio;
//   - signed in, a new document of the planner (the run started afresh, as
//     the first start of the program shows it): from its navigation start
//     until the start screen is there, until the splash is no longer seen
//     and until "New Project" takes a click; and when the splash's fade ends
//     counted from its own first paint. The launch part of a signed-in start
//     is the process start to the first document's navigation start of the
//     start rounds, so the start screen from launch is that plus the above.
// The program runs under WebKitWebDriver, which starts it; the times count
// from the program's own process start. Needs the program, the service and
// the bare engine built and an X display:
//   scripts/with-display dbus-run-session -- node bench/shell/startup.mjs [--runs 5]
//
// Recorded with 5 rounds under Xvfb on the shared 8-core machine, two
// sessions, load average 3 to 6 (medians), while the splash was drawn by
// the interface's script and the shell read the spelling dictionaries
// before the engine could start the first page:
//   first text (the splash) 2,919 and 3,302 ms = 1.28 and 1.29 × the bare
//   engine's 2,242 and 2,625 ms (goal ≤ 1.2 ×); 1.32 × the bare engine
//   under the driver (2,508 ms), so the driver is not what the program pays
//   memory once settled 780–787 MiB resident = 1.35 × the bare engine's
//   581 MiB (goal ≤ 1.15 ×); proportional 486–575 against 302–376 MiB
//   signed in, "New Project" takes a click 2,070–2,240 ms after the
//   document's start, 4,601 and 4,993 ms from launch (goal ≤ 1.2 × the bare
//   engine + 2,400 ms: 5,090 and 5,550 ms)
//   the splash no longer seen 2,460–2,680 ms after the document's start,
//   its fade ending 2,392–2,397 ms after its own first paint
// What bounds the first two here, measured the same way:
//   - Start: the engine itself takes 2.2–2.6 s to its first page (the web
//     process, its GL set-up in software). The program starts its first
//     document 300–450 ms later than the bare engine does under the driver
//     (the shell's set-up) and paints the splash 400–500 ms after that: its
//     first script (410 kB) and style sheet load and run before React draws
//     it, where the bare page is one inline document.
//   - Memory: the web process holds 407 MiB against the bare engine's 243.
//     Painting in software keeps the GPU painting's textures in that memory:
//     with WEBKIT_SKIA_ENABLE_CPU_RENDERING=1 the program's web process holds
//     310 MiB (the bare engine's 222), the whole program 680 MiB against 554
//     (1.23 ×). The rest is the page (the first start shows the what's-new
//     notice over a blurred window) and the shell process, 300 MiB against
//     the bare program's 267.
//
// Recorded since the splash is part of the window's document (painted before
// the first script has loaded and run) and the spelling dictionaries are read
// once the first page has loaded, with 5 rounds, two sessions, load average
// 10 to 14 (the machine was never below 6 that hour; medians):
//   first text 3,631 and 3,557 ms = 0.91 and 1.13 × the bare engine's 3,994
//   and 3,891 ms (goal ≤ 1.2 ×); 1.05 and 1.07 × the bare engine under the
//   driver. Beside them, the earlier program at load 11 to 14: 1.2 × (1.21 ×
//   under the driver). A round's ratio swings from 0.7 to 1.9 at that load;
//   what no longer swings is the program's own part: its first document
//   starts as late as the bare engine's does (the same 2.5–4.8 s, the web
//   process and its GL set-up in software), and the splash is painted
//   100–430 ms after it (medians 191 and 132 ms; the bare page 60–160 ms),
//   where the earlier program took 500–1,930 ms (median 664 ms).
//   memory once settled 778–783 MiB resident = 1.34 × the bare engine's
//   581 MiB (goal ≤ 1.15 ×); proportional 441–459 against 259–278 MiB
//   signed in, "New Project" takes a click 2,020–2,274 ms after the
//   document's start (after the splash's 2,000 ms still period), 5,506 and
//   5,518 ms from launch (goal ≤ 1.2 × the bare engine + 2,400 ms: 7,193 and
//   7,069 ms); the splash seen 2,398–2,488 ms from its first paint, but
//   3,215–3,231 ms in the first round of a run, where the page thread,
//   compiling the planner for the first time, holds the fade's last frames.
// What bounds the memory, each part measured by starting the program and
//   the bare engine on their own (resident MiB once settled, load 8 to 14):
//   - Painting on the GPU in software (Mesa llvmpipe, no GPU): the
//     program's web process holds 404 MiB (229 anonymous) against the bare
//     engine's 243 (84). Without compositing (WEBKIT_DISABLE_COMPOSITING_MODE=1)
//     they hold 212 (64) against 160 (28), the whole program 590 against
//     490 MiB (1.20 ×); painting on the CPU (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1)
//     687 against 559 (1.23 ×). So 165 MiB of the web process against the
//     bare engine's 56 are the GPU painting's textures in the process's own
//     memory: the sign-in page's layers (its 1920 × 1080 picture, the
//     blurred picture behind its side panel, the header's backdrop blur)
//     and the what's-new notice's blurred backdrop (17 MiB of it: 760 MiB
//     without the notice). A GPU keeps these in its own memory.
//   - The page's own heap (the interface's scripts, the sign-in page and its
//     picture decoded): 36 MiB above the bare page, measured without
//     compositing.
//   - The shell process: 299 MiB against 267; 17 MiB of it are the two
//     spelling dictionaries the web view's own checking needs (282 without
//     them), the rest the menus and windows the bare program does not make.
//   Nothing else runs at start: one web process, one network process, no
//   dashboard; a smaller cache model (document viewer) changed nothing.
// All of the above together, 5 rounds on an idle machine (load average 2 to
// 3, medians): first text 2,620 ms = 1.08 × the bare engine's 2,293 (1.12 ×
// under the driver; goal ≤ 1.2 ×); memory 782 MiB resident = 1.35 × (goal ≤
// 1.15 ×, bounded as above); signed in, "New Project" takes a click 4,556 ms
// from launch (goal ≤ 5,152); the splash seen for 2,401 ms.
// With the page's regions following their own state and the reports'
// sensory counting in a worker, 5 rounds, load average 1.7 to 3.6: first
// text 2,493 ms = 1.07 × the bare engine's 2,268 (1.08 × under the driver);
// memory 778 MiB resident = 1.34 ×; "New Project" takes a click 4,399 ms
// from launch (goal ≤ 5,122); the splash seen for 2,401 ms.
// With the reopened project read from the page's first render and the
// sense worker ended between counts, 5 rounds, load average 1.4 to 3.2:
// first text 2,491 ms = 1.05 × the bare engine's 2,477 (1.08 × under the
// driver); memory 780 MiB resident = 1.34 ×; "New Project" takes a click
// 4,433 ms from launch (goal ≤ 5,372); the splash seen for 2,406 ms.
// Checked again, 3 rounds at a load average of 97 to 106: memory 803 MiB
// resident = 1.38 × the bare engine's 583 (goal ≤ 1.15 ×; proportional
// 466–500 against 265–279); first text 0.94 × the bare engine's (goal ≤
// 1.2 ×); "New Project" takes a click 3,338 ms from launch. The start shows
// the sign-in page, whose script is the first chunk alone (420 kB: React, the
// router, the desktop bridge, the stored boards' code); the planner, the
// reports, the templates and the other pages are chunks loaded when first
// shown, so what the program holds above the bare engine stays the engine's
// software painting and the shell, as measured above.
// Then the web views' own spell checking (the shell's two dictionaries) was
// switched on when a page first has the caret in editable text, instead of
// once the first page had loaded. This benchmark, 2 rounds each at a load
// average of 81 to 88 (another helper's suite running under load): before,
// memory 791 and 800 MiB resident = 1.36 and 1.37 × the bare engine's 582
// (proportional 454 and 466); after, 780 and 793 MiB = 1.34 and 1.36 ×
// (proportional 434 and 453); goal ≤ 1.15 ×. The shell process alone, the
// two builds started on their own in turn, 3 rounds each, load 72 to 76:
// before 300 MiB resident (168–171 proportional), the dictionaries' library
// mapped; after 283–286 (151–155), not mapped; the whole program 794–796
// before, 778–785 after = 1.34–1.35 × the bare engine. What remains above
// the bare engine is the software painting and the shell's menus and
// windows, as measured above.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { appVersion, processesOf, programPath, startProgram, waitInPage } from "../../tests/e2e/harness.mjs";
import { signIn, startService, stopService } from "../../tests/e2e/service.mjs";
import { cpuMs, load, median, memoryMiB, named, startedAtMs } from "./processes.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "5" } } });
const runs = Number(values.runs);
const root = resolve(fileURLToPath(import.meta.url), "../../..");
const barePath = process.env.QUILLARC_BARE_ENGINE ?? join(root, "build/bench_bare_engine");

function homeEnv(home) {
  return {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
    GTK_A11Y: "none",
    MESA_SHADER_CACHE_DISABLE: "true",
  };
}

/** Waits (at most 30 s) until none of the home's processes used more than 20 ms of CPU in 2 s. */
async function settled(home) {
  const total = () => processesOf(home).reduce((sum, pid) => { try { return sum + cpuMs(pid); } catch { return sum; } }, 0);
  const deadline = Date.now() + 30_000;
  let last = total();
  let calm = 0;
  while (calm < 4 && Date.now() < deadline) {
    await new Promise((r) => setTimeout(r, 500));
    const now = total();
    calm = now - last <= 20 ? calm + 1 : 0;
    last = now;
  }
}

/** The memory of a program started on its own with a home of its own, once it has settled. */
async function settledMemory(path) {
  const home = mkdtempSync(join(tmpdir(), "quillarc-memory-home-"));
  const child = spawn(path, [], { env: homeEnv(home), stdio: "ignore" });
  try {
    await new Promise((r) => setTimeout(r, 2000));
    await settled(home);
    return memoryMiB(processesOf(home));
  } finally {
    const ended = new Promise((r) => child.once("exit", r));
    child.kill("SIGTERM");
    await Promise.race([ended, new Promise((r) => setTimeout(r, 5000))]);
    for (const pid of processesOf(home)) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
    rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

async function bareRound() {
  const home = mkdtempSync(join(tmpdir(), "quillarc-bare-home-"));
  const bare = spawn(barePath, [], { env: homeEnv(home), stdio: ["ignore", "pipe", "ignore"] });
  const paintedAt = await new Promise((ok, fail) => {
    let output = "";
    bare.stdout.on("data", (chunk) => {
      output += chunk;
      const found = /first-paint ([\d.]+)/.exec(output);
      if (found) ok(Number(found[1]));
    });
    bare.once("exit", (code) => fail(new Error(`the bare engine ended (${code})`)));
  });
  const firstPaintMs = Math.round(paintedAt - startedAtMs(bare.pid));
  const ended = new Promise((r) => bare.once("exit", r));
  bare.kill("SIGTERM");
  await ended;
  rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  return { firstPaintMs, ...(await settledMemory(barePath)), load: load() };
}

const paintScript = `
  const paint = performance.getEntriesByType("paint").find((e) => e.name === "first-contentful-paint");
  return paint ? { paintedAt: performance.timeOrigin + paint.startTime, navigationAt: performance.timeOrigin } : null;`;

/** A start under WebKitWebDriver, as the tests start the program: its first painted text and its document's navigation start. */
async function drivenRound(binary = programPath) {
  const app = await startProgram({ binary });
  try {
    const paint = await waitInPage(app.driver, paintScript, 60_000);
    const [pid] = named(processesOf(app.home), binary.split("/").pop());
    const startedAt = startedAtMs(pid);
    return { firstPaintMs: Math.round(paint.paintedAt - startedAt), launchToDocumentMs: Math.round(paint.navigationAt - startedAt), load: load() };
  } finally {
    await app.stop();
  }
}

// In the page from its navigation start: the start screen there, the splash
// no longer seen (gone, or its fade at an end), "New Project" taking a click;
// and the splash's end counted from its first paint.
const startScreenScript = `
  const done = arguments[arguments.length - 1];
  const marks = {};
  const splash = () => document.querySelector("[data-splash]");
  const seen = () => { const s = splash(); return !!s && getComputedStyle(s).opacity !== "0" && getComputedStyle(s).visibility !== "hidden"; };
  const button = () => [...document.querySelectorAll("button")].find((b) => b.textContent.includes("New Project"));
  const takesClick = () => {
    const b = button();
    if (!b) return false;
    const box = b.getBoundingClientRect();
    return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.closest("button") === b;
  };
  const paint = () => performance.getEntriesByType("paint").find((e) => e.name === "first-contentful-paint")?.startTime;
  const step = (now) => {
    if (marks.startScreenMs === undefined && document.body.innerText.includes("Welcome to Quillarc")) marks.startScreenMs = now;
    if (marks.splashUnseenMs === undefined && paint() !== undefined && !seen()) marks.splashUnseenMs = now;
    if (marks.usableMs === undefined && marks.startScreenMs !== undefined && takesClick()) marks.usableMs = now;
    if (marks.usableMs !== undefined && marks.splashUnseenMs !== undefined) {
      done({ ...Object.fromEntries(Object.entries(marks).map(([k, v]) => [k, Math.round(v)])), splashLastedMs: Math.round(marks.splashUnseenMs - paint()) });
    } else requestAnimationFrame(step);
  };
  requestAnimationFrame(step);`;

async function signedInRounds(count) {
  const serviceDir = mkdtempSync(join(tmpdir(), "quillarc-bench-service-"));
  const service = await startService(serviceDir);
  const app = await startProgram();
  const rows = [];
  try {
    await app.driver.manage().setTimeouts({ script: 120_000 });
    const token = await signIn(serviceDir);
    await waitInPage(app.driver, "return location.pathname === '/login'", 60_000);
    await app.driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    for (let i = 0; i < count; i++) {
      // A run started afresh: the planner's first mount shows the start screen.
      await app.driver.executeScript("sessionStorage.clear()");
      await app.driver.get("quillarc://localhost/planner");
      rows.push({ ...(await app.driver.executeAsyncScript(startScreenScript)), load: load() });
    }
  } finally {
    await app.stop();
    await stopService(service);
    rmSync(serviceDir, { recursive: true, force: true });
  }
  return rows;
}

const bare = [];
const bareDriven = [];
const program = [];
for (let i = 0; i < runs; i++) {
  bare.push(await bareRound());
  bareDriven.push(await drivenRound(barePath));
  program.push({ ...(await drivenRound()), ...(await settledMemory(programPath)) });
}
const signedIn = await signedInRounds(runs);

const ratio = (key, to = bare) => program.map((p, i) => Math.round((p[key] / to[i][key]) * 100) / 100);
console.log("start (ms from the process start to the first painted text; memory of all processes once settled)");
console.table(program.map((p, i) => ({ bareFirstPaintMs: bare[i].firstPaintMs, firstPaintMs: p.firstPaintMs, ratio: ratio("firstPaintMs")[i], bareDrivenFirstPaintMs: bareDriven[i].firstPaintMs, drivenRatio: ratio("firstPaintMs", bareDriven)[i], bareLaunchToDocumentMs: bareDriven[i].launchToDocumentMs, bareRssMiB: bare[i].rssMiB, rssMiB: p.rssMiB, rssRatio: ratio("rssMiB")[i], barePssMiB: bare[i].pssMiB, pssMiB: p.pssMiB, launchToDocumentMs: p.launchToDocumentMs, load: p.load })));
console.log("signed in, a new document of the planner (ms from its navigation start)");
console.table(signedIn);
const launch = median(program.map((p) => p.launchToDocumentMs));
const bareFirst = median(bare.map((b) => b.firstPaintMs));
console.log(
  `medians: first text ${median(program.map((p) => p.firstPaintMs))} ms = ${median(ratio("firstPaintMs"))} × the bare engine's ${bareFirst} ms (goal ≤ 1.2 ×), ` +
    `${median(ratio("firstPaintMs", bareDriven))} × its ${median(bareDriven.map((b) => b.firstPaintMs))} ms under the driver; ` +
    `memory ${median(program.map((p) => p.rssMiB))} MiB resident = ${median(ratio("rssMiB"))} × (goal ≤ 1.15 ×); ` +
    `start screen usable, signed in, ${launch + median(signedIn.map((s) => s.usableMs))} ms from launch (goal ≤ ${Math.round(1.2 * bareFirst + 2400)} ms); ` +
    `splash seen for ${median(signedIn.map((s) => s.splashLastedMs))} ms (its fade ends at 2,400 ms); load average ${load()}`,
);
