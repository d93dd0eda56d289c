// The arc chain views and the Arcs overview in the real program: a question's
// "View path" follows the board's guide wave; the overview shows a plant's
// step on an empty slot at its stored place and another board's question
// marked with its board, "+ Arc Step" anchors a placeholder scene, and a
// search keystroke filters the rows.

import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

/** Slot 3 is empty, so the plant's step there has no card and no uid. */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1, -1, null, -1],
      titles: ["Dawn", "Duel", "Chase", null, "Finale"],
      chapterTitles: ["Track 1", null, null, null, null],
      guideCurve: [0, 1, 0.5, 0.5, 0],
    },
    { id: "b2", name: "Second", slotIds: [-1, -1], chapterTitles: ["Track 1", null] },
  ],
  activeId: "b1",
  storyQuestions: [
    { id: "sq-1", text: "Who took the key?", type: "central", status: "open", notes: "", raisedAt: 0, stages: [1], answeredAt: 4 },
    { id: "sq-2", text: "Does the heir return?", type: "central", status: "open", notes: "", plannerIds: ["b2"], raisedAt: 1, stages: [], answeredAt: null },
  ],
  plantPayoffs: [{ id: "pp-1", name: "The lantern", type: "object", status: "open", notes: "", plantedAt: 0, appearances: [3], payoffAt: null }],
});

const click = (driver, selector, text) =>
  driver.executeScript(
    "const el = [...document.querySelectorAll(arguments[0])].find((e) => arguments[1] === null || e.textContent.trim() === arguments[1]); if (!el) throw new Error('nothing to click: ' + arguments[0] + ' ' + arguments[1]); el.click();",
    selector,
    text ?? null,
  );
const rowsShown = "return [...document.querySelectorAll('[data-arc-row]')].map((r) => r.dataset.arcRow).join(',')";

describe("arc views in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await startProjectRun(projectText, "Arcs.qlrc"));
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("draws a path along the wave, lists the arcs with stored places and board marks, builds a step and filters by name", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Arcs.qlrc — Quillarc'");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");

    await clickPanelIcon(driver, "sq");
    await waitInPage(driver, "return document.querySelector('[data-arc-panel=\"sq\"] [data-arc-item=\"sq-1\"]')");
    await click(driver, '[data-arc-panel="sq"] [data-arc-item="sq-1"] [role=button]');
    await waitInPage(driver, "return document.querySelector('[data-arc-editor=\"sq-1\"]')");
    await click(driver, '[data-arc-editor="sq-1"] button', "View path");
    const dots = await waitInPage(
      driver,
      "const dots = [...document.querySelectorAll('[data-chain-view] [data-step-dot]')]; return dots.length === 3 && dots.map((d) => d.dataset.stepDot + '@' + d.getAttribute('cy')).join(' ')",
    );
    assert.equal(dots, "0@5 1@51 4@5", "the wave's top is the strip's top");
    await click(driver, "[data-chain-backdrop]");
    await waitInPage(driver, "return !document.querySelector('[data-chain-view]')");

    await clickPanelIcon(driver, "arc");
    assert.equal(await waitInPage(driver, rowsShown), "sq:sq-1,sq:sq-2,pp:pp-1");
    const cells = await driver.executeScript(
      "return [...document.querySelectorAll('[data-arc-row=\"pp:pp-1\"] [data-arc-cell]')].map((c) => c.dataset.arcCell).join(',')",
    );
    assert.equal(cells, "0,3", "the step on the empty slot is shown at its place");
    const foreign = await driver.executeScript(
      "const row = document.querySelector('[data-arc-row=\"sq:sq-2\"]'); return [row.querySelector('[data-row-boards]')?.textContent, row.querySelectorAll('[title=\"Open beat writer\"]').length, row.querySelectorAll('[data-build-step]').length]",
    );
    assert.deepEqual(foreign, ["Second", 0, 0]);

    await click(driver, '[data-arc-row="pp:pp-1"] [data-build-step] button', "+ Arc Step");
    const built = await waitInPage(
      driver,
      `const row = document.querySelector('[data-arc-row="pp:pp-1"]');
       const cells = [...row.querySelectorAll('[data-arc-cell]')];
       return cells.length === 3 && cells.map((c) => c.textContent).join(' | ');`,
    );
    assert.match(built, /APPEARS: The lantern/);

    await driver.executeScript(
      "const f = document.querySelector('[data-arcs-overview] input[aria-label=\"Search arcs\"]'); f.focus(); document.execCommand('insertText', false, 'L');",
    );
    assert.equal(await waitInPage(driver, `const shown = (() => { ${rowsShown} })(); return shown === 'pp:pp-1' && shown;`), "pp:pp-1");
  });
});
