// The stack popup in the real program: a stack reordered by dragging one
// card onto another in the popup, and a stacked card's Tension set there,
// are both in the project file after File › Save and both back after Close
// Project and opening the file again. The automation session makes no
// native drags, so the page's own drag events are sent from a script.

import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

/** Slot 0, "Harbour", holds two stacked cards: "Rope" and "Lantern". */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1],
      titles: ["Harbour", "Cellar"],
      chapterTitles: ["Track 1", null],
      slotStacks: [[-1, -1], null],
      stackTitles: [["Rope", "Lantern"], null],
    },
  ],
  activeId: "b1",
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const menuItem = (driver, label) =>
  driver.executeScript(
    "const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === arguments[0]); if (!item) throw new Error('no menu item ' + arguments[0]); item.click();",
    label,
  );
const openFileMenu = (driver) => driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'File ▾').click()");
const popupTitles = "return [...document.querySelectorAll('[data-stack-popup] [data-popup-card] input[aria-label=\"Title\"]')].map((i) => i.value)";
const tensionOf = (title) =>
  `const card = [...document.querySelectorAll('[data-stack-popup] [data-popup-card]')].find((c) => c.querySelector('input[aria-label="Title"]').value === ${JSON.stringify(title)});
   return card?.querySelector('button[title="Tension — click to cycle"]')?.textContent ?? null`;

async function openPopup(driver) {
  const strip = await find(driver, "return document.querySelector('#scene-card-0 button[title=\"Open stack popup\"]')");
  await driver.executeScript(CLICK, strip);
  await find(driver, "return document.querySelectorAll('[data-stack-popup] [data-popup-card]').length === 3");
}

describe("the stack popup in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let file;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    file = join(home, "Documents", "Stacks.qlrc");
    writeFileSync(file, projectText);
    app = await startProgram({ home, args: [file] });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Stacks.qlrc — Quillarc'");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps a reordered stack and a stacked card's Tension through Save, Close Project and opening again", async () => {
    const { driver } = app;
    await openPopup(driver);
    assert.deepEqual(await driver.executeScript(popupTitles), ["Harbour", "Rope", "Lantern"]);

    // "Lantern" dropped onto "Rope" takes its place.
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-stack-popup] [data-popup-card]');
      const data = new DataTransfer();
      const fire = (type, target) => target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data }));
      fire('dragstart', cards[2]);
      fire('dragover', cards[1]);
      fire('drop', cards[1]);
      fire('dragend', cards[2]);`);
    await find(driver, `return JSON.stringify((() => { ${popupTitles} })()) === '["Harbour","Lantern","Rope"]'`);

    const tension = await find(driver, `
      const card = [...document.querySelectorAll('[data-stack-popup] [data-popup-card]')].find((c) => c.querySelector('input[aria-label="Title"]').value === 'Rope');
      return card?.querySelector('button[title="Tension — click to cycle"]') ?? null`);
    await driver.executeScript(CLICK, tension);
    const ropeTension = await find(driver, `const t = (() => { ${tensionOf("Rope")} })(); return t && t.includes('●') && t`);

    await driver.executeScript("(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))");
    await find(driver, "return !document.querySelector('[data-stack-popup]')");
    await openFileMenu(driver);
    await menuItem(driver, "Save");
    const saved = await until(() => {
      const project = JSON.parse(readFileSync(file, "utf8"));
      return project.planners[0].stackTitles?.[0]?.[0] === "Lantern" && project;
    }, "Save to write the reordered stack");
    assert.deepEqual(saved.planners[0].stackTitles[0], ["Lantern", "Rope"]);

    await openFileMenu(driver);
    await menuItem(driver, "Close Project");
    await find(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript("document.querySelector(`[data-recent-path=\"${arguments[0]}\"]`).click()", file);
    await openPopup(driver);
    assert.deepEqual(await driver.executeScript(popupTitles), ["Harbour", "Lantern", "Rope"]);
    assert.equal(await driver.executeScript(tensionOf("Rope")), ropeTension);
    assert.notEqual(await driver.executeScript(tensionOf("Lantern")), ropeTension);
  });
});
