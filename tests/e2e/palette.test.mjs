// The technique palette in the real program, signed in against the stand-in
// service: a technique found by its name goes onto the board with "+ Track",
// shows under "In Track" and in the story wave's pacing, and is still on the
// board after the project is saved, closed and opened again.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { until, waitInPage } from "./harness.mjs";
import { endRun, openPlannerRun, serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const dramaticQuestion = 1;

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Draft", slotIds: [-1, null, null], chapterTitles: ["Track 1", null, null], titles: ["Opening", null, null] }],
  activeId: "b1",
});

const find = (driver, script) => waitInPage(driver, script);

// Types into the palette's search field as React hears it.
const SEARCH = `
  const field = document.querySelector('[data-palette-search] input');
  field.focus();
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, arguments[0]);
  field.dispatchEvent(new Event('input', { bubbles: true }));`;

const inTrackTab = "return [...document.querySelectorAll('[data-technique-palette] [role=tab]')].map((t) => t.textContent).find((t) => t.startsWith('In Track'))";
const cardTitles = "return [...document.querySelectorAll('[data-lane] [data-slot]')].map((slot) => slot.textContent.includes('Dramatic Question'))";

describe("the technique palette in the desktop program", { skip }, () => {
  let run;
  before(async () => {
    run = await openPlannerRun(projectText, { whatsNewSeen: true });
    await find(run.app.driver, "return document.querySelector('[data-technique-palette]') && document.querySelectorAll('[data-lane] [data-slot]').length === 3");
  });
  after(async () => {
    await endRun(run ?? {});
  });

  it("adds a technique it finds with '+ Track', counts it under In Track and in the wave's pacing, and keeps it through save, close and open", async () => {
    const { driver } = run.app;
    assert.equal(await driver.executeScript(inTrackTab), "In Track · 0");
    await driver.executeScript(SEARCH, "dramatic");
    await find(driver, `return document.querySelector('[data-technique-result="${dramaticQuestion}"]')`);
    await driver.executeScript(
      `[...document.querySelectorAll('[data-technique-result="${dramaticQuestion}"] button')].find((b) => b.textContent === '+ Track').click()`,
    );

    await find(driver, `return (() => { ${inTrackTab} })() === 'In Track · 1'`);
    await find(driver, `return document.querySelector('[data-in-track-grid] [data-technique-tile="${dramaticQuestion}"]')`);
    // The first empty slot takes it, and the wave counts its Acceleration.
    assert.deepEqual(await driver.executeScript(cardTitles), [false, true, false]);
    await find(driver, "return document.querySelector('[data-testid=\"pacing-counts\"]')?.textContent.includes('▲ 1')");

    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save'))");
    const saved = () => {
      try {
        return JSON.parse(readFileSync(run.novel, "utf8")).planners[0].slotIds;
      } catch {
        return null;
      }
    };
    await until(() => JSON.stringify(saved()) === JSON.stringify([-1, dramaticQuestion, null]), "the saved board's slots [-1, the dramatic question, null]");

    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-close'))");
    await find(driver, "return document.querySelector('[data-start-screen]')");
    assert.equal(await driver.executeScript("return document.querySelector('[data-technique-palette]')"), null);
    const recentTile = `return document.querySelector('[data-recent-path="' + CSS.escape(${JSON.stringify(run.novel)}) + '"]')`;
    await find(driver, recentTile);
    await driver.executeScript(`(() => { ${recentTile} })().click()`);
    await find(driver, "return document.querySelectorAll('[data-lane] [data-slot]').length >= 3");
    await find(driver, `return (() => { ${inTrackTab} })() === 'In Track · 1'`);
    assert.deepEqual((await driver.executeScript(cardTitles)).slice(0, 3), [false, true, false]);
  });
});
