// How much typing a kill loses, driven as a person types: real X key events
// (xdotool under a window manager, no WebDriver) into the first scene's
// title on the 2,000-slot board with 200,000 words of notes, one key every
// 120 ms, and the program and its web processes killed part-way with
// SIGKILL, as by a crash, with nothing flushed. The home starts as a crash
// leaves it (the long board's working copy, the open project marked
// unsaved), so the first start opens the board; the start after the kill
// must bring it back by itself. The figure is how long before the kill the
// first key that did not come back reached the field (0 when all came
// back); keys the web process had not taken in yet are not counted.
// With `writer`, the keys go to the end of the scene's prose in the beat
// writer, which stays open to the kill. With `busy`, every processor is kept busy and the disk is kept writing
// while the typing goes on and at the kill, as on a loaded machine. The load
// average at the start of each run's typing is printed with its figure.
// Needs a built program and service, Xvfb, openbox and xdotool:
//   QUILLARC_SERVICE_PORT=… node bench/shell/killWhileTyping.mjs [runs] [busy] [writer]
//
// Figures, 8 processors shared with other work:
//   earlier, typing through the page's script into a three-card board: a
//     field that sent its text only 400 ms after the last keystroke lost all
//     steady typing; sending at least 400 ms after the first unsent key, 5
//     runs lost 246–354 ms (median 308)
//   real keys on the 2,000-slot board (200,000 words of notes), the start
//     after the kill bringing the board back by itself, load average 54–60:
//     2 runs, every key the field had taken in came back (lost 0 ms, 0 ms;
//     56 and 74 keys kept). Those runs counted keys by xdotool's pace, which
//     ran faster than its delay; keys are now counted as the field takes
//     them in. A third run failed at signing in by hand under that load.
//   with the journal's appends in a file lane of their own (never behind a
//     large write or another file's flush), the machine as loaded by other
//     work, load average 25–39, 3 runs: lost 0, 0 and 1,401 ms (28, 75 and
//     47 of 54 keys kept; the third at load 39). A typist killed between a
//     key's press and release had left that key down, repeated by the X
//     server into the next start's sign-in: the key is now let go first.
//   16 processors shared with six other sessions' builds and tests, 3 runs
//     each, the machine as loaded by that work:
//     into the title, load average 14–35 (uptime 17–42 over the runs): lost
//       81, 488 and 557 ms (96 of 98, 60 of 68, 72 of 82 keys kept);
//     into the beat writer left open, load average 46–67 (uptime 35–47):
//       lost 90, 257 and 327 ms (69 of 71, 69 of 74, 68 of 73 keys kept).
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { cpus, loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { boardId, longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { identifier } from "../../tests/e2e/harness.mjs";
import { eventually, signInByHand, startDesktop, startProgram } from "../../tests/e2e/realInput.mjs";
import { signIn, startService, stopService } from "../../tests/e2e/service.mjs";

const runs = Number(process.argv[2] ?? 5);
const busy = process.argv[3] === "busy";
const keyIntervalMs = 120;
const slots = 2000;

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

/**
 * A home whose working copy holds the long board, left as a crash leaves it
 * (the open project marked unsaved), so the first start opens it.
 */
function seededHome() {
  const home = mkdtempSync(join(tmpdir(), "quillarc-kill-home-"));
  const data = join(home, ".local", "share", identifier);
  mkdirSync(data, { recursive: true });
  const seed = longBoardSeed({ slots, tracks: 20, words: 200_000 });
  writeFileSync(join(data, "pv-planners-v1.json"), seed.local["pv-planners-v1"]);
  for (const [name, text] of Object.entries(seed.files)) writeFileSync(join(data, name), text);
  const document = { path: null, name: null, isDemo: false, collaborator: null, baseSnapshot: null, unsaved: true };
  writeFileSync(join(data, "pv-open-project-v1.json"), JSON.stringify({ projectKey: boardId, document }));
  return { home, data };
}

/** Closes the release notes and signs in by hand when asked; waits for the board and closes the recovery notice. */
async function reachBoard(program) {
  for (;;) {
    const at = await eventually(
      () =>
        program.probe(() => {
          if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Got it")) return "notes";
          if (location.pathname === "/login") return "login";
          return document.querySelector("[data-slot] input[aria-label='Title']") ? "board" : null;
        }),
      "the release notes, the sign-in page or the board",
    );
    if (at === "board") break;
    if (at === "notes") {
      await program.click({ selector: "button", text: "Got it" });
      await program.waitFor(() => ![...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Got it"), "the notes to close");
    } else {
      await signInByHand(program);
    }
  }
  if (await program.probe(() => !!document.querySelector("[data-recovery-notice]"))) {
    await program.click("[data-recovery-notice] button");
  }
}

// Where the keys go: the first scene's title, or with `writer` the end of its prose in the beat writer, left open.
const targets = {
  title: {
    selector: "[data-slot] input[aria-label='Title']",
    async focus(program) {
      await program.click(this.selector);
      await program.key("End");
    },
    text: (program) => program.probe(() => document.querySelector("[data-slot] input[aria-label='Title']").value),
  },
  writer: {
    selector: "[data-beat-editor]",
    async focus(program) {
      await program.click("[data-slot] button[aria-label='Open Beat Writer']");
      await program.waitFor(() => (document.querySelector("[data-beat-editor]")?.textContent.length ?? 0) > 0, "the first scene's prose in the beat writer");
      await program.click(this.selector);
      await program.key("ctrl+End");
    },
    text: (program) => program.probe(() => document.querySelector("[data-beat-editor]").textContent),
  },
};
const target = targets[process.argv.includes("writer") ? "writer" : "title"];
const letters = "abcdefghijklmnopqrstuvwxyz".repeat(8);

const desktop = await startDesktop();
const serviceData = mkdtempSync(join(tmpdir(), "quillarc-service-"));
const service = await startService(serviceData);
await signIn(serviceData);
const results = [];
try {
  for (let run = 0; run < runs; run++) {
    const { home, data } = seededHome();
    let program = await startProgram(desktop, { home });
    let stopLoad = () => {};
    let typist = null;
    try {
      await program.focus();
      await reachBoard(program);
      // The typing starts once the load has written the working copy, so that only the typing is at stake.
      const head = join(data, "pv-planners-journal-v1.json");
      await eventually(() => existsSync(head) && !readFileSync(head, "utf8").includes('"fold"'), "the working copy written");
      await target.focus(program);
      const before = (await target.text(program)).length;
      // When each key reached the field, by the page's clock (the machine's): a probe listens, it sends nothing.
      await program.probe((selector) => {
        window.__keyTimes = [];
        document.querySelector(selector).addEventListener("input", () => window.__keyTimes.push(Date.now()));
      }, target.selector);
      if (busy) stopLoad = loadMachine();
      const load = loadavg()[0];
      // Real keys, one every interval, as a steady typist; the kill falls at no particular moment of a key's cycle.
      typist = spawn("xdotool", ["type", "--delay", String(keyIntervalMs), "--", letters], { env: desktop.env, stdio: "ignore" });
      await new Promise((r) => setTimeout(r, 4000 + Math.random() * 3000));
      const keyTimes = await program.probe(() => window.__keyTimes);
      const killedAt = Date.now();
      await program.kill();
      typist.kill("SIGKILL");
      // A typist killed between a key's press and its release leaves the key down, and the X server would repeat it into the next start's fields.
      await desktop.xdotool("keyup", ...new Set(letters));
      program = null;
      stopLoad();
      const typed = keyTimes.length;

      program = await startProgram(desktop, { home });
      await program.focus();
      await reachBoard(program);
      if (target === targets.writer) await target.focus(program);
      const kept = (await target.text(program)).length - before;
      results.push({ typed, kept, lostMs: kept >= typed ? 0 : killedAt - keyTimes[kept], load: Number(load.toFixed(1)) });
    } finally {
      typist?.kill("SIGKILL");
      stopLoad();
      await program?.kill().catch(() => {});
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    }
  }
} finally {
  await stopService(service);
  await desktop.stop();
  rmSync(serviceData, { recursive: true, force: true });
}
console.table(results);
const sorted = results.map((r) => r.lostMs).sort((a, b) => a - b);
console.log(`${busy ? "busy machine" : "as loaded"}, ${target === targets.writer ? "beat writer" : "title"}: typing lost at a kill, median ${sorted[Math.floor(sorted.length / 2)]} ms, most ${sorted[sorted.length - 1]} ms`);
