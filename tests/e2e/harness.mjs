// Drives the real desktop program through WebKitWebDriver: each program runs
// with its own home folder (so its settings, working files and web storage
// start empty), in the X display the test command provides.

import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { WebDriver } from "selenium-webdriver";
import { Executor, HttpClient } from "selenium-webdriver/http/index.js";
import { endHomeWithTest, endWithTest, processesOf, stopChild } from "./ownedProcesses.mjs";

export { processesOf };

const root = resolve(fileURLToPath(import.meta.url), "../../..");
export const programPath = process.env.QUILLARC_PROGRAM ?? join(root, "build/quillarc");
export const identifier = "app.quillarc.desktop";
/**
 * How long any wait of the tests lasts before it counts as one that never
 * ends: one setting, in seconds, generous by default, since a loaded machine
 * starts a program and draws a page slowly. A wait ends as soon as what it
 * waits for holds; the deadline only turns a hang into a failure that names it.
 */
export const patienceMs = Number(process.env.QUILLARC_TEST_WAIT_SECONDS ?? 300) * 1000;
/** The interface's version, whose release notes a test marks as seen to start without the notice. */
export const appVersion = /APP_VERSION = "([^"]+)"/.exec(readFileSync(join(root, "web/platform/appVersion.ts"), "utf8"))[1];

function freePort() {
  return new Promise((ok, fail) => {
    const server = createServer();
    server.on("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => ok(port));
    });
  });
}

async function waitForDriver(url, deadline) {
  let seen = "no answer";
  while (Date.now() < deadline) {
    try {
      const res = await fetch(`${url}/status`);
      if (res.ok) return;
      seen = `status ${res.status}`;
    } catch (e) {
      seen = e.cause?.code ?? e.message; // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out after ${patienceMs / 1000} s waiting for WebKitWebDriver to answer at ${url}/status; last seen: ${seen}`);
}

/**
 * A test's reason to skip, or false. Under CI a test that cannot run fails
 * instead, saying why, so that a run with parts left out never passes.
 */
export function skipReason(reason) {
  if (reason && process.env.CI) throw new Error(`this test cannot run here: ${reason}`);
  return reason || false;
}

/**
 * Starts the program under WebKitWebDriver.
 * Options: `home` (a folder to use as the home folder; a new one by default),
 * `env` (more environment variables), `args` (more program arguments),
 * `binary` (another program to start, as benchmarks start a bare engine).
 * Returns { driver, home, configDir, dataDir, pageFaults(), takePageFaults(), stop() }.
 *
 * Every window's pages report, from each document's start, what the
 * program's content policy refused and every error no one caught; `stop()`
 * fails with them, so any test that meets one fails. `pageFaults()` gives
 * those reported so far; a test that provokes one on purpose takes it with
 * `takePageFaults()` and checks it.
 */
export async function startProgram(options = {}) {
  const home = options.home ?? mkdtempSync(join(tmpdir(), "quillarc-home-"));
  const ownHome = options.home === undefined;
  const configDir = join(home, ".config", identifier);
  const dataDir = join(home, ".local", "share", identifier);
  mkdirSync(home, { recursive: true });

  const port = await freePort();
  const faultsDir = mkdtempSync(join(tmpdir(), "quillarc-faults-"));
  const faultsFile = join(faultsDir, "page-faults.log");
  const reported = () => (existsSync(faultsFile) ? readFileSync(faultsFile, "utf8") : "");
  let taken = 0;
  const pageFaults = () => reported().slice(taken).trim();
  const takePageFaults = () => {
    const all = reported();
    const faults = all.slice(taken).trim();
    taken = all.length;
    return faults;
  };
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
    GTK_A11Y: "none",
    // No shader cache: it would be written into the home folder while the test removes it.
    MESA_SHADER_CACHE_DISABLE: "true",
    QUILLARC_PAGE_FAULTS: faultsFile,
    ...options.env,
  };
  const disown = endHomeWithTest(home);
  const driverProcess = endWithTest(spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "ignore", "pipe"] }));
  let driverLog = "";
  driverProcess.stderr.on("data", (d) => (driverLog += d));
  const url = `http://127.0.0.1:${port}`;
  await waitForDriver(url, Date.now() + patienceMs);

  const capabilities = {
    "webkitgtk:browserOptions": { binary: options.binary ?? programPath, args: ["--automation", ...(options.args ?? [])] },
  };
  let driver;
  try {
    driver = await WebDriver.createSession(new Executor(new HttpClient(url)), capabilities);
  } catch (e) {
    driverProcess.kill();
    rmSync(faultsDir, { recursive: true, force: true });
    throw new Error(`could not start the program: ${e.message}\n${driverLog}`);
  }
  // The driver's own limits (30 s for a script by default) give way to the one patience setting.
  await driver.manage().setTimeouts({ script: patienceMs, pageLoad: patienceMs });

  return {
    driver,
    home,
    configDir,
    dataDir,
    pageFaults,
    takePageFaults,
    async stop() {
      // A driver whose program has gone can leave the quit unanswered.
      let timer;
      await Promise.race([driver.quit().catch(() => {}), new Promise((r) => (timer = setTimeout(r, patienceMs)))]);
      clearTimeout(timer);
      await stopChild(driverProcess, patienceMs);
      // A window the test left open (the dashboard) keeps the program running
      // after the driver has gone; it still holds the driver's output pipe.
      for (const pid of processesOf(home)) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // already gone
        }
      }
      disown();
      driverProcess.stderr.destroy();
      // A program that died under the driver shows only as a lost session: its own last words tell why.
      if (/(ERROR|CRITICAL) \*\*|terminate called|Segmentation fault/.test(driverLog)) {
        console.error(`the program's output under the driver:\n${driverLog.slice(-4000)}`);
      }
      // The program's web processes may still be finishing their caches.
      if (ownHome) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      const faults = pageFaults();
      rmSync(faultsDir, { recursive: true, force: true });
      if (faults) throw new Error(`the program's pages met refused content or uncaught errors:\n${faults}`);
    },
  };
}

/**
 * Waits until `condition()` (run in the page) is truthy; returns its value.
 * A failure names the condition and what it gave last. `timeoutMs` is only
 * for a wait that may rightly fail, whose caller then tries another way.
 */
export async function waitInPage(driver, condition, timeoutMs = patienceMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    let seen;
    try {
      const value = await driver.executeScript(condition);
      if (value) return value;
      seen = JSON.stringify(value);
    } catch (e) {
      // The driver answers a script whose page was replaced while it ran (a
      // start's first pages follow each other) with its bare error, which
      // says nothing of the condition: it is asked again. A script that
      // threw fails at once.
      if (e.name !== "WebDriverError") throw e;
      seen = `${e.name}: ${e.message}`;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${Math.round(timeoutMs / 1000)} s waiting for: ${condition}\nlast seen: ${seen}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

/**
 * Waits until `condition()` (run here, in the test; it may be async) is
 * truthy; returns its value. One that throws (a file not yet written, or
 * written halfway) is asked again. As with `waitInPage`, the deadline only
 * names a wait that never ends: the failure says what it waited for and
 * what it saw last.
 */
export async function until(condition, what = "the condition", timeoutMs = patienceMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    let seen;
    try {
      const value = await condition();
      if (value) return value;
      seen = JSON.stringify(value);
    } catch (e) {
      seen = e.message;
    }
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}; last seen: ${seen}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/**
 * Clicks the toolbar's panel icon `key`; when a narrow window has folded it
 * out of the strip, through the "More panels" popover. Finding and clicking
 * happen in one script, so a toolbar drawn again in between does not matter.
 */
export async function clickPanelIcon(driver, key) {
  await waitInPage(
    driver,
    `const icon = document.querySelector('[data-panel-icon="${key}"], [data-more-tile="${key}"]');
    if (icon) { icon.click(); return true; }
    const more = document.querySelector('[data-more-panels]');
    if (more && more.getAttribute('aria-expanded') !== 'true') more.click();
    return false;`,
  );
}

/**
 * Fails unless the page has style sheets and every style element and linked
 * style sheet of it was applied: a sheet the page's policy refused, or that
 * failed to load, has none.
 */
export async function assertStyled(driver) {
  const styles = await driver.executeScript(
    `const all = [...document.querySelectorAll("style, link[rel~=stylesheet]")];
     return { count: all.length, unapplied: all.filter((e) => e.sheet === null).map((e) => e.outerHTML.slice(0, 160)) };`,
  );
  if (styles.count === 0) throw new Error("the page has no style sheet");
  if (styles.unapplied.length) throw new Error(`style sheets not applied:\n${styles.unapplied.join("\n")}`);
}

/** Calls a shell command from the page and returns {ok, value} or {ok:false, error}. */
export async function invokeInPage(driver, command, args = {}) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.webkit.messageHandlers.quillarc.postMessage({ cmd: arguments[0], args: arguments[1] })
       .then((value) => done({ ok: true, value }), (e) => done({ ok: false, error: String(e && e.message || e) }));`,
    command,
    args,
  );
}

/** In the New Project dialog the start screen opens, creates the project from the starter chosen ("Blank" at first). */
export async function createProject(driver) {
  const create = await waitInPage(
    driver,
    "return [...document.querySelectorAll('[role=dialog][aria-labelledby=\"new-project-title\"] button')].find((b) => b.textContent === 'Create Project') ?? null",
  );
  await driver.executeScript("arguments[0].click()", create);
}
