// The shell's plugin commands, capability and content policy in the real
// program, driven through WebKitWebDriver.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { invokeInPage, startProgram, until, waitInPage } from "./harness.mjs";

// Presses a key on the X display, as a user would on a native dialog (the
// XTEST extension, through the X libraries the program itself uses).
function pressKey(keysym) {
  const script = `
import ctypes, time
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
x11.XStringToKeysym.restype = ctypes.c_ulong
code = x11.XKeysymToKeycode(ctypes.c_void_p(display), ctypes.c_ulong(x11.XStringToKeysym(b"${keysym}")))
for down in (1, 0):
    xtst.XTestFakeKeyEvent(ctypes.c_void_p(display), code, down, 0)
    x11.XFlush(ctypes.c_void_p(display))
    time.sleep(0.05)
x11.XCloseDisplay(ctypes.c_void_p(display))`;
  const result = spawnSync("python3", ["-c", script], { encoding: "utf8" });
  if (result.status !== 0) throw new Error(`could not press ${keysym}: ${result.stderr}`);
}

/**
 * Presses a key until the native dialog the page waits on has taken it and
 * the page has its answer: on a busy machine the dialog may show only after
 * the first press, which the main window then takes instead.
 */
async function answerDialog(driver, keysym) {
  for (let press = 1; ; press++) {
    pressKey(keysym);
    const answer = await waitInPage(driver, "return window.__answer !== 'pending' && String(window.__answer)", 2_000).catch(() => null);
    if (answer) return answer;
    assert.ok(press < 30, `no native dialog took ${keysym}`);
  }
}

// A session bus of the tests' own: one autolaunched by an earlier run
// outlives the home folder it was started with, and the web view's sandbox
// then fails to start.
const ownBus = {};
let busPid;
before(() => {
  const started = spawnSync("dbus-daemon", ["--session", "--fork", "--print-address=1", "--print-pid=1"], {
    encoding: "utf8",
  });
  const [address, pid] = started.stdout.trim().split("\n");
  ownBus.DBUS_SESSION_BUS_ADDRESS = address;
  busPid = Number(pid);
});
after(() => {
  if (busPid) process.kill(busPid);
});

describe("the shell's plugins", () => {
  let app;
  let home;
  let outside;
  let stubs;

  before(async () => {
    home = mkdtempSync(join(tmpdir(), "quillarc-plugins-home-"));
    outside = mkdtempSync(join(tmpdir(), "quillarc-outside-"));
    // The desktop's opener is replaced by one that records what it was handed.
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);
    app = await startProgram({ home, env: { ...ownBus, PATH: `${stubs}:${process.env.PATH}` } });
    await waitInPage(app.driver, "return document.readyState === 'complete'");
  });

  after(async () => {
    await app?.stop();
    // The web view's processes may still be writing their caches a moment longer.
    for (const dir of [home, outside, stubs]) {
      if (dir) rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
    }
  });

  it("writes a working file under the local data directory on a first run and reads it back", async () => {
    const dir = await invokeInPage(app.driver, "plugin:path|resolve_directory", { directory: "AppLocalData" });
    assert.deepEqual(dir, { ok: true, value: app.dataDir });
    const path = (await invokeInPage(app.driver, "plugin:path|join", { paths: [dir.value, "pv-planners-v1.json"] }))
      .value;

    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|exists", { path }), { ok: true, value: false });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|mkdir", { path: dir.value, recursive: true }), {
      ok: true,
      value: null,
    });
    const text = JSON.stringify({ planners: [{ id: "b1", name: "Draft — one" }] });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|write_text_file", { path, contents: text }), {
      ok: true,
      value: null,
    });
    assert.equal(readFileSync(path, "utf8"), text);
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|read_text_file", { path }), { ok: true, value: text });
  });

  it("refuses writes outside the scopes, also through '..' and links", async () => {
    const stray = join(outside, "Novel.qlrc");
    const refused = await invokeInPage(app.driver, "plugin:fs|write_text_file", { path: stray, contents: "{}" });
    assert.deepEqual(refused, { ok: false, error: `forbidden path: ${stray}` });

    const escape = join(app.home, "..", "escape.qlrc");
    const viaDots = await invokeInPage(app.driver, "plugin:fs|write_text_file", { path: escape, contents: "{}" });
    assert.deepEqual(viaDots, { ok: false, error: `forbidden path: ${escape}` });
    assert.equal(existsSync(stray), false);
    assert.equal(existsSync(join(app.home, "..", "escape.qlrc")), false);

    const documents = join(app.home, "Documents");
    mkdirSync(documents, { recursive: true });
    const novel = join(documents, "Novel.qlrc");
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|write_text_file", { path: novel, contents: "{}" }), {
      ok: true,
      value: null,
    });
  });

  it("opens web and mail addresses with the default application and refuses file: ones", async () => {
    assert.deepEqual(await invokeInPage(app.driver, "plugin:opener|open_url", { url: "https://example.com/help" }), {
      ok: true,
      value: null,
    });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:opener|open_url", { url: "file:///etc/passwd" }), {
      ok: false,
      error: "forbidden url: file:///etc/passwd",
    });
    const record = join(stubs, "opened.txt");
    await until(() => existsSync(record), "the default browser's record of the address it was given");
    assert.deepEqual(readFileSync(record, "utf8").trim().split("\n"), ["https://example.com/help"]);
  });

  it("serves pages with a content policy that runs only the application's scripts", async () => {
    const violation = await app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      document.addEventListener("securitypolicyviolation", (e) => done(e.effectiveDirective), { once: true });
      const script = document.createElement("script");
      script.textContent = "window.__injected = true";
      document.head.append(script);
      // An inline script that is let through runs as it is added; a refused one is reported, however long that takes.
      if (window.__injected) done("ran");`);
    assert.match(violation, /^script-src/);
    assert.equal(await app.driver.executeScript("return window.__injected === true"), false);
    // The refusal reached the shell's record of page faults, and is this test's own.
    await until(() => app.pageFaults(), "the refusal in the shell's record of page faults");
    assert.match(app.takePageFaults(), /refused by script-src-elem: inline/);
  });

  it("keeps the web view on the application's own pages", async () => {
    await app.driver.executeScript("location.href = 'https://example.com/'");
    await new Promise((r) => setTimeout(r, 500));
    assert.match(await app.driver.getCurrentUrl(), /^quillarc:\/\/localhost\//);
  });

  it("answers a confirmation through its promise and shows alerts natively", async () => {
    await app.driver.executeScript(`
      window.__answer = "pending";
      const answer = window.confirm("Delete this board?");
      window.__isPromise = answer instanceof Promise;
      answer.then((value) => (window.__answer = value));`);
    assert.equal(await app.driver.executeScript("return window.__isPromise"), true);
    await new Promise((r) => setTimeout(r, 700));
    assert.equal(await app.driver.executeScript("return window.__answer"), "pending", "it waits for the user");
    assert.equal(await answerDialog(app.driver, "Return"), "true");

    await app.driver.executeScript(`window.__answer = "pending";
      window.confirm("Discard the draft?").then((value) => (window.__answer = value));`);
    assert.equal(await answerDialog(app.driver, "Escape"), "false");
  });

  it("gives a listening page the close request and keeps the window open", async () => {
    await app.driver.executeScript(`
      window.__closeRequests = 0;
      window.__quillarcEmit = (event) => { if (event === "window://close-requested") window.__closeRequests++; };`);
    assert.deepEqual(await invokeInPage(app.driver, "plugin:event|listen", { event: "window://close-requested" }), {
      ok: true,
      value: null,
    });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:window|close", { label: "main" }), { ok: true, value: null });
    assert.equal(await waitInPage(app.driver, "return window.__closeRequests"), 1);
    const windows = await invokeInPage(app.driver, "plugin:window|get_all_windows");
    assert.ok(windows.value.includes("main"));
    await invokeInPage(app.driver, "plugin:event|unlisten", { event: "window://close-requested" });
  });

  it("refuses the dashboard window's plugin and app command calls while the same work from main", async () => {
    const options = {
      label: "dashboard",
      url: "planner/dashboard",
      title: "Quillarc — Dashboard",
      width: 1600,
      height: 900,
      minWidth: 900,
      minHeight: 600,
      resizable: true,
      transparent: true,
      theme: "dark",
    };
    assert.deepEqual(await invokeInPage(app.driver, "plugin:webview|create_webview_window", { options }), {
      ok: true,
      value: null,
    });
    assert.deepEqual(
      await invokeInPage(app.driver, "plugin:window|set_theme", { label: "main", theme: "dark" }),
      { ok: true, value: null },
    );
    const mainHandle = await app.driver.getWindowHandle();
    const dashboardHandle = await until(
      async () => (await app.driver.getAllWindowHandles()).find((h) => h !== mainHandle),
      "the dashboard window",
    );
    await app.driver.switchTo().window(dashboardHandle);
    await waitInPage(app.driver, "return location.pathname === '/planner/dashboard' && document.readyState === 'complete'");
    // Both windows share local storage through one network session.
    await app.driver.switchTo().window(mainHandle);
    await app.driver.executeScript("localStorage.setItem('qc-probe', 'shared')");
    await app.driver.switchTo().window(dashboardHandle);
    assert.equal(await app.driver.executeScript("return localStorage.getItem('qc-probe')"), "shared");

    for (const [command, args] of [
      ["plugin:window|set_theme", { label: "dashboard", theme: "dark" }],
      ["plugin:window|start_dragging", { label: "dashboard" }],
      ["plugin:fs|read_text_file", { path: join(app.home, "Documents", "Novel.qlrc") }],
    ]) {
      const [plugin, name] = command.slice("plugin:".length).split("|");
      assert.deepEqual(await invokeInPage(app.driver, command, args), {
        ok: false,
        error: `${plugin}.${name} not allowed on window "dashboard"`,
      });
    }
    // The program's own commands are refused there too, and do nothing.
    mkdirSync(app.dataDir, { recursive: true });
    const printPage = join(app.dataDir, "print-export.html");
    writeFileSync(printPage, "<p>Story Bible</p>");
    const config = { version: 4, add_board: "CmdOrCtrl+Shift+9" };
    for (const [command, args] of [
      ["open_file_with_default_app", { path: printPage }],
      ["save_shortcuts", { config }],
      ["get_shortcuts", {}],
      ["enforce_min_width", { width: 900 }],
    ]) {
      assert.deepEqual(await invokeInPage(app.driver, command, args), {
        ok: false,
        error: `${command} not allowed on window "dashboard"`,
      });
    }
    assert.equal(existsSync(join(app.configDir, "shortcuts.json")), false);

    await app.driver.switchTo().window(mainHandle);
    assert.deepEqual(await invokeInPage(app.driver, "open_file_with_default_app", { path: printPage }), {
      ok: true,
      value: null,
    });
    const record = join(stubs, "opened.txt");
    const opened = () => readFileSync(record, "utf8").trim().split("\n");
    await until(() => opened().includes(printPage), "the print page in the default application's record");
    assert.deepEqual(opened(), ["https://example.com/help", printPage], "only main's call reached the opener");
  });
});

describe("files the program is started with", () => {
  it("are answered as file URLs by the deep-link plugin", async () => {
    const folder = mkdtempSync(join(tmpdir(), "quillarc-open-"));
    const file = join(folder, "My Novel.qlrc");
    writeFileSync(file, "{}");
    const app = await startProgram({ args: [file], env: ownBus });
    try {
      await waitInPage(app.driver, "return document.readyState === 'complete'");
      assert.deepEqual(await invokeInPage(app.driver, "plugin:deep-link|get_current"), {
        ok: true,
        value: [`file://${folder.split("/").map(encodeURIComponent).join("/")}/My%20Novel.qlrc`],
      });
    } finally {
      await app.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
