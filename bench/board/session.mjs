// A program benchmark's session: the stand-in service with a signed-in
// account, the program on the planner, and a project put into the page's
// working copy while the start screen shows (the view is then reloaded to
// show it). The processes are found by the session's home folder.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { appVersion, invokeInPage, processesOf, programPath, startProgram, waitInPage } from "../../tests/e2e/harness.mjs";
import { signIn, startService, stopService } from "../../tests/e2e/service.mjs";
import { named } from "../shell/processes.mjs";

// Waits for the first card from before the page renders it; a board painted already answers the time it was found.
// Answers the painted frame's time, when the card was found in the page, and the open's marks (ms from the navigation's start).
export const firstBoardFrameScript = `
  const found = () => document.querySelector("[data-lane] [data-slot]");
  const steps = () => Object.fromEntries(
    performance.getEntriesByType("mark").filter((e) => e.name.startsWith("open:")).map((e) => [e.name.slice(5), Math.round(e.startTime)]),
  );
  const painted = (late, foundMs = null) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok({ ms: performance.now(), late, foundMs, steps: steps() }))));
  if (found()) return painted(true);
  return new Promise((ok) => {
    const seen = new MutationObserver(() => {
      if (!found()) return;
      seen.disconnect();
      ok(painted(false, Math.round(performance.now())));
    });
    seen.observe(document.documentElement, { childList: true, subtree: true });
  });`;

/** Starts a session on `seed` ({ local, session, files }); `stop()` ends it. */
export async function startSeededPlanner(seed) {
  const serviceDir = mkdtempSync(join(tmpdir(), "quillarc-bench-service-"));
  const service = await startService(serviceDir);
  const app = await startProgram();
  const { driver } = app;
  const run = (script, ...args) => driver.executeScript(script, ...args);
  const stop = async () => {
    await app.stop();
    await stopService(service);
    rmSync(serviceDir, { recursive: true, force: true });
  };
  try {
    await driver.manage().setTimeouts({ script: 600_000 });
    const token = await signIn(serviceDir);
    await waitInPage(driver, "return location.pathname === '/login'", 60_000);
    // This version's release notes count as seen: their notice blurs the whole window behind it.
    await run("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 60_000);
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
  } catch (error) {
    await stop();
    throw error;
  }
  return {
    app,
    driver,
    run,
    stop,
    /** The web process that shows the main window (the newest, after reloads). */
    webProcess: () => named(processesOf(app.home), "WebKitWebProcess").sort((a, b) => b - a)[0],
    uiProcess: () => named(processesOf(app.home), programPath.split("/").pop())[0],
    webProcesses: () => named(processesOf(app.home), "WebKitWebProcess"),
  };
}
