// The native menu bar from outside: the program's actions are listed and
// activated over the session bus, as the desktop does for its menus, and the
// page hears the window events they send. The shortcut commands write the
// settings file in the program's configuration directory.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { identifier, invokeInPage, skipReason, startProgram, until, waitInPage } from "./harness.mjs";

const objectPath = "/" + identifier.replaceAll(".", "/");
const hasSessionBus = Boolean(process.env.DBUS_SESSION_BUS_ADDRESS);

function gdbus(dest, path, method, ...args) {
  return execFileSync("gdbus", ["call", "--session", "--dest", dest, "--object-path", path, "--method", method, ...args], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
}

const quoted = (text) => [...text.matchAll(/'([^']*)'/g)].map((m) => m[1]);

// Several programs may share the bus; ours is the peer whose process runs
// with this test's home folder.
function findProgramOnBus(home) {
  const names = quoted(gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"));
  for (const name of names.filter((n) => n.startsWith(":"))) {
    let pid;
    try {
      pid = gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", name).match(/uint32 (\d+)/)[1];
      const environ = readFileSync(`/proc/${pid}/environ`, "utf8").split("\0");
      if (!environ.includes(`HOME=${home}`)) continue;
      gdbus(name, objectPath, "org.gtk.Actions.List");
      return name;
    } catch {
      // a peer that went away, or one without our actions
    }
  }
  return null;
}

// Records the window events the menu sends, in the page, from now on.
const LISTEN = `
  window.__menuEvents = [];
  if (!window.__menuListening) {
    window.__menuListening = true;
    for (const name of ["vantry-file-save", "vantry-file-new", "vantry-navigate", "vantry-view-mini-stacked"]) {
      window.addEventListener(name, (e) => window.__menuEvents.push([e.type, e.detail ?? null]));
    }
  }`;

// The events heard once at least `count` have arrived (or all heard so far, after a while).
async function heardEvents(driver, count) {
  try {
    await waitInPage(driver, `return window.__menuEvents.length >= ${count}`);
  } catch {
    // the assertion shows what did arrive
  }
  return driver.executeScript("return window.__menuEvents");
}

describe("the native menu bar over the session bus", { skip: skipReason(!hasSessionBus && "no D-Bus session bus") }, () => {
  let app;
  let bus;
  const actions = {
    list: () => quoted(gdbus(bus, objectPath, "org.gtk.Actions.List")),
    enabled: (id) => gdbus(bus, objectPath, "org.gtk.Actions.Describe", id).startsWith("((true"),
    activate: (id) => gdbus(bus, objectPath, "org.gtk.Actions.Activate", id, "[]", "{}"),
  };

  before(async () => {
    app = await startProgram();
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    bus = await until(() => findProgramOnBus(app.home), "the program on the session bus");
  });
  after(async () => {
    await app?.stop();
  });

  it("lists one action per menu item with an id", () => {
    const listed = new Set(actions.list());
    for (const id of ["file-new", "file-save", "card-full-stacked", "report-relationships", "lang-en-us", "help-probe"]) {
      assert.ok(listed.has(id), id);
    }
    assert.ok([...listed].filter((a) => !a.startsWith("std.")).length >= 97);
  });

  it("brings the user to the planner first, then acts on it", async () => {
    // A page other than the planner, which would report itself shown.
    await app.driver.get("quillarc://localhost/menu-test");
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    assert.deepEqual(await invokeInPage(app.driver, "set_planner_menu_active", { active: false }), { ok: true, value: null });
    await app.driver.executeScript(LISTEN);
    assert.equal(actions.enabled("file-save"), false);
    assert.equal(actions.enabled("file-new"), true);

    actions.activate("file-new");
    assert.deepEqual(await heardEvents(app.driver, 1), [["vantry-navigate", "/planner"]]);

    assert.deepEqual(await invokeInPage(app.driver, "set_planner_menu_active", { active: true }), { ok: true, value: null });
    await until(() => actions.enabled("file-save"), "File › Save enabled");
    await app.driver.executeScript(LISTEN);
    actions.activate("file-save");
    actions.activate("file-new");
    assert.deepEqual(await heardEvents(app.driver, 2), [
      ["vantry-file-save", null],
      ["vantry-file-new", null],
    ]);
  });

  it("keeps the card-view marks as set_card_view leaves them", async () => {
    assert.equal((await invokeInPage(app.driver, "set_card_view", { active: "card-mini-stacked" })).ok, true);
    const state = (id) => gdbus(bus, objectPath, "org.gtk.Actions.Describe", id).includes("<true>");
    await until(() => state("card-mini-stacked"), "the mini stacked cards' menu item checked");
    assert.equal(state("card-full-stacked"), false);
    await app.driver.executeScript(LISTEN);
    actions.activate("card-mini-stacked");
    assert.deepEqual(await heardEvents(app.driver, 1), [["vantry-view-mini-stacked", null]]);
  });
});

describe("Quit", { skip: skipReason(!hasSessionBus && "no D-Bus session bus") }, () => {
  let app;
  let bus;
  before(async () => {
    app = await startProgram();
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    bus = await until(() => findProgramOnBus(app.home), "the program on the session bus");
  });
  after(async () => {
    await app?.stop();
  });

  it("asks a page that guards the main window first, and ends once the page closes the window", async () => {
    await app.driver.executeScript(`
      window.__closeRequests = 0;
      window.__quillarcEmit = (event) => {
        if (event === "window://close-requested") window.__closeRequests += 1;
      };`);
    assert.deepEqual(await invokeInPage(app.driver, "plugin:event|listen", { event: "window://close-requested" }), { ok: true, value: null });

    gdbus(bus, objectPath, "org.gtk.Actions.Activate", "std.quit", "[]", "{}");
    await waitInPage(app.driver, "return window.__closeRequests === 1");
    assert.ok(findProgramOnBus(app.home), "the program waits for the page");

    await app.driver.executeScript("window.webkit.messageHandlers.quillarc.postMessage({ cmd: 'plugin:window|destroy', args: { label: 'main' } })");
    await until(() => !findProgramOnBus(app.home), "the program to leave the session bus");
  });
});

describe("the shortcut settings file", () => {
  let app;
  before(async () => {
    app = await startProgram();
    await waitInPage(app.driver, "return document.readyState === 'complete'");
  });
  after(async () => {
    await app?.stop();
  });

  const file = () => join(app.configDir, "shortcuts.json");

  it("is written on save, replacing the record in force, and removed on reset", async () => {
    assert.equal(existsSync(file()), false);
    const before = await invokeInPage(app.driver, "get_shortcuts");
    assert.equal(before.ok, true);
    assert.equal(before.value.version, 4);
    assert.equal(before.value.help_probe, null);

    const config = { ...before.value, help_probe: "CmdOrCtrl+Shift+H", add_board: null };
    assert.deepEqual(await invokeInPage(app.driver, "save_shortcuts", { config }), { ok: true, value: null });
    const text = readFileSync(file(), "utf8");
    assert.match(text, /^\{\n {2}"version": 4,\n {2}"view_locations": "CmdOrCtrl\+Shift\+L",\n/);
    assert.match(text, /\n {2}"add_board": null,\n/);
    assert.match(text, /\n {2}"help_probe": "CmdOrCtrl\+Shift\+H"\n\}$/);
    assert.deepEqual((await invokeInPage(app.driver, "get_shortcuts")).value, config);

    const reset = await invokeInPage(app.driver, "reset_shortcuts");
    assert.deepEqual(reset, before);
    assert.equal(existsSync(file()), false);
  });

  it("answers the system's error text when the file cannot be written", async () => {
    mkdirSync(file(), { recursive: true });
    const before = await invokeInPage(app.driver, "get_shortcuts");
    const saved = await invokeInPage(app.driver, "save_shortcuts", { config: { ...before.value, view_sq: "CmdOrCtrl+Q" } });
    assert.equal(saved.ok, false);
    assert.match(saved.error, /Is a directory/);
    assert.deepEqual(await invokeInPage(app.driver, "get_shortcuts"), before);
    assert.deepEqual(readdirSync(file()), []);
  });
});
