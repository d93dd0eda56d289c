// The Chapters view in the real program: two scenes tagged into two chapters
// from their cards' "+ chapter" lists show up as chapters in act zones, and a
// reload of the view shows the same chapters in the same zones.

import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, openPlannerRun } from "./service.mjs";

const skip = await serviceSkipReason();

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [-1, -1, -1, null],
      chapterTitles: ["Track 1", null, null, null],
      titles: ["Harbour", "Mill", "Chapel", null],
      actZoneBoundaries: [1],
    },
  ],
  activeId: "b1",
});

const find = (driver, script) => waitInPage(driver, script);

// The release notes of this version count as seen, so their dialog never comes up over the cards.

// The automation session types no keys, so the name goes in as the input's value and Enter as its key-down.
async function tagScene(driver, slot, name) {
  await driver.executeScript(
    "[...document.querySelectorAll('#scene-card-' + arguments[0] + ' [data-chapter-row] button')].find((b) => b.textContent.includes('+ chapter')).click()",
    slot,
  );
  await find(driver, "return !!document.querySelector('[data-chapter-popup] input')");
  await driver.executeScript(
    `const input = document.querySelector('[data-chapter-popup] input');
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[0]);
     input.dispatchEvent(new Event('input', { bubbles: true }));`,
    name,
  );
  await find(driver, `return document.querySelector('[data-chapter-popup] input')?.value === ${JSON.stringify(name)}`);
  await driver.executeScript("document.querySelector('[data-chapter-popup] input').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))");
  await find(driver, `return document.querySelector('#scene-card-${slot} [data-chapter-row]')?.textContent.includes(${JSON.stringify(name)})`);
}

const chaptersShown = `
  const columns = [...document.querySelectorAll('[data-chapters-view] [data-chapter]')];
  return columns.length ? columns.map((c) => c.dataset.chapter + '@' + c.dataset.zone).join(',') : null;`;

describe("the Chapters view in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await openPlannerRun(projectText, { whatsNewSeen: true }));
    const { driver } = app;
    await find(driver, "return !!document.querySelector('#scene-card-1 [data-chapter-row]')");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("shows scenes tagged on their cards as chapters in act zones, and the same after a reload", async () => {
    const { driver } = app;
    await tagScene(driver, 0, "Arrival");
    await tagScene(driver, 1, "Storm");

    await driver.executeScript(
      "[...document.querySelectorAll('[data-tour=\"view-controls\"] button')].find((b) => b.textContent.startsWith('Chapters')).click()");
    assert.equal(await find(driver, chaptersShown), "Arrival@Act 1,Storm@Act 2");
    assert.match(await driver.executeScript("return document.querySelector('[data-chapters-view] header').textContent"), /2 chapters/);

    await driver.navigate().refresh();
    assert.equal(await find(driver, chaptersShown), "Arrival@Act 1,Storm@Act 2");
  });
});
