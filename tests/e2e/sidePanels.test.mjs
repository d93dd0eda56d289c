// Side panels and quick add in the real program: at most two docked panels,
// the oldest closed by a third, the window's minimum width following them;
// Close Project closes them all; quick add from the Add menu stores the
// trimmed name and, for a name already known, only opens its panel; the
// beat writer's next beat passes over a Chapter Header card; a character
// deleted in the Character Engine leaves the cards of every board.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, createProject, skipReason, startProgram, waitInPage } from "./harness.mjs";
import { hasSessionBus, menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = (await serviceSkipReason()) || skipReason(!hasSessionBus && "no D-Bus session bus");

const clickButton = (driver, text) =>
  driver.executeScript(
    "const b = [...document.querySelectorAll('button')].find((b) => b.textContent.includes(arguments[0])); if (!b) throw new Error('no button ' + arguments[0]); b.click();",
    text,
  );
const shownPanels = "return [...document.querySelectorAll('[data-side-panel]')].map((p) => p.dataset.sidePanel)";
const boardShown = "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')";

/** Shows `planners` as the open project after a reload: written as the page goes, after its own working copy. */
async function reloadWithBoards(driver, planners) {
  await driver.executeScript(
    `const [boards, key] = arguments;
    addEventListener("pagehide", () => {
      localStorage.setItem("pv-planners-v1", boards);
      localStorage.setItem("pv-project-key-v1", key);
      localStorage.removeItem("pv-project-closed");
    });`,
    JSON.stringify({ planners, activeId: planners[0].id }),
    planners[0].id,
  );
  await driver.navigate().refresh();
}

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
  await waitInPage(driver, "return window.innerWidth >= 1800");
}

async function newProject(driver) {
  await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
  await clickButton(driver, "New Project");
  await createProject(driver);
  await waitInPage(driver, boardShown);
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
    for (const key of ["char", "location", "kn"]) await clickPanelIcon(driver, key);
    assert.deepEqual(await waitInPage(driver, `const p = (() => { ${shownPanels} })(); return p.length === 2 && p`), ["location", "kn"]);
    assert.ok((await narrowestWidth(driver)) >= 1400);

    await widen(driver);
    await clickButton(driver, "File ▾");
    await clickButton(driver, "Close Project");
    // The board's daily word history may have been written meanwhile, which asks first.
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc') || document.body.innerText.includes('Close without Saving')");
    if (await driver.executeScript("return document.body.innerText.includes('Close without Saving')")) await clickButton(driver, "Close without Saving");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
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

    await clickPanelIcon(driver, "char");
    await waitInPage(driver, `return (() => { ${shownPanels} })().length === 0`);
    await addMara();
    assert.deepEqual(await waitInPage(driver, `const p = (() => { ${shownPanels} })(); return p.length === 1 && p`), ["char"]);
    assert.deepEqual(await driver.executeScript(storedChars), ["Mara"]);
  });

  it("steps the beat writer from a scene over a Chapter Header card to the next scene", async () => {
    const { driver } = app;
    // A scene, a Chapter Header card, a scene.
    await reloadWithBoards(driver, [
      { id: "board-nav", name: "Navigation", slotIds: [-1, -2, -1], titles: ["Opening", "Part Two", "Landing"], chapterTitles: ["Track 1", null, null] },
    ]);
    const pen = await waitInPage(driver, "return document.querySelector('#scene-card-0 [title=\"Open Beat Writer\"]')");
    await driver.executeScript("arguments[0].click()", pen);
    const next = await waitInPage(driver, "return document.querySelector('[aria-label=\"Next beat\"]')");
    assert.equal(await next.getAttribute("title"), "Landing →");
    await driver.executeScript("arguments[0].click()", next);
    await waitInPage(driver, "return document.querySelector('[aria-label=\"Previous beat\"]')?.title === '← Opening'");
    // The last scene has no next beat.
    assert.equal(await driver.executeScript("return document.querySelector('[aria-label=\"Next beat\"]')"), null);
  });

  it("removes a character deleted in the Character Engine from the cards of both boards", async () => {
    const { driver } = app;
    const chips = "return [...document.querySelectorAll('#scene-card-0 [data-char-chip]')].map((c) => c.dataset.charChip)";
    await reloadWithBoards(driver, [
      { id: "board-one", name: "One", slotIds: [-1], titles: ["Harbour"], chapterTitles: ["Track 1"], sceneChars: [["Mara", "Bo"]] },
      { id: "board-two", name: "Two", slotIds: [-1], titles: ["Mill"], chapterTitles: ["Track 1"], sceneChars: [["Mara"]] },
    ]);
    await waitInPage(driver, `const c = (() => { ${chips} })(); return c.includes("Mara") && c`);
    await widen(driver);
    if (!(await driver.executeScript("return document.querySelector('[data-side-panel=\"char\"]')"))) await clickPanelIcon(driver, "char");
    await driver.executeScript("arguments[0].click()", await waitInPage(driver, "return document.querySelector('[data-character-row=\"Mara\"]')"));
    await clickButton(driver, "Remove Character");
    await waitInPage(driver, "return document.querySelector('[role=\"alertdialog\"][aria-label=\"Remove “Mara”?\"]')");
    await clickButton(driver, "Permanently Delete");
    assert.deepEqual(await waitInPage(driver, `const c = (() => { ${chips} })(); return !c.includes("Mara") && c`), ["Bo"]);

    await driver.executeScript("document.querySelector('[data-tour=\"board-btn\"]').click()");
    const two = await waitInPage(driver, "return [...document.querySelectorAll('[title=\"Click to switch · Double-click to rename\"]')].find((b) => b.textContent.includes('Two'))");
    await driver.executeScript("arguments[0].click()", two);
    await waitInPage(driver, "return document.querySelector('#scene-card-0 [aria-label=\"Title\"]')?.value === 'Mill'");
    assert.deepEqual(await driver.executeScript(chips), []);
  });
});
