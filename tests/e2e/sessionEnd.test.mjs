// The end of a desktop session, which sends SIGTERM, ends the real program
// at every moment it can come: before the page has loaded, while the window
// first shows, on the sign-in page, when the web processes get the signal at
// the same time as the program (a session signals all of them, and so does
// `timeout`), and when the page takes the close request and never answers.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { programPath } from "./harness.mjs";
import { endHomeWithTest } from "./ownedProcesses.mjs";
import { eventually, realInputSkipReason, startDesktop, startProgram } from "./realInput.mjs";

const skip = realInputSkipReason();

describe("SIGTERM from the session", { skip }, () => {
  let desktop;
  before(async () => {
    desktop = await startDesktop();
  });
  after(async () => {
    await desktop?.stop();
  });

  /** Waits for the program to end; the harness's patience is the bound. */
  const endsAfter = async (program, what) => {
    await eventually(() => program.ended(), `the program to end after SIGTERM ${what}`);
    await program.cleanUp();
  };

  it("ends the program at its very start, before any page has loaded", async () => {
    const home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    const disown = endHomeWithTest(home);
    const env = { ...desktop.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_DATA_HOME: join(home, ".local", "share"), XDG_CACHE_HOME: join(home, ".cache"), GTK_A11Y: "none" };
    try {
      const child = spawn(programPath, [], { env, cwd: home, stdio: "ignore" });
      const exited = new Promise((r) => child.once("exit", r));
      // As soon as the process is there, then again for one that got as far as its window.
      child.kill("SIGTERM");
      await exited;
      const second = spawn(programPath, [], { env, cwd: home, stdio: "ignore" });
      const secondExited = new Promise((r) => second.once("exit", r));
      await eventually(() => desktop.xdotool("search", "--pid", second.pid).then((out) => out.trim() !== "", () => false), "the program's window");
      second.kill("SIGTERM");
      await secondExited;
    } finally {
      disown();
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    }
  });

  const cases = [
    ["once the first page has loaded", async () => {}],
    ["on the sign-in page", (program) =>
        program.waitFor(() => location.pathname === "/login" && document.querySelector("#login-email") !== null && !document.querySelector("[data-splash]"), "the sign-in page, the splash gone")],
  ];
  for (const [moment, reach] of cases) {
    it(`ends the program ${moment}, the program alone signalled`, async () => {
      const program = await startProgram(desktop);
      await reach(program);
      await program.screenshot(`session-end-${moment.replaceAll(" ", "-")}`);
      process.kill(program.pid, "SIGTERM");
      await endsAfter(program, moment);
    });
    it(`ends the program ${moment}, its web processes signalled with it`, async () => {
      const program = await startProgram(desktop);
      await reach(program);
      program.signalAll("SIGTERM");
      await endsAfter(program, `${moment} to all its processes`);
    });
  }

  it("ends the program when the page takes the close request and never answers it", async () => {
    const program = await startProgram(desktop);
    await program.probe(() => {
      window.__closeRequests = 0;
      window.__quillarcEmit = (event) => {
        if (event === "window://close-requested") window.__closeRequests += 1;
      };
      return window.webkit.messageHandlers.quillarc.postMessage({ cmd: "plugin:event|listen", args: { event: "window://close-requested" } }).then(() => true);
    });
    process.kill(program.pid, "SIGTERM");
    await program.waitFor(() => window.__closeRequests === 1, "the close request to reach the page");
    await endsAfter(program, "with the page silent");
  });
});
