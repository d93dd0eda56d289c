// Side panels and quick add in the real program: at most two docked panels,
// the oldest closed by a third, the window's minimum width following them;
// Close Project closes them all; quick add from the Add menu stores the
// trimmed name and, for a name already known, only opens its panel.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, waitInPage } from "./harness.mjs";
import { hasSessionBus, menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = (await serviceSkipReason()) || (!hasSessionBus && "no D-Bus session bus");

const clickButton = (driver, text) =>
  driver.executeScript(
    "const b = [...document.querySelectorAll('button')].find((b) => b.textContent.includes(arguments[0])); if (!b) throw new Error('no button ' + arguments[0]); b.click();",
    text,
  );
const clickIcon = (driver, key) => driver.executeScript("document.querySelector(`[data-panel-icon=\"${arguments[0]}\"]`).click()", key);
const shownPanels = "return [...document.querySelectorAll('[data-side-panel]')].map((p) => p.dataset.sidePanel)";
const boardShown = "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')";

/** The width the window keeps when asked to be narrower than any minimum. */
async function narrowestWidth(driver) {
  const window = driver.manage().window();
  const { height } = await window.getRect();
  const { width } = await window.setRect({ width: 600, height });
  return width;
}

async function widen(driver) {
  const window = driver.manage().window();
  const { height } = await window.getRect();
  await window.setRect({ width: 1900, height });
  await waitInPage(driver, "return window.innerWidth >= 1800", 15_000);
}

async function newProject(driver) {
  await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 15_000);
  await clickButton(driver, "New Project");
  await waitInPage(driver, boardShown, 15_000);
}

describe("side panels and quick add in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let actions;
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
    await newProject(driver);
    actions = await menuActions(home);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps the two newest of three panels and holds the window at 1400 px; Close Project closes them", async () => {
    const { driver } = app;
    await widen(driver);
    for (const key of ["char", "location", "kn"]) await clickIcon(driver, key);
    assert.deepEqual(await waitInPage(driver, `const p = (() => { ${shownPanels} })(); return p.length === 2 && p`), ["location", "kn"]);
    assert.ok((await narrowestWidth(driver)) >= 1400);

    await widen(driver);
    await clickButton(driver, "File ▾");
    await clickButton(driver, "Close Project");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 15_000);
    assert.deepEqual(await driver.executeScript(shownPanels), []);
    assert.ok((await narrowestWidth(driver)) < 1000);

    await newProject(driver);
    assert.deepEqual(await driver.executeScript(shownPanels), []);
  });

  it("stores a quick-added name trimmed, and for the same name again only opens her panel", async () => {
    const { driver } = app;
    await widen(driver);
    const addMara = async () => {
      actions.activate("add-character");
      await waitInPage(driver, "return document.querySelector('input[placeholder=\"Name\"]')");
      assert.equal(await driver.executeScript("return document.querySelector('#quick-add-title').textContent"), "New Character");
      // The automation session does not synthesise keys; the text goes in as typing inserts it.
      await driver.executeScript("const f = document.querySelector('input[placeholder=\"Name\"]'); f.focus(); document.execCommand('insertText', false, ' Mara ');");
      await driver.executeScript("[...document.querySelectorAll('[aria-labelledby=\"quick-add-title\"] button')].find((b) => b.textContent === 'Add').click()");
      await waitInPage(driver, "return !document.querySelector('#quick-add-title')");
    };
    const storedChars = "return JSON.parse(localStorage.getItem('pv-extra-chars-v1-' + localStorage.getItem('pv-project-key-v1')) ?? 'null')";

    await addMara();
    assert.deepEqual(await waitInPage(driver, storedChars), ["Mara"]);
    assert.deepEqual(await driver.executeScript(shownPanels), ["char"]);

    await clickIcon(driver, "char");
    await waitInPage(driver, `return (() => { ${shownPanels} })().length === 0`);
    await addMara();
    assert.deepEqual(await waitInPage(driver, `const p = (() => { ${shownPanels} })(); return p.length === 1 && p`), ["char"]);
    assert.deepEqual(await driver.executeScript(storedChars), ["Mara"]);
  });
});
