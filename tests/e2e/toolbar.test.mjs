// The planner's toolbar in the real program: the icon strip folds when the
// window is narrowed to its minimum and unfolds when it is widened again, the
// Chapters view comes back after a reload of the view, and the File menu's
// key hints read Ctrl on this platform.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { createProject, startProgram, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

const clickButton = (driver, text) =>
  driver.executeScript(
    "const b = [...document.querySelectorAll('button')].find((b) => b.textContent.includes(arguments[0])); if (!b) throw new Error('no button ' + arguments[0]); b.click();",
    text,
  );
const toolbarCompact = "return document.querySelector('[data-toolbar]')?.hasAttribute('data-compact')";
const chaptersPressed = `
  const b = [...document.querySelectorAll('[data-tour="view-controls"] button')].find((b) => b.textContent.startsWith('Chapters'));
  return b ? b.getAttribute('aria-pressed') : null;`;

describe("the planner's toolbar in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    app = await startProgram({ home });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await clickButton(driver, "New Project");
    await createProject(driver);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("folds the panel icons into the compact strip at the minimum width and restores the full bar when widened", async () => {
    const { driver } = app;
    const window = driver.manage().window();
    const { height } = await window.getRect();
    await window.setRect({ width: 1900, height });
    await waitInPage(driver, "return !document.querySelector('[data-toolbar]').hasAttribute('data-compact')");
    assert.equal(await driver.executeScript("return document.querySelector('[data-tour=\"panel-icons\"]').hasAttribute('data-strip')"), false);

    // Asked for less than the program allows, the window stops at its minimum.
    await window.setRect({ width: 400, height });
    await waitInPage(driver, toolbarCompact);
    const narrow = await driver.executeScript("return window.innerWidth");
    assert.ok(narrow >= 900, `the window went below its minimum: ${narrow}`);
    await waitInPage(driver, "return document.querySelector('[data-tour=\"panel-icons\"][data-strip]') && [...document.querySelectorAll('button')].some((b) => (b.title || b.getAttribute('aria-label') || '').includes('More panels'))");

    await window.setRect({ width: 1900, height });
    await waitInPage(driver, "return !document.querySelector('[data-toolbar]').hasAttribute('data-compact')");
    assert.equal(await driver.executeScript("return document.querySelector('[data-tour=\"panel-icons\"]').hasAttribute('data-strip')"), false);
  });

  it("shows the Chapters view again after a reload of the view", async () => {
    const { driver } = app;
    assert.equal(await driver.executeScript(chaptersPressed), "false");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-tour=\"view-controls\"] button')].find((b) => b.textContent.startsWith('Chapters')).click()");
    await waitInPage(driver, "return localStorage.getItem('pv-chapter-view-v1') === '1'");
    assert.equal(await driver.executeScript(chaptersPressed), "true");

    await driver.navigate().refresh();
    // The switch is drawn before the stored view is read back, so wait for the Chapters view to be shown.
    await waitInPage(driver, "return document.querySelector('[data-toolbar]') && !document.body.innerText.includes('Welcome to Quillarc') && document.querySelector('[data-chapters-view]')");
    assert.equal(await driver.executeScript(chaptersPressed), "true");
    const developPressed = await driver.executeScript(
      "return [...document.querySelectorAll('[data-tour=\"view-controls\"] button')].find((b) => b.textContent.startsWith('Develop')).getAttribute('aria-pressed')");
    assert.equal(developPressed, "false");
  });

  it("gives the File menu's key hints with Ctrl, not the command key", async () => {
    const { driver } = app;
    await clickButton(driver, "File ▾");
    const hints = await waitInPage(driver, `
      const menu = document.querySelector('[role="menu"][aria-label="File"]');
      if (!menu) return null;
      const hint = (label) => [...menu.querySelectorAll('[role="menuitem"]')].find((i) => i.querySelector('span span')?.textContent === label)?.lastElementChild?.textContent;
      return { save: hint('Save'), saveAs: hint('Save As…'), open: hint('Open…'), text: menu.textContent };`);
    assert.equal(hints.save, "Ctrl+S");
    assert.equal(hints.saveAs, "Ctrl+Shift+S");
    assert.equal(hints.open, "Ctrl+O");
    assert.ok(!hints.text.includes("⌘"), hints.text);
  });
});
