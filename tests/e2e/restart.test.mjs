// A second start with the same home folder: what the first run left behind
// (the window state) must bring the main window back shown, at the size the
// first run ended with, however that run ended.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, describe, it } from "node:test";
import { identifier, skipReason, startProgram, until, waitInPage } from "./harness.mjs";

const objectPath = "/" + identifier.replaceAll(".", "/");
const hasSessionBus = Boolean(process.env.DBUS_SESSION_BUS_ADDRESS);

function gdbus(dest, path, method, ...args) {
  return execFileSync("gdbus", ["call", "--session", "--dest", dest, "--object-path", path, "--method", method, ...args], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
}

// The program's own connection and process: the bus peer whose process runs
// with `home` and has the program's actions.
function programOnBus(home) {
  const names = [...gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames").matchAll(/'(:[^']*)'/g)];
  for (const [, name] of names) {
    try {
      const pid = gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", name).match(/uint32 (\d+)/)[1];
      if (!readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) continue;
      gdbus(name, objectPath, "org.gtk.Actions.Describe", "std.quit");
      return { name, pid };
    } catch {
      // a peer that went away, or one without the program's actions
    }
  }
  return null;
}

// Whether the process has ended (gone, or a zombie its parent has not reaped yet).
function ended(pid) {
  try {
    return readFileSync(`/proc/${pid}/stat`, "utf8").replace(/^.*\) /s, "").startsWith("Z");
  } catch {
    return true;
  }
}


// Whether a window of the program (by its X class; the title follows the
// page) is mapped on the display, as the X server sees it. The 1×1 window
// GTK keeps for the application itself does not count.
function mainWindowViewable() {
  const x11 = (...args) => execFileSync("xwininfo", args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const ids = [...x11("-root", "-tree").matchAll(/^\s*(0x[0-9a-f]+) .*\("quillarc" "quillarc"\)\s+(\d+)x(\d+)/gim)]
    .filter(([, , width, height]) => Number(width) > 1 && Number(height) > 1)
    .map(([, id]) => id);
  return ids.some((id) => {
    try {
      return /Map State: IsViewable/.test(x11("-id", id));
    } catch {
      return false;
    }
  });
}

// The ways a run ends normally: Quit from the menu, the page closing its
// window once its close guard has agreed, and the session ending it.
const endings = [
  {
    name: "Quit from the menu",
    async end(app) {
      const program = await until(() => programOnBus(app.home), "the program on the session bus");
      gdbus(program.name, objectPath, "org.gtk.Actions.Activate", "std.quit", "[]", "{}");
      return program.pid;
    },
  },
  {
    name: "the page closing the main window",
    async end(app) {
      const program = await until(() => programOnBus(app.home), "the program on the session bus");
      // Posted after the script has answered: a window destroyed while the
      // driver waits for the answer leaves it with nothing to read.
      await app.driver.executeScript(
        "setTimeout(() => window.webkit.messageHandlers.quillarc.postMessage({ cmd: 'plugin:window|destroy', args: { label: 'main' } }), 100)",
      );
      return program.pid;
    },
  },
  {
    name: "SIGTERM",
    async end(app) {
      const program = await until(() => programOnBus(app.home), "the program on the session bus");
      process.kill(Number(program.pid), "SIGTERM");
      return program.pid;
    },
  },
];

describe("a second start with the same home folder", { skip: skipReason(!hasSessionBus && "no D-Bus session bus") }, () => {
  const homes = [];
  after(() => {
    for (const home of homes) rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  });

  for (const ending of endings) {
    it(`shows the main window again after ${ending.name}`, async () => {
      const home = mkdtempSync(join(tmpdir(), "quillarc-restart-home-"));
      homes.push(home);
      const first = await startProgram({ home });
      try {
        await waitInPage(first.driver, "return document.readyState === 'complete'");
        await until(mainWindowViewable, "the first run's window");
        // A size of the user's own, unlike the configured one of a first start.
        await first.driver.manage().window().setRect({ width: 1100, height: 700 });
        await waitInPage(first.driver, "return window.outerWidth === 1100 && window.outerHeight === 700");
        const pid = await ending.end(first);
        await until(() => ended(pid), "the first run to end");
      } finally {
        await first.stop();
      }
      const stateFile = join(first.configDir, ".window-state.json");
      assert.ok(existsSync(stateFile), "ending the run stores the window state");
      const stored = JSON.parse(readFileSync(stateFile, "utf8")).main;
      assert.equal(stored.visible, true);
      assert.deepEqual([stored.width, stored.height], [1100, 700], "the size the run ended with is stored");

      const second = await startProgram({ home });
      try {
        await waitInPage(second.driver, "return document.readyState === 'complete'");
        await until(mainWindowViewable, "the second run's window");
        assert.equal(await second.driver.executeScript("return document.visibilityState"), "visible");
        assert.deepEqual(await second.driver.executeScript("return [window.outerWidth, window.outerHeight]"), [1100, 700]);
      } finally {
        await second.stop();
      }
    });
  }
});
