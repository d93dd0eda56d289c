// The Keyboard Shortcuts dialog in the real program, with real key presses
// from the X server: while it records, a combination another menu item
// holds reaches the dialog and that item does not act; a free combination
// saved for "Timeline" is written to shortcuts.json, and pressing it then
// acts as View › Timeline. "Reset to Defaults" removes the file.

import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { skipReason, startProgram, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const hasXdotool = spawnSync("xdotool", ["version"]).status === 0;
const skip = skipReason(!hasXdotool && "xdotool is not installed") || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Board", slotIds: [null, null], chapterTitles: ["Track 1", null] }],
  activeId: "b1",
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const row = (key) => `document.querySelector('[data-shortcut="${key}"]')`;
const shortcutButton = (key) => `return ${row(key)}?.querySelector('button[title]') ?? null`;

const LISTEN = `
  window.__heard = [];
  for (const name of ["vantry-view-wc", "vantry-view-timeline"]) window.addEventListener(name, (e) => window.__heard.push(e.type));`;

describe("the keyboard shortcuts editor in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let window;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    const file = join(home, "Documents", "Shortcuts.qlrc");
    writeFileSync(file, projectText);
    app = await startProgram({ home, args: [file] });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Shortcuts.qlrc — Quillarc'");
    await find(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");
    window = execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--name", "Shortcuts.qlrc"], { encoding: "utf8" })
      .trim()
      .split("\n")[0];
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  const press = (keys) => {
    execFileSync("xdotool", ["windowfocus", "--sync", window]);
    execFileSync("xdotool", ["key", "--clearmodifiers", keys]);
  };

  it("records past the menu's own keys, saves a free combination and binds it to the menu item", async () => {
    const { driver } = app;
    const settings = join(app.configDir, "shortcuts.json");
    await driver.executeScript(LISTEN);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-edit-shortcuts'))");
    await find(driver, "return document.querySelector('[role=dialog][aria-labelledby=\"shortcuts-title\"]') && !document.body.innerText.includes('Loading…')");

    // Ctrl+Shift+W is Word Count's: the dialog gets it, the item does not act.
    await driver.executeScript(CLICK, await find(driver, shortcutButton("view_timeline")));
    await find(driver, `return ${row("view_timeline")}.textContent.includes('Press keys…')`);
    press("ctrl+shift+w");
    await find(driver, `return ${row("view_timeline")}.textContent.includes('Already used by Word Count')`);
    assert.deepEqual(await driver.executeScript("return window.__heard"), []);

    // Ctrl+Shift+1 is free: recorded by its physical key, not as "!".
    await driver.executeScript(CLICK, await find(driver, shortcutButton("view_timeline")));
    await find(driver, `return ${row("view_timeline")}.textContent.includes('Press keys…')`);
    press("ctrl+shift+1");
    await find(driver, `return ${row("view_timeline")}.querySelector('button[title]').textContent === 'Ctrl+Shift+1'`);
    await driver.executeScript(CLICK, await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent === 'Save' && !b.disabled) ?? null"));
    await find(driver, "return [...document.querySelectorAll('span')].some((s) => s.textContent === 'Saved')");
    assert.equal(JSON.parse(readFileSync(settings, "utf8")).view_timeline, "CmdOrCtrl+Shift+1");

    // Closed, the dialog gives the keys back: the new combination acts as View › Timeline.
    await driver.executeScript(CLICK, await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent === 'Close') ?? null"));
    await find(driver, "return !document.querySelector('[aria-labelledby=\"shortcuts-title\"]')");
    press("ctrl+shift+1");
    await find(driver, "return window.__heard.includes('vantry-view-timeline')");

    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-edit-shortcuts'))");
    await driver.executeScript(CLICK, await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent === 'Reset to Defaults') ?? null"));
    await find(driver, `return ${row("view_timeline")}?.querySelector('button[title]').textContent === 'Ctrl+Shift+T'`);
    assert.equal(existsSync(settings), false);
  });
});
