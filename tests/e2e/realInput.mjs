// Drives the real desktop program as a person does, without WebDriver: a
// private X server (Xvfb) with a window manager (openbox), real pointer and
// key events through the XTEST extension (xdotool), pictures of the screen,
// and a probe through which a test reads what the page holds (the program
// opens it on a socket when QUILLARC_PROBE_SOCKET is set). Input never goes
// through the probe: a test clicks, drags, scrolls and types with the X
// pointer and keyboard only.

import { execFile, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { identifier, patienceMs, programPath, skipReason, until as eventually } from "./harness.mjs";
import { endHomeWithTest, endWithTest, processesOf, stopChild } from "./ownedProcesses.mjs";
import { crop, readScreen, savePicture } from "./screen.mjs";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
/** Where the pictures a test takes are kept. */
export const screensDir = join(root, "build/screens");


const tools = ["Xvfb", "openbox", "xdotool", "dbus-daemon"];

/** Why these tests cannot run here, or false (under CI they fail instead). */
export function realInputSkipReason() {
  const missing = tools.filter((tool) => spawnSync("sh", ["-c", `command -v ${tool}`]).status !== 0);
  return skipReason(missing.length > 0 && `missing ${missing.join(", ")} (scripts/setup installs them)`);
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

/** The harness's one wait: until `condition()` gives a truthy value, failing with what it waited for and saw last. */
export { eventually };

// An X tool that waits on the server (xdotool's --sync) can wait for ever
// on an event that never comes: it is ended after the patience setting, so
// the test fails naming the call instead of hanging its file.
function run(command, args, env) {
  return new Promise((ok, fail) =>
    execFile(command, args, { env, encoding: "utf8", timeout: patienceMs, killSignal: "SIGKILL" }, (error, stdout, stderr) => {
      if (!error) return ok(stdout.trim());
      const why = error.killed ? `gave no answer within ${patienceMs} ms` : stderr || error.message;
      fail(new Error(`${command} ${args.join(" ")}: ${why}`));
    }),
  );
}

/** Reads lines from a child's stream until `match` finds one; gives its match. */
function firstMatch(stream, match, what) {
  return new Promise((ok, fail) => {
    let text = "";
    const timer = setTimeout(() => fail(new Error(`${what} did not start: ${text}`)), patienceMs);
    stream.on("data", (chunk) => {
      text += chunk;
      const found = match(text);
      if (found) {
        clearTimeout(timer);
        ok(found);
      }
    });
  });
}

/**
 * A desktop of its own: Xvfb on a free display (chosen by the server, so
 * that tests may run side by side), a session bus and openbox. Gives
 * { env, xdotool(...args), screenshot(name, box?), stop() }.
 */
export async function startDesktop({ width = 1600, height = 1000 } = {}) {
  const screenDir = mkdtempSync(join(tmpdir(), "quillarc-screen-"));
  const xvfb = endWithTest(spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-fbdir", screenDir, "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  }));
  const number = await firstMatch(xvfb.stdio[3], (text) => /^(\d+)\n/.exec(text)?.[1], "Xvfb");
  const bus = endWithTest(spawn("dbus-daemon", ["--session", "--nofork", "--print-address"], { stdio: ["ignore", "pipe", "ignore"] }));
  const busAddress = await firstMatch(bus.stdout, (text) => /^(\S+)\n/.exec(text)?.[1], "the session bus");
  const env = { ...process.env, DISPLAY: `:${number}`, DBUS_SESSION_BUS_ADDRESS: busAddress };
  const wm = endWithTest(spawn("openbox", ["--sm-disable"], { env, stdio: ["ignore", "ignore", "pipe"] }));
  let wmSaid = "";
  wm.stderr.on("data", (d) => (wmSaid = (wmSaid + d).slice(-4000)));
  const stop = async () => {
    for (const child of [wm, bus, xvfb]) await stopChild(child, patienceMs);
    rmSync(screenDir, { recursive: true, force: true });
  };
  // A window manager that ended before it took the screen fails the start at
  // once with its last words; a start that failed leaves nothing running,
  // which would keep the test file from ending.
  try {
    const ready = await eventually(
      () =>
        wm.exitCode !== null || wm.signalCode !== null
          ? "ended"
          : run("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], env).then((out) => /window id/.test(out) && "ready"),
      "the window manager",
    );
    if (ready === "ended") throw new Error(`the window manager ended (${wm.exitCode ?? wm.signalCode}) before it took the screen: ${wmSaid}`);
  } catch (e) {
    await stop();
    throw e;
  }
  const screenFile = join(screenDir, "Xvfb_screen0");
  return {
    env,
    xdotool: (...args) => run("xdotool", args.map(String), env),
    /** Saves the screen, or the box { x, y, width, height } of it, as build/screens/`name`.png; gives the picture. */
    screenshot(name, box) {
      const screen = readScreen(screenFile);
      const picture = box ? crop(screen, box) : screen;
      savePicture(join(screensDir, `${name}.png`), picture);
      return picture;
    },
    stop,
  };
}

// The page can drop a probe's answer (a script asked while the page it ran
// in was replaced never reports back): an answer that does not come within
// this share of the patience setting is asked for again.
const probeAnswerMs = Math.max(5_000, patienceMs / 10);

/** One request to the page probe: the script runs in the page as a function body and gives its value, or null when no answer came. */
function askProbeOnce(socketPath, window, script) {
  return new Promise((ok, fail) => {
    const socket = connect(socketPath);
    let answer = "";
    const timer = setTimeout(() => {
      socket.destroy();
      ok(null);
    }, probeAnswerMs);
    socket.setEncoding("utf8");
    socket.on("error", (e) => {
      clearTimeout(timer);
      fail(e);
    });
    socket.on("data", (chunk) => {
      answer += chunk;
      if (!answer.endsWith("\n")) return;
      clearTimeout(timer);
      socket.end();
      ok(JSON.parse(answer));
    });
    socket.write(`${JSON.stringify({ window, script })}\n`);
  });
}

/** The probe's answer to `script`, asked again while none comes, up to the patience setting. */
async function askProbe(socketPath, window, script) {
  const deadline = Date.now() + patienceMs;
  for (;;) {
    const reply = await askProbeOnce(socketPath, window, script);
    if (reply?.ok) return JSON.parse(reply.json);
    if (reply) throw new Error(`the page's script failed: ${reply.error}`);
    if (Date.now() > deadline) throw new Error(`the page gave no answer within ${patienceMs} ms to the probe: ${script.slice(0, 300)}`);
  }
}

/** A function and its arguments, or a function body, as the body the probe runs. */
function scriptOf(code, args) {
  return typeof code === "function" ? `return (${code})(...${JSON.stringify(args)});` : code;
}

/** Elements and other cyclic values cannot come back from the page: a probe gives plain data. */
function checkedScript(script) {
  return `const value = (() => {${script}\n})(); return value instanceof Node ? Promise.reject(new Error("a probe gives plain data, not an element")) : value;`;
}

/**
 * Starts the program on `desktop` with a home folder of its own (or `home`),
 * with no WebDriver. Options: `home`, `args` (the files to open), `env`.
 * Gives the program's handle: `probe`, `waitFor`, `pointer and keys`,
 * `screenshot`, `stop()` (as Quit does) and `kill()` (SIGKILL, as a crash).
 */
export async function startProgram(desktop, options = {}) {
  const home = options.home ?? mkdtempSync(join(tmpdir(), "quillarc-home-"));
  const ownHome = options.home === undefined;
  mkdirSync(join(home, "Documents"), { recursive: true });
  const probeDir = mkdtempSync(join(tmpdir(), "quillarc-probe-"));
  const socketPath = join(probeDir, "probe.sock");
  const faultsFile = join(probeDir, "page-faults.log");
  const env = {
    ...desktop.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
    GTK_A11Y: "none",
    MESA_SHADER_CACHE_DISABLE: "true",
    QUILLARC_PROBE_SOCKET: socketPath,
    QUILLARC_PAGE_FAULTS: faultsFile,
    ...options.env,
  };
  const disown = endHomeWithTest(home);
  const child = spawn(programPath, options.args ?? [], { env, cwd: home, stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  child.stderr.on("data", (d) => (log = (log + d).slice(-20_000)));
  const exited = new Promise((r) => child.once("exit", r));

  const probe = (code, ...args) => askProbe(socketPath, "main", checkedScript(scriptOf(code, args)));
  await eventually(async () => {
    if (child.exitCode !== null) throw new Error(`the program ended (${child.exitCode}): ${log}`);
    return existsSync(socketPath) && (await probe("return document.readyState === 'complete'"));
  }, "the program's first page");
  const windowId = await eventually(
    () => desktop.xdotool("search", "--onlyvisible", "--pid", child.pid).then((out) => out.split("\n").pop()),
    "the program's window",
  ).catch((e) => {
    throw new Error(`${e.message}\n${log}`);
  });

  async function windowGeometry() {
    const geometry = await desktop.xdotool("getwindowgeometry", "--shell", windowId);
    const field = (name) => Number(new RegExp(`${name}=(\\d+)`).exec(geometry)[1]);
    return { x: field("X"), y: field("Y"), width: field("WIDTH"), height: field("HEIGHT") };
  }

  // Where the page's top left corner lies on the screen (below the menu
  // bar): the page tells where a pointer the test moved to a known place
  // landed in it. Found again whenever the window has moved or changed size
  // (the program fits its window to the screen and to the page's needs).
  let origin;
  let originFor;
  // From now on the page notes where it sees the pointer (a new page gets the listener again).
  const watchPointer = () =>
    probe(() => {
      if (window.__probePointer === undefined) {
        addEventListener("mousemove", (e) => (window.__probePointer = { x: e.clientX, y: e.clientY }), { capture: true, passive: true });
      }
      window.__probePointer = null;
    });
  async function pageOrigin() {
    const geometry = await windowGeometry();
    if (origin && JSON.stringify(geometry) === originFor) return origin;
    const [x, y] = [geometry.x + Math.floor(geometry.width / 2), geometry.y + Math.floor(geometry.height / 2)];
    origin = undefined;
    await eventually(async () => {
      await desktop.xdotool("mousemove", "--sync", x - 3, y - 3);
      await watchPointer();
      await desktop.xdotool("mousemove", "--sync", x, y);
      const at = await probe(() => window.__probePointer);
      await pause(100);
      // A late event of the first move would say the wrong place: the page must have settled on one.
      const still = await probe(() => window.__probePointer);
      if (at && still && at.x === still.x && at.y === still.y) origin = { x: x - at.x, y: y - at.y };
      return origin;
    }, "the pointer to reach the page");
    originFor = JSON.stringify(geometry);
    return origin;
  }

  /**
   * The screen point of a page point { x, y }, or of the centre of an
   * element once nothing covers it there: a selector (the first match, or
   * `index`), or { selector, text } for the first match whose text is `text`.
   */
  async function screenPoint(target, { index = 0, dx = 0, dy = 0 } = {}) {
    // A person aims once a control has come to rest: one seen at the same place twice, a moment apart.
    let seen = null;
    const atRest = (point) => {
      const still = point && seen && point.x === seen.x && point.y === seen.y;
      seen = point;
      return still ? point : null;
    };
    const page =
      typeof target === "string" || target.selector
        ? await eventually(
            () =>
              probe(
                (target, index) => {
                  const { selector, text } = typeof target === "string" ? { selector: target } : target;
                  const matches = [...document.querySelectorAll(selector)].filter((e) => text === undefined || e.textContent.trim() === text);
                  const element = matches[index];
                  if (!element) return null;
                  const box = element.getBoundingClientRect();
                  if (box.width === 0 || box.height === 0) return null;
                  const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
                  // Only what a person can see there: nothing drawn over it (a splash, a backdrop).
                  const top = document.elementFromPoint(x, y);
                  return top && (element === top || element.contains(top)) ? { x, y } : null;
                },
                target,
                index,
              ).then(atRest),
            `${JSON.stringify(target)} shown, uncovered and at rest`,
          ).catch((e) => failedWithPicture(e))
        : target;
    const { x, y } = await pageOrigin();
    return { x: Math.round(x + page.x + dx), y: Math.round(y + page.y + dy) };
  }

  // A wait that failed keeps a picture of what the page showed then.
  let failures = 0;
  async function failedWithPicture(error) {
    const name = `failed-${process.pid}-${++failures}`;
    await program.screenshot(name).catch(() => {});
    error.message += ` (the screen then: build/screens/${name}.png)`;
    throw error;
  }

  // The web view queues pointer and key events apart: while the page is
  // busy, keys sent after a click can reach it before the click does, and
  // go to whatever had the focus before. A person sees the press land (the
  // caret, the button's change) before typing on, so a click ends once the
  // page has seen its presses let go, or the page it was on is gone. A press
  // on a list box is let go in its native popup, so the press is enough.
  // A press can miss what it was aimed at when the page moves under the
  // pointer between the aim and the press (a bar above it that goes away):
  // the page notes whether its press landed on the aimed element, so that the
  // click aims again, as a person does who sees a press go astray. Gives
  // false for a miss, true for a hit, undefined where nothing was aimed at or
  // the page was replaced.
  async function pressed(press, count, aim = null) {
    await probe((aim) => {
      if (window.__probeClicks === undefined) {
        const seen = (window.__probeClicks = { downs: 0, ups: 0, onList: false });
        addEventListener("pointerdown", (e) => {
          seen.downs++;
          seen.onList = Boolean(e.target.closest?.("select"));
          if (!seen.aim) return;
          const { selector, text, index } = seen.aim;
          const element = [...document.querySelectorAll(selector)].filter((x) => text === undefined || x.textContent.trim() === text)[index];
          seen.landed = Boolean(element && (element === e.target || element.contains(e.target)));
          // Kept off the record the test reads back, which holds no elements.
          window.__probePressedOn = seen.landed ? { element, top: element.getBoundingClientRect().top, left: element.getBoundingClientRect().left } : undefined;
        }, { capture: true, passive: true });
        for (const type of ["pointerup", "pointercancel"]) {
          addEventListener(type, (e) => {
            seen.ups++;
            // The page moved under the pointer between press and release (a
            // bar above it went away): the release is elsewhere, so no click
            // reached the element, and the press counts as a miss.
            const on = window.__probePressedOn;
            if (!on || !on.element.isConnected || on.element.contains(e.target)) return;
            const box = on.element.getBoundingClientRect();
            if (box.top !== on.top || box.left !== on.left) seen.landed = false;
          }, { capture: true, passive: true });
        }
      }
      Object.assign(window.__probeClicks, { downs: 0, ups: 0, onList: false, aim, landed: undefined });
      window.__probePressedOn = undefined;
    }, aim);
    await press();
    const seen = await eventually(async () => {
      if (child.exitCode !== null) return "ended";
      const seen = await probe(() => window.__probeClicks ?? "another page");
      return (seen === "another page" || seen.ups >= count || (seen.onList && seen.downs >= count)) && seen;
    }, "the page to see the click");
    return typeof seen === "object" ? seen.landed : undefined;
  }

  const program = {
    home,
    child,
    configDir: join(home, ".config", identifier),
    dataDir: join(home, ".local", "share", identifier),
    windowId,
    log: () => log,
    probe,
    /** Waits until the page's `code` gives a truthy value; gives it. */
    waitFor: (code, what = String(code), ...args) => eventually(() => probe(code, ...args), what).catch(failedWithPicture),
    screenPoint,
    /** Gives the window the keyboard, as a click on its title bar would. */
    focus: () => desktop.xdotool("windowactivate", "--sync", windowId),
    /**
     * Moves the pointer onto `target` and makes sure the page saw it there:
     * the page can move inside a window that kept its size (a bar shown
     * above it as the program starts), and a pointer that lands elsewhere
     * finds the page again and aims anew.
     */
    async moveTo(target, options) {
      for (;;) {
        const { x, y } = await screenPoint(target, options);
        const expected = { x: x - origin.x, y: y - origin.y };
        await desktop.xdotool("mousemove", "--sync", x - 1, y);
        await watchPointer();
        await desktop.xdotool("mousemove", "--sync", x, y);
        const seen = await eventually(() => probe(() => window.__probePointer), "the page to see the pointer");
        if (Math.abs(seen.x - expected.x) <= 1 && Math.abs(seen.y - expected.y) <= 1) return { x, y };
        origin = undefined;
      }
    },
    async click(target, { button = 1, ...options } = {}) {
      const aim = typeof target === "string" ? { selector: target } : target.selector ? target : null;
      const deadline = Date.now() + patienceMs;
      for (;;) {
        await program.moveTo(target, options);
        const landed = await pressed(() => desktop.xdotool("click", button), 1, aim && { ...aim, index: options.index ?? 0 });
        if (landed !== false) return;
        if (Date.now() > deadline) await failedWithPicture(new Error(`every press missed ${JSON.stringify(target)}`));
        origin = undefined;
      }
    },
    async doubleClick(target, options) {
      await program.moveTo(target, options);
      await pressed(() => desktop.xdotool("click", "--repeat", 2, "--delay", 80, 1), 2);
    },
    /**
     * Presses on `from`, moves to `to` in `steps` steps as a hand does, and
     * lets go there. With `underWay` (a page condition) the pointer first
     * starts the drag and waits until the page shows it under way, then
     * finds the target (a drop gap shows only then). With `through`
     * ({ at, until }: a target or page point and a page condition) the
     * pointer rests at `at` on the way until `until` holds, as a hand holds
     * a card at an edge while the page scrolls. `beforeRelease(at)` runs
     * over the target just before the button is let go.
     */
    async drag(from, to, { steps = 12, stepMs = 25, fromOptions, toOptions, underWay, through, beforeRelease } = {}) {
      let start = await program.moveTo(from, fromOptions);
      const late = underWay || through;
      let end = late ? null : await screenPoint(to, toOptions);
      const glide = async (to) => {
        for (let i = 1; i <= steps; i++) {
          const x = Math.round(start.x + ((to.x - start.x) * i) / steps);
          const y = Math.round(start.y + ((to.y - start.y) * i) / steps);
          await desktop.xdotool("mousemove", "--sync", x, y);
          await pause(stepMs);
        }
        start = to;
      };
      await desktop.xdotool("mousedown", 1);
      if (underWay) {
        for (let i = 1; i <= 4; i++) {
          await desktop.xdotool("mousemove", "--sync", start.x + 4 * i, start.y + 2 * i);
          await pause(stepMs);
        }
        start = { x: start.x + 16, y: start.y + 8 };
        await program.waitFor(underWay, "the drag under way");
      }
      if (through) {
        await glide(await screenPoint(through.at));
        // A held hand is never quite still: it stirs a pixel now and then,
        // and each stir tells the page again where the drag is (the view
        // reports a drag only as it moves, and can drop a move while the
        // page is busy).
        let stir = 0;
        await eventually(async () => {
          if (await probe(through.until)) return true;
          stir = 1 - stir;
          await desktop.xdotool("mousemove", "--sync", start.x + stir, start.y);
          await pause(400);
          return false;
        }, `the drag to rest at ${JSON.stringify(through.at)} until ${through.until}`).catch(failedWithPicture);
      }
      end ??= await screenPoint(to, toOptions);
      await glide(end);
      // A last small move over the target, as a hand settles before it lets go.
      await desktop.xdotool("mousemove", "--sync", end.x + 1, end.y);
      await pause(stepMs);
      await beforeRelease?.({ x: end.x + 1, y: end.y });
      await desktop.xdotool("mouseup", 1);
    },
    /** Turns the wheel `notches` times over `target`: down (or up for a negative count), sideways with `shift` or `horizontal`. */
    async wheel(target, notches, { shift = false, horizontal = false, ...options } = {}) {
      await program.moveTo(target, options);
      const button = horizontal ? (notches < 0 ? 6 : 7) : notches < 0 ? 4 : 5;
      if (shift) await desktop.xdotool("keydown", "shift");
      await desktop.xdotool("click", "--repeat", Math.abs(notches), "--delay", 60, button);
      if (shift) await desktop.xdotool("keyup", "shift");
    },
    /** Types `text` at a person's pace (`delayMs` between keys). */
    type: (text, { delayMs = 70 } = {}) => desktop.xdotool("type", "--delay", delayMs, "--", text),
    /** Presses keys such as "ctrl+s" or "Return" in turn. */
    key: (...keys) => desktop.xdotool("key", "--delay", 60, ...keys),
    /** Saves a picture of the page as the screen shows it, as build/screens/`name`.png; gives it. */
    async screenshot(name) {
      const { x, y } = await pageOrigin();
      const [width, height] = await probe(() => [innerWidth, innerHeight]);
      return desktop.screenshot(name, { x, y, width, height });
    },
    /** What the pages reported of refused content and uncaught errors. */
    pageFaults: () => (existsSync(faultsFile) ? readFileSync(faultsFile, "utf8").trim() : ""),
    /** Ends the program as the desktop's session does (the same as Quit) and waits for it. */
    async stop() {
      if (child.exitCode === null) child.kill("SIGTERM");
      let timer;
      await Promise.race([exited, new Promise((r) => (timer = setTimeout(r, patienceMs)))]);
      clearTimeout(timer);
      return program.cleanUp();
    },
    pid: child.pid,
    /** Whether the program has ended. */
    ended: () => child.exitCode !== null || child.signalCode !== null,
    /** Sends `signal` to the program and its web processes at once, as a session that ends sends it to all of them. */
    signalAll(signal) {
      for (const pid of [child.pid, ...processesOf(home)]) {
        try {
          process.kill(pid, signal);
        } catch {
          // already gone
        }
      }
    },
    /** Ends the program and its web processes at once, as a crash or a power cut does. */
    async kill() {
      for (const pid of [child.pid, ...processesOf(home)]) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // already gone
        }
      }
      await exited;
      return program.cleanUp();
    },
    /** Ends what is left of the program; removes its home folder unless the test gave it. */
    async cleanUp() {
      for (const pid of processesOf(home)) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // already gone
        }
      }
      disown();
      const faults = program.pageFaults();
      rmSync(probeDir, { recursive: true, force: true });
      if (ownHome) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      if (faults) throw new Error(`the program's pages met refused content or uncaught errors:\n${faults}`);
    },
  };
  return program;
}

/** Signs in on the sign-in page by typing, as a person does; waits for the planner. */
export async function signInByHand(program, { email = "ada@example.com", password = "correct horse battery" } = {}) {
  await program.waitFor(() => location.pathname === "/login", "the sign-in page");
  await program.focus();
  await program.click("#login-email");
  await program.type(email, { delayMs: 20 });
  await program.waitFor((email) => document.querySelector("#login-email").value === email, "the address typed", email);
  await program.click("#login-password");
  await program.type(password, { delayMs: 20 });
  await program.waitFor((length) => document.querySelector("#login-password").value.length === length, "the password typed", password.length);
  await program.key("Return");
  await program.waitFor(() => location.pathname === "/planner", "the planner after signing in");
}

/** Closes the release notes a first start of this version shows, with a click on "Got it". */
export async function dismissWhatsNew(program) {
  await program.click({ selector: "button", text: "Got it" });
  await program.waitFor(() => ![...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Got it"), "the release notes to close");
}

/** From the start screen: + New Project, Fiction, the short-story starter, Create Project; waits for its board of nine scenes. */
export async function startFromStarter(program) {
  await program.click({ selector: "button", text: "+ New Project" });
  await program.click({ selector: "nav[aria-label='Project kinds'] button span", text: "Fiction" });
  await program.click("[data-starter='short-story']");
  await program.click({ selector: "button", text: "Create Project" });
  await program.waitFor(() => document.querySelectorAll("[data-scene-card]").length >= 9 && !document.querySelector("[data-loading-overlay]"), "the starter's board");
}
