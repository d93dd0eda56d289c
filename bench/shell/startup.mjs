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
// sessions, load average 3 to 6 (medians):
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
