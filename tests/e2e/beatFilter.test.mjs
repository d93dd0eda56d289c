// The beat filter in the real program: with one character chosen under
// "Filter beats" the board dims every scene she is not in, and "Clear all"
// brings the board back. The menu's filter item opens the same panel.

import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, waitInPage } from "./harness.mjs";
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
      sceneChars: [["Mara"], ["Tom"], ["Tom", "Ines"], null],
    },
  ],
  activeId: "b1",
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);

// The titles of the scenes the board shows at full strength, in slot order.
const undimmedTitles = `
  return [...document.querySelectorAll('[data-slot]')]
    .filter((slot) => slot.querySelector('[aria-label="Title"]')?.value)
    .filter((slot) => ![...slot.querySelectorAll('*')].some((e) => e.style.opacity === '0.18'))
    .map((slot) => slot.querySelector('[aria-label="Title"]').value)
    .join(',');`;

const panelButton = (text) =>
  `return [...(document.querySelector('[role=dialog][aria-label="Filter beats"]')?.querySelectorAll('button') ?? [])].find((b) => b.textContent.trim().startsWith(${JSON.stringify(text)})) ?? null`;

describe("the beat filter in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await openPlannerRun(projectText));
    const { driver } = app;
    await find(driver, `const t = (() => { ${undimmedTitles} })(); return t === 'Harbour,Mill,Chapel';`);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("dims the scenes without the chosen character and restores them with Clear all", async () => {
    const { driver } = app;
    await clickPanelIcon(driver, "filter");
    await driver.executeScript(CLICK, await find(driver, panelButton("Mara")));
    await find(driver, `return document.querySelector('[role=dialog][aria-label="Filter beats"] header p')?.textContent === 'Showing 1 of 3 beats'`);
    await find(driver, `const t = (() => { ${undimmedTitles} })(); return t === 'Harbour';`);

    await driver.executeScript(CLICK, await find(driver, panelButton("Clear all")));
    await find(driver, `return document.querySelector('[role=dialog][aria-label="Filter beats"] header p')?.textContent === '3 beats — nothing filtered'`);
    assert.equal(await driver.executeScript(undimmedTitles), "Harbour,Mill,Chapel");
    await driver.executeScript(CLICK, await find(driver, panelButton("×")));
    await find(driver, "return !document.querySelector('[role=dialog][aria-label=\"Filter beats\"]')");
  });

  it("opens the panel from the menu's filter item", async () => {
    const { driver } = app;
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-filter-matrix'))");
    await find(driver, "return !!document.querySelector('[role=dialog][aria-label=\"Filter beats\"]')");
  });
});
