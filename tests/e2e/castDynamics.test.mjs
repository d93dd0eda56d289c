// The cast screen in the real program, opened from the menu: in "Conflicts &
// Connections" two characters get a clash whose name survives closing the
// screen at once, and it seeds one scene; in "Character Map" the characters
// stand on a circle, a node dragged and a label renamed are each undone
// alone by Ctrl+Z, which leaves the board as it is; in "Perceptions" a
// reaction is saved with Ctrl+Enter. After Save, Close Project and opening
// the file again all of it is there. The automation session makes no native
// pointer drags, so the drag is pointer events sent from a page script.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { skipReason, until, waitInPage } from "./harness.mjs";
import { hasSessionBus, menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = skipReason(!hasSessionBus && "no session bus") || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1, -1],
      titles: ["Dawn", "Duel", "Rest"],
      chapterTitles: ["Track 1", null, null],
      sceneChars: [["Ann"], ["Ann", "Bo"], ["Bo", "Cy"]],
    },
  ],
  activeId: "b1",
  charProfiles: {
    Ann: [{ id: "a1", type: "what", text: "Find her brother" }],
    Bo: [{ id: "b1", type: "fear", text: "Drowning" }],
  },
  charRelTree: { relationships: [{ id: "r1", chars: ["Ann", "Bo"], label: "Rivals", type: "antagonistic" }], charTitles: {}, nodePositions: {}, clusters: [] },
});

const screen = "document.querySelector('[data-cast-screen]')";
/** Clicks the first element of `selector` whose text or title is `text` (any with null), once it is there. */
const click = (driver, selector, text) =>
  waitInPage(
    driver,
    `const text = ${JSON.stringify(text ?? null)};
     const el = [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => text === null || e.textContent === text || e.title === text);
     if (!el) return false;
     el.click();
     return true;`,
  );
const type = (driver, selector, text) =>
  driver.executeScript(`const f = document.querySelector(arguments[0]); f.focus(); f.select?.(); document.execCommand('insertText', false, arguments[1]);`, selector, text);
const pressUndo = (driver) =>
  driver.executeScript("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true, cancelable: true }))");
const nodeAt = (driver, name) =>
  driver.executeScript(`return document.querySelector('[data-node="${name}"]').getAttribute('transform')`);
const labels = (driver) => driver.executeScript("return [...document.querySelectorAll('[data-label-line]')].map((t) => t.textContent).join(' ')");
const openFileMenu = (driver) => driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'File ▾').click()");
const fileMenuItem = (driver, label) =>
  driver.executeScript(
    "const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === arguments[0]); item.click();",
    label,
  );
const boardTitles = (driver) => driver.executeScript("return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].map((i) => i.value)");

describe("the cast screen in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText, "Cast.qlrc"));
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("makes a connection, moves and renames on the map with its own undo, saves a reaction, and keeps them through Save and reopening", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Cast.qlrc — Quillarc'");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");
    const actions = await menuActions(home);

    // A board edit that Ctrl+Z could undo: a scene inserted before Duel.
    await driver.executeScript("document.getElementById('scene-card-1').dispatchEvent(new MouseEvent('mouseover', { bubbles: true, relatedTarget: document.body }))");
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-add-beat-before'))");
    await waitInPage(driver, "return [...document.querySelectorAll('#scene-card-2 input')].some((i) => i.value === 'Duel')");
    const board = await boardTitles(driver);

    await actions.activate("char-cmm-matrix");
    await waitInPage(driver, `return ${screen}?.dataset.castScreen === 'matrix'`);
    await click(driver, "[data-entry] button", "Find her brother");
    await click(driver, "[data-entry] button", "Drowning");
    await click(driver, "button", "Make Connection");
    await click(driver, '[data-link-type="clash"]', null);
    await waitInPage(driver, "return document.querySelector('[data-connection-row]')");
    await click(driver, "[data-connection-row]", null);
    await type(driver, "[data-connection-card] input", "The inheritance");
    // A scripted click moves no focus: the name field still has it as the screen goes.
    await click(driver, "button", "Planner");
    await waitInPage(driver, `return !${screen}`);

    await actions.activate("char-cmm-matrix");
    await waitInPage(driver, "return document.querySelector('[data-connection-row]')?.textContent.includes('The inheritance')");
    await click(driver, "[data-connection-row]", null);
    await click(driver, "button", "Add to Orphan Scenes");
    await waitInPage(driver, "return [...document.querySelectorAll('[data-connection-card] span')].some((s) => s.textContent === 'Added to Orphan Scenes')");

    await actions.activate("char-cmm-tree");
    await waitInPage(driver, `return ${screen}?.dataset.castScreen === 'tree' && document.querySelector('[data-node="Cy"]')`);
    // Three characters on the circle about the 900 × 600 canvas or the measured one: the first at the top.
    const start = await driver.executeScript(
      "return ['Ann', 'Bo', 'Cy'].map((n) => document.querySelector(`[data-node=\"${n}\"]`).getAttribute('transform').match(/-?[\\d.]+/g).map(Number))",
    );
    assert.ok(start[0][1] < start[1][1] && start[0][1] < start[2][1], `Ann is at the top: ${JSON.stringify(start)}`);
    const cyBefore = await nodeAt(driver, "Cy");
    await driver.executeScript(`
      const rect = document.querySelector('[data-node="Cy"] rect');
      const svg = document.querySelector('[data-map-canvas]');
      const box = rect.getBoundingClientRect();
      const at = (dx, dy) => ({ bubbles: true, pointerId: 7, isPrimary: true, clientX: box.x + box.width / 2 + dx, clientY: box.y + box.height / 2 + dy });
      rect.dispatchEvent(new PointerEvent('pointerdown', at(0, 0)));
      for (let i = 1; i <= 8; i++) svg.dispatchEvent(new PointerEvent('pointermove', at(i * 10, i * 5)));
      svg.dispatchEvent(new PointerEvent('pointerup', at(80, 40)));`);
    await waitInPage(driver, `return document.querySelector('[data-node="Cy"]').getAttribute('transform') !== ${JSON.stringify(cyBefore)}`);
    const cyMoved = await nodeAt(driver, "Cy");

    await click(driver, '[data-relationship-row="r1"]', null);
    await type(driver, "input[aria-label='Relationship label']", "Sworn enemies");
    await driver.executeScript("document.activeElement.blur()");
    await waitInPage(driver, "return [...document.querySelectorAll('[data-label-line]')].some((t) => t.textContent === 'Sworn enemies')");

    await pressUndo(driver);
    await waitInPage(driver, "return [...document.querySelectorAll('[data-label-line]')].some((t) => t.textContent === 'Rivals')");
    assert.equal(await nodeAt(driver, "Cy"), cyMoved);
    await pressUndo(driver);
    await waitInPage(driver, `return document.querySelector('[data-node="Cy"]').getAttribute('transform') === ${JSON.stringify(cyBefore)}`);
    await pressUndo(driver);
    assert.match(await labels(driver), /Rivals/);

    // The relationship is still the selected one: renamed once more, to be saved.
    await type(driver, "input[aria-label='Relationship label']", "Sworn enemies");
    await driver.executeScript("document.activeElement.blur()");
    await waitInPage(driver, "return [...document.querySelectorAll('[data-label-line]')].some((t) => t.textContent === 'Sworn enemies')");

    await actions.activate("char-cmm-perceptions");
    await waitInPage(driver, `return ${screen}?.dataset.castScreen === 'focus'`);
    await click(driver, "[data-perceptions] button", "Bo");
    await click(driver, "[data-perceptions] button", "Fears");
    await type(driver, "[data-reaction-card='Ann'] textarea", "She swims to prove him wrong");
    await driver.executeScript(
      "document.querySelector(\"[data-reaction-card='Ann'] textarea\").dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }))",
    );
    await waitInPage(driver, "return document.querySelector(\"[data-reaction-card='Ann'] [data-reaction]\")?.textContent.includes('She swims to prove him wrong')");
    await click(driver, "button", "Planner");
    await waitInPage(driver, `return !${screen}`);

    // Ctrl+Z while the screen was open left the inserted scene in place; the seeded scene came on top.
    const after = await boardTitles(driver);
    assert.deepEqual(after.filter((t) => t !== "The inheritance"), board);
    assert.equal(after.filter((t) => t === "The inheritance").length, 1);

    await openFileMenu(driver);
    await fileMenuItem(driver, "Save");
    const saved = await until(() => {
      const file = JSON.parse(readFileSync(novel, "utf8"));
      return file.cmmState?.focusItems && file;
    }, "Save to write the cast records");
    assert.deepEqual(saved.cmmState.links.map((l) => [l.linkType, l.name]), [["clash", "The inheritance"]]);
    assert.deepEqual(saved.cmmState.focusItems[0].responses.map((r) => [r.char, r.text]), [["Ann", "She swims to prove him wrong"]]);
    assert.equal(saved.charRelTree.relationships[0].label, "Sworn enemies");
    assert.deepEqual(Object.keys(saved.charRelTree.nodePositions).sort(), ["Ann", "Bo", "Cy"]);

    await openFileMenu(driver);
    await fileMenuItem(driver, "Close Project");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript("document.querySelector(`[data-recent-path=\"${arguments[0]}\"]`).click()", novel);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");
    await actions.activate("char-cmm-tree");
    await waitInPage(driver, "return [...document.querySelectorAll('[data-label-line]')].some((t) => t.textContent === 'Sworn enemies')");
    await actions.activate("char-cmm-matrix");
    await waitInPage(driver, "return document.querySelector('[data-connection-row]')?.textContent.includes('The inheritance')");
    await actions.activate("char-cmm-perceptions");
    await click(driver, "[data-perceptions] button", "Bo");
    await click(driver, "[data-perceptions] button", "Fears");
    await waitInPage(driver, "return document.querySelector(\"[data-reaction-card='Ann'] [data-reaction]\")?.textContent.includes('She swims')");
  });
});
