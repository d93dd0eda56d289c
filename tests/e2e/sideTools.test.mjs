// Probe and the Story Timeline in the real program. A zone added in the
// timeline and a scene assigned to it are saved with the project and shown
// again after a reload of the view; Ctrl+K opens Probe, a word from the other board's note lists that
// scene with its board's name, and Enter shows it on that board. A note made
// in the notes panel and linked to a scene shows on that card; a snapshot
// saved from File › Snapshots restores after an edit, and File › History
// lists the edit as "Just now".

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1, -1],
      titles: ["Dawn", "Harbour watch", "Rest"],
      chapterTitles: ["Track 1", null, null],
      slotDateValues: [null, "2025-03-03", null],
    },
    {
      id: "b2",
      name: "Second",
      slotIds: [-1, -1],
      titles: ["Storm", "Keeper"],
      chapterTitles: ["Track 1", null],
      notes: [null, "<p>The <strong>lighthouse</strong> lamp is out.</p>"],
    },
  ],
  activeId: "b1",
});

const boardShown = "return document.querySelector('[data-lane=\"Track 1\"]')";
const timeline = "document.querySelector('[data-side-panel=\"timeline\"]')";
const clickIn = (driver, scope, text) =>
  driver.executeScript(
    `const b = [...${scope}.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0]); if (!b) throw new Error('no button ' + arguments[0]); b.click();`,
    text,
  );
/** The automation session does not synthesise keys; key presses go in as the page's listeners take them. */
const press = (driver, key, init = {}) =>
  driver.executeScript(
    "(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: arguments[0], bubbles: true, cancelable: true, ...arguments[1] }))",
    key,
    init,
  );
const type = (driver, text) => driver.executeScript("document.execCommand('insertText', false, arguments[0])", text);


describe("side tools in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText, "Tools.qlrc"));
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Tools.qlrc — Quillarc'");
    await waitInPage(driver, boardShown);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps a timeline zone and the scene assigned to it through Save and a reload", async () => {
    const { driver } = app;
    const window = driver.manage().window();
    await window.setRect({ width: 1900, height: (await window.getRect()).height });
    await clickPanelIcon(driver, "timeline");
    await waitInPage(driver, `return ${timeline}`);
    await clickIn(driver, timeline, "zones");
    await clickIn(driver, timeline, "+ Add date zone");
    await driver.executeScript("arguments[0].focus()", await waitInPage(driver, `return ${timeline}.querySelector('input[aria-label="New zone name"]')`));
    await type(driver, "First day");
    await press(driver, "Enter");
    await waitInPage(driver, `return ${timeline}.querySelector('[data-zone-line="First day"]')`);
    await clickIn(driver, timeline, "timeline");
    await driver.executeScript(`${timeline}.querySelector('[data-timeline-row="1"]').click()`);
    await driver.executeScript(
      `[...${timeline}.querySelectorAll('[role=menu] [role=menuitem]')].find((b) => b.textContent === 'First day').click()`,
    );
    const zoneText = `return ${timeline}?.querySelector('[data-zone="First day"]')?.innerText ?? ''`;
    const shown = await waitInPage(driver, `const t = (() => { ${zoneText} })(); return t.includes('Harbour watch') && t`);
    assert.match(shown, /Monday 3 March 2025/);

    // The program opens its launch file again on a reload of the view, so the file is saved first.
    await clickIn(driver, "document", "File ▾");
    await driver.executeScript(
      "[...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === 'Save').click()",
    );
    await until(() => {
      const saved = JSON.parse(readFileSync(novel, "utf8"));
      const zone = saved.storyDateZones?.find((z) => z.name === "First day");
      return zone && saved.planners[0].slotDates?.[1] === zone.id;
    }, "Save to write the zone and its scene");

    await driver.navigate().refresh();
    await waitInPage(driver, boardShown);
    if (!(await driver.executeScript(`return ${timeline}`))) await clickPanelIcon(driver, "timeline");
    const again = await waitInPage(driver, `const t = (() => { ${zoneText} })(); return t.includes('Harbour watch') && t`);
    assert.match(again, /Monday 3 March 2025/);
  });

  it("finds a word of the other board's note with Ctrl+K and shows that scene on its board", async () => {
    const { driver } = app;
    await driver.executeScript("document.activeElement?.blur()");
    await press(driver, "k", { ctrlKey: true });
    await waitInPage(driver, "return document.activeElement?.getAttribute('aria-label') === 'Probe search'");
    await type(driver, "lighthouse");
    const rows = await waitInPage(
      driver,
      "const r = [...document.querySelectorAll('[data-probe-scene]')]; return r.length > 0 && r.map((e) => [e.dataset.probeScene, e.querySelector('[data-probe-board]')?.textContent, e.querySelector('[data-probe-snippet]')?.textContent])",
    );
    assert.deepEqual(rows, [["b2:1", "Second", "The lighthouse lamp is out."]]);
    await press(driver, "Enter");
    await waitInPage(driver, "return !document.querySelector('[data-probe]')");
    await waitInPage(driver, "return document.querySelector('#scene-card-1 [aria-label=\"Title\"]')?.value === 'Keeper'");
  });

  it("shows a linked note on its card, restores a snapshot after an edit and lists the edit in the history", async () => {
    const { driver } = app;
    await clickPanelIcon(driver, "notes");
    const panel = "document.querySelector('[data-notes-panel]')";
    await waitInPage(driver, `return ${panel}`);
    await clickIn(driver, panel, "New Note");
    const editor = "document.querySelector('[role=dialog][aria-label=\"Edit note\"]')";
    await waitInPage(driver, `return ${editor}`);
    await clickIn(driver, editor, "Theme");
    await driver.executeScript(
      `const select = ${editor}.querySelector('select[aria-label="Scene"]'); select.value = '1:'; select.dispatchEvent(new Event('change', { bubbles: true }));`,
    );
    await driver.executeScript(`${editor}.querySelector('textarea').focus()`);
    await type(driver, "Foreshadow the storm");
    await clickIn(driver, editor, "Done");
    const tile = await waitInPage(driver, `return ${panel}.querySelector('[data-sticky-note]')?.innerText`);
    assert.match(tile, /Foreshadow the storm/);
    assert.match(tile, /#02 Keeper/);
    await clickIn(driver, panel, "✕ Close Notes panel");
    await waitInPage(driver, "return document.querySelector('#scene-card-1')?.innerText.includes('1 Note')");

    const fileItem = async (label) => {
      await clickIn(driver, "document", "File ▾");
      await driver.executeScript(
        "const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === arguments[0]); if (!item) throw new Error('no menu item ' + arguments[0]); item.click();",
        label,
      );
    };
    const title = "return document.querySelector('#scene-card-0 [aria-label=\"Title\"]')?.value";
    await fileItem("Snapshots");
    const snapshots = "document.querySelector('[data-snapshots-panel]')";
    await waitInPage(driver, `return document.activeElement === ${snapshots}?.querySelector('input')`);
    await type(driver, "Before the rename");
    await press(driver, "Enter");
    await waitInPage(driver, `return ${snapshots}.querySelector('[data-snapshot="Before the rename"]')`);
    await driver.executeScript(`${snapshots}.querySelector('[aria-label="Close"]').click()`);

    await driver.executeScript("const f = document.querySelector('#scene-card-0 [aria-label=\"Title\"]'); f.focus(); f.select(); document.execCommand('insertText', false, 'Squall');");
    await driver.executeScript("document.activeElement.blur()");
    assert.equal(await waitInPage(driver, `const t = (() => { ${title} })(); return t === 'Squall' && t`), "Squall");

    // The history records an edit once the board has settled.
    const history = "document.querySelector('[data-history-list]')";
    await waitInPage(
      driver,
      `if (!${history}) [...document.querySelectorAll('button')].find((b) => b.textContent === 'File ▾').click();
       const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === 'History');
       if (item) item.click();
       const list = ${history};
       if (!list) return false;
       const found = list.querySelector('[data-history-entry]')?.innerText.includes('Just now');
       if (!found) list.querySelector('[aria-label="Close"]').click();
       return found;`,
    );
    await driver.executeScript(`${history}.querySelector('[aria-label="Close"]').click()`);

    await fileItem("Snapshots");
    await waitInPage(driver, `return ${snapshots}`);
    await driver.executeScript(`[...${snapshots}.querySelectorAll('button')].find((b) => b.textContent === 'Restore').click()`);
    const question = "document.querySelector('[role=alertdialog][aria-label=\"Restore snapshot\"]')";
    await waitInPage(driver, `return ${question}`);
    await clickIn(driver, question, "Restore");
    assert.equal(await waitInPage(driver, `const t = (() => { ${title} })(); return t === 'Storm' && t`), "Storm");
  });
});
