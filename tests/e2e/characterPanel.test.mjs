// The Character Engine in the real program: Ann gets a bio, a fact linked to
// Duel, a motivation, a colour and a photo, Cy goes to Main in the hierarchy;
// a scene inserted before Duel leaves the link on Duel; after Save, Close
// Project and opening the file again all of it is there.
// The photo is stored as WebP where the web view writes WebP, else as JPEG.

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
      titles: ["Dawn", "Duel", "Rest"],
      chapterTitles: ["Track 1", null, null],
      sceneChars: [["Ann"], ["Ann", "Bo"], null],
    },
    { id: "b2", name: "Second", slotIds: [-1], chapterTitles: ["Track 1"], sceneChars: [["Cy"]] },
  ],
  activeId: "b1",
});

const menuItem = (driver, label) =>
  driver.executeScript(
    "const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === arguments[0]); if (!item) throw new Error('no menu item ' + arguments[0]); item.click();",
    label,
  );
const openFileMenu = (driver) =>
  driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'File ▾').click()");
const engine = "document.querySelector('[data-character-engine]')";
const click = (driver, selector, text) =>
  driver.executeScript(
    `const el = [...${engine}.querySelectorAll(arguments[0])].find((e) => arguments[1] === null || e.textContent === arguments[1] || e.title === arguments[1]);
     if (!el) throw new Error('nothing to click: ' + arguments[0] + ' ' + arguments[1]);
     el.click();`,
    selector,
    text,
  );
const type = (driver, selector, text) =>
  driver.executeScript(`const f = ${engine}.querySelector(arguments[0]); f.focus(); document.execCommand('insertText', false, arguments[1]);`, selector, text);
const rows = `return [...${engine}.querySelectorAll('[data-character-row]')].map((r) => r.dataset.characterRow)`;
const openEngine = async (driver) => {
  await clickPanelIcon(driver, "char");
  await waitInPage(driver, `return ${engine}`);
};

describe("Character Engine in the desktop program", { skip }, () => {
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

  it("keeps a character's profile, photo, colour and the hierarchy through Save, Close Project and opening the file again", async (t) => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Cast.qlrc — Quillarc'");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");

    await openEngine(driver);
    assert.deepEqual(await waitInPage(driver, `const r = (() => { ${rows} })(); return r.length === 3 && r;`), ["Ann", "Bo", "Cy"]);
    await click(driver, "button", "Hierarchy");
    await click(driver, '[data-character-row="Cy"] button', "Move to Main");
    await click(driver, '[data-character-row="Ann"] button', "Change colour");
    await click(driver, "[data-color-palette] button[aria-label='#4a70a8']", null);

    // A 1000 × 250 PNG drawn in the page, handed to the photo input as the file chooser would.
    await driver.executeScript(`
      const canvas = document.createElement('canvas');
      canvas.width = 1000; canvas.height = 250;
      const c = canvas.getContext('2d'); c.fillStyle = '#c05028'; c.fillRect(0, 0, 1000, 250);
      canvas.toBlob((blob) => {
        document.querySelector('[data-character-row="Ann"] button[title="Upload character photo"]').click();
        const input = document.querySelector('[data-character-photo-input]');
        const files = new DataTransfer();
        files.items.add(new File([blob], 'ann.png', { type: 'image/png' }));
        input.files = files.files;
        input.dispatchEvent(new Event('change', { bubbles: true }));
      }, 'image/png');`);
    const photo = await waitInPage(driver, `return ${engine}.querySelector('[data-character-row="Ann"] img')?.src ?? null`);
    const format = /^data:image\/(webp|jpeg);base64,/.exec(photo)?.[1];
    assert.ok(format, `a WebP or JPEG photo, not ${photo.slice(0, 30)}`);
    t.diagnostic(`character photo stored as ${format}`);

    await click(driver, '[data-character-row="Ann"]', null);
    await waitInPage(driver, `return ${engine}.querySelector('[data-character-detail="Ann"]')`);
    await click(driver, "[role=tab]", "Bio");
    await type(driver, "input[aria-label='Occupation']", "Miller");
    await click(driver, "[role=tab]", "Facts");
    await click(driver, "button", "+ Add Fact");
    await type(driver, "textarea[aria-label='New entry']", "Fears the sea");
    await click(driver, "button", "+ Add Fact Entry");
    await click(driver, "[data-entry-row]", null);
    // The link is chosen once Duel is offered, and Done pressed once the row shows the link as a chip.
    const linkSelect = `${engine}.querySelector('[data-entry-row][data-expanded] select[aria-label="Link scene"]')`;
    await waitInPage(driver, `return !!${linkSelect}?.querySelector('option[value="1.p"]')`);
    await driver.executeScript(
      `const select = ${linkSelect};
       select.value = '1.p';
       select.dispatchEvent(new Event('change', { bubbles: true }));`,
    );
    await waitInPage(driver, `return [...${engine}.querySelectorAll('[data-entry-row][data-expanded] [data-scene-chip]')].some((chip) => chip.textContent.includes('Duel'))`);
    await click(driver, "button", "Done");

    // A scene inserted before Duel (the menu's "Add beat before" with the pointer on Duel) moves the link with it.
    await driver.executeScript(
      "document.getElementById('scene-card-1').dispatchEvent(new MouseEvent('mouseover', { bubbles: true, relatedTarget: document.body }))",
    );
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-add-beat-before'))");
    await waitInPage(driver, "return [...document.querySelectorAll('#scene-card-2 input')].some((i) => i.value === 'Duel')");

    await click(driver, "[role=tab]", "Motivations");
    await click(driver, "button", "+ Add Motivation");
    await type(driver, "textarea[aria-label='New entry']", "Find her brother");
    await click(driver, "button", "+ Add Motivation Entry");

    await openFileMenu(driver);
    await menuItem(driver, "Save");
    const saved = await until(() => {
      const file = JSON.parse(readFileSync(novel, "utf8"));
      return file.charProfiles?.Ann && file;
    }, "Save to write the profile");
    assert.equal(saved.charBios.Ann.occupation, "Miller");
    assert.deepEqual(saved.charFacts.Ann.map((f) => [f.text, f.sceneRefs]), [["Fears the sea", [2]]]);
    assert.equal(saved.planners[0].titles[2], "Duel");
    assert.deepEqual(saved.charProfiles.Ann.map((m) => [m.type, m.text]), [["what", "Find her brother"]]);
    assert.equal(saved.charColors.Ann, "#4a70a8");
    assert.equal(saved.charPhotos.Ann, photo);
    assert.deepEqual(saved.charOrder, { mode: "manual", zones: { main: ["Cy"], secondary: [], extras: [] } });

    await openFileMenu(driver);
    await menuItem(driver, "Close Project");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript("document.querySelector(`[data-recent-path=\"${arguments[0]}\"]`).click()", novel);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");

    if (!(await driver.executeScript(`return !!${engine}`))) await openEngine(driver);
    await waitInPage(driver, `return ${engine}?.querySelector('[data-character-row]')`);
    assert.deepEqual(await driver.executeScript(rows), ["Cy", "Ann", "Bo"]);
    assert.equal(await driver.executeScript(`return ${engine}.querySelector('[data-character-row="Ann"] img')?.src`), photo);
    await click(driver, '[data-character-row="Ann"]', null);
    await waitInPage(driver, `return ${engine}.querySelector('[data-character-detail="Ann"]')`);
    await click(driver, "[role=tab]", "Facts");
    assert.deepEqual(
      await driver.executeScript(`const r = ${engine}.querySelector('[data-entry-row]'); return [r.textContent.includes('Fears the sea'), r.querySelector('[data-link-badge]')?.textContent];`),
      [true, "1 ↗"],
    );
    await click(driver, "[role=tab]", "Bio");
    assert.equal(await driver.executeScript(`return ${engine}.querySelector("input[aria-label='Occupation']").value`), "Miller");
  });
});
