// How much typing a kill loses: the program is opened on a project, a
// scene's title is typed into at a steady pace (one character every 60 ms,
// as a quick typist does), and the program and its web processes are killed
// part-way, as by a crash, with nothing flushed. The next start reloads the
// project from its working files; the figure is how long before the kill the
// first character that did not come back was typed (0 when all came back).
// With `busy`, every processor is kept busy and the disk is kept writing
// while the typing goes on and at the kill, as on a loaded machine.
// Needs a built program, the service and an X display:
//   QUILLARC_SERVICE_PORT=… scripts/with-display node bench/shell/killWhileTyping.mjs [runs] [busy]
//
// Figures, 8 processors shared with other work (load average 25 to 45):
//   before: a card field sent its text only 400 ms after the last keystroke,
//     so steady typing sent nothing: every run lost all of it (5.2 s typed)
//   a field sends at least 400 ms after the first keystroke not yet sent:
//     5 runs lost 246–354 ms (median 308); busy, 5 runs lost 0–394 ms
//     (median 244); of that, up to 400 ms is the field's own wait and the
//     rest the journal segment's way through the shell to the disk

import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { join } from "node:path";
import { appVersion, identifier, processesOf, startProgram, waitInPage } from "../../tests/e2e/harness.mjs";
import { endRun, openPlannerRun } from "../../tests/e2e/service.mjs";

const runs = Number(process.argv[2] ?? 5);
const busy = process.argv[3] === "busy";
const keyIntervalMs = 60;

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Typing", slotIds: [-1, -1, -1], chapterTitles: ["Part 1", null, null], titles: ["", "Storm", "Wreck"] }],
  activeId: "b1",
});

/** Processes that keep every processor and the disk busy; the function ends them. */
function loadMachine() {
  const scratch = mkdtempSync(join(tmpdir(), "quillarc-load-"));
  const children = cpus().map(() => spawn(process.execPath, ["-e", "for(;;){}"], { stdio: "ignore" }));
  // The disk writer leads a process group of its own, so that its dd goes with it.
  const disk = spawn("sh", ["-c", `while :; do dd if=/dev/zero of=${scratch}/f bs=1M count=64 conv=fsync status=none; done`], {
    stdio: "ignore",
    detached: true,
  });
  return () => {
    for (const child of children) child.kill("SIGKILL");
    try {
      process.kill(-disk.pid, "SIGKILL");
    } catch {
      // already ended
    }
    rmSync(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
}

// Types one character every interval into the first scene's title, the way
// the page sees typing: the input's own setter, then an input event. The
// times at which each character went in are kept on the window.
const START_TYPING = `
  const field = document.querySelector('[data-slot] [aria-label="Title"]');
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  field.focus();
  window.__typed = [];
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  window.__typing = setInterval(() => {
    const next = field.value + letters[window.__typed.length % letters.length];
    setter.call(field, next);
    field.dispatchEvent(new Event('input', { bubbles: true }));
    window.__typed.push(Date.now());
  }, arguments[0]);`;

const results = [];
for (let run = 0; run < runs; run++) {
  const ctx = await openPlannerRun(projectText, { whatsNewSeen: true });
  let stopLoad = () => {};
  try {
    const { driver } = ctx.app;
    await waitInPage(driver, "return document.querySelector('[data-slot] [aria-label=\"Title\"]')", 90_000);
    const token = await driver.executeScript("return localStorage.getItem('auth-token')");
    // The typing starts once opening has written the working copy, so that only the typing is at stake.
    const data = join(ctx.home, ".local", "share", identifier);
    const head = join(data, "pv-planners-journal-v1.json");
    const written = () =>
      existsSync(join(data, "pv-open-project-v1.json")) && existsSync(head) && !readFileSync(head, "utf8").includes('"fold"');
    for (const deadline = Date.now() + 90_000; !written(); ) {
      if (Date.now() > deadline) throw new Error("opening never wrote the working copy");
      await new Promise((r) => setTimeout(r, 100));
    }
    if (busy) stopLoad = loadMachine();
    await driver.executeScript(START_TYPING, keyIntervalMs);
    // Typing for a few seconds, the kill falling at no particular moment of a key's cycle.
    await new Promise((r) => setTimeout(r, 3000 + Math.random() * 2000));
    const typed = await driver.executeScript("return window.__typed");
    const killedAt = Date.now();
    for (const pid of processesOf(ctx.home)) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
    // The driver went with the program: its session cannot be ended any more.
    ctx.app = null;
    stopLoad();

    // The next start shows the start screen; going to another page and back reloads the open project from its working files.
    ctx.app = await startProgram({ home: ctx.home });
    const next = ctx.app.driver;
    await waitInPage(next, "return document.readyState === 'complete' && location.pathname !== '/'", 90_000);
    await next.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await next.executeScript("localStorage.setItem('qc-whats-new-seen', arguments[0])", appVersion);
    await next.get("quillarc://localhost/planner");
    await waitInPage(next, "return document.querySelector('[data-start-screen]') && sessionStorage.getItem('pv-planner-mounted') === '1'", 90_000);
    await next.executeScript("window.dispatchEvent(new CustomEvent('vantry-navigate', { detail: '/help' }))");
    await waitInPage(next, "return location.pathname === '/help' && !document.querySelector('[data-start-screen]')", 60_000);
    // Straight back, the planner was at times found still on its start screen on a loaded machine.
    await new Promise((r) => setTimeout(r, 2000));
    await next.executeScript("window.dispatchEvent(new CustomEvent('vantry-navigate', { detail: '/planner' }))");
    const field = await waitInPage(next, "return document.querySelector('[data-slot] [aria-label=\"Title\"]')", 90_000);
    const kept = (await next.executeScript("return arguments[0].value", field)).length;
    results.push({ typed: typed.length, kept, lostMs: kept >= typed.length ? 0 : killedAt - typed[kept] });
  } catch (e) {
    const png = await ctx.app?.driver.takeScreenshot().catch(() => null);
    if (png) {
      const shot = join(tmpdir(), "quillarc-kill-while-typing.png");
      writeFileSync(shot, Buffer.from(png, "base64"));
      console.error(`the window when it failed: ${shot}`);
    }
    throw e;
  } finally {
    stopLoad();
    await endRun(ctx);
  }
}
console.table(results);
const sorted = results.map((r) => r.lostMs).sort((a, b) => a - b);
console.log(`${busy ? "busy machine" : "quiet machine"}: typing lost at a kill, median ${sorted[Math.floor(sorted.length / 2)]} ms, most ${sorted[sorted.length - 1]} ms`);
// The killed driver's pipes would keep the script waiting: it ends once the figures are out.
process.stdout.write("", () => process.exit(0));
