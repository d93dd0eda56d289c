// Every report of the Story Reports overlay, in both themes, and the page's
// dialogs in the real program, on an example project, looked at as drawn
// (screenSweep.mjs); and the planner under a title bar drawn over the page,
// as in a window whose title bar lies over it, where no control may lie
// beneath the bar.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon } from "./harness.mjs";
import { byText, byTitle, reportIds, screenSweep } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();

// Where the beat writer's previous and next beat buttons stand: beside its window, or over it.
const beatNavPlace = `
const win = document.querySelector("[data-beat-writer] [role=dialog]")?.getBoundingClientRect();
const buttons = [...document.querySelectorAll('[data-beat-writer] [aria-label="Next beat"], [data-beat-writer] [aria-label="Previous beat"]')];
if (!win || buttons.length === 0) return null;
const over = buttons.map((b) => b.getBoundingClientRect()).some((r) => r.right > win.left && r.left < win.right && r.bottom > win.top && r.top < win.bottom);
return over ? "over the window" : "beside the window";`;
const sweep = screenSweep("reports");

describe("the reports, the dialogs and the title bar as the program draws them", { skip }, () => {
  before(() => sweep.start());
  after(() => sweep.end());

  it("draws every report of the reports overlay", async () => {
    await sweep.openExample();
    for (const id of reportIds) {
      await sweep.layer(`report-${id}`, () => sweep.send("vantry-open-reports", id), { scope: `.report-overlay[data-report="${id}"]`, panel: ".report-overlay" });
    }
    sweep.mustBeClean();
  });

  it("draws every report of the reports overlay in the dark theme", async () => {
    await sweep.send("vantry-toggle-dark-mode");
    await sweep.find("return document.documentElement.classList.contains('theme-obsidian')");
    for (const id of reportIds) {
      await sweep.layer(`dark-report-${id}`, () => sweep.send("vantry-open-reports", id), { scope: `.report-overlay.rh-theme-dark[data-report="${id}"]`, panel: ".report-overlay" });
    }
    await sweep.send("vantry-toggle-dark-mode");
    await sweep.find("return !document.documentElement.classList.contains('theme-obsidian')");
    sweep.mustBeClean();
  });

  it("keeps every control clear of a title bar drawn over the page", async () => {
    // As in a window whose title bar lies over the page, where the page draws the band.
    await sweep.driver.executeScript("document.documentElement.removeAttribute('data-system-title-bar')");
    await sweep.find("return document.getElementById('vantry-drag-region').getBoundingClientRect().height === 28");
    await sweep.look("title-bar-develop");
    await sweep.layer("title-bar-character-engine", () => clickPanelIcon(sweep.driver, "char"), { close: () => clickPanelIcon(sweep.driver, "char") });
    await sweep.layer("title-bar-manuscript", () => sweep.click(byTitle("Manuscript:")), { scope: "[data-document-view]" });
    await sweep.click(byTitle("Develop:"));
    await sweep.layer("title-bar-beat-writer", async () => {
      await sweep.click("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')");
      // Its round button to the next beat stands beside the window, over none of its fields.
      assert.equal(await sweep.find(beatNavPlace), "beside the window");
    }, { scope: "[data-beat-writer]" });
    await sweep.layer("title-bar-report", () => sweep.send("vantry-open-reports", "health"), { scope: ".report-overlay", panel: ".report-overlay" });
    await sweep.layer("title-bar-cast", () => sweep.send("vantry-cmm-matrix"), { scope: "[data-cast-screen]" });
    await sweep.layer("title-bar-arcs", () => clickPanelIcon(sweep.driver, "arc"), { scope: "[data-arcs-overview]" });
    await sweep.driver.executeScript("document.documentElement.setAttribute('data-system-title-bar', '')");
    sweep.mustBeClean();
  });

  it("draws the page's dialogs", async () => {
    await sweep.layer("start-fresh", () => sweep.send("vantry-clear-all"), { panel: "[role=dialog], [role=alertdialog]" });
    for (const kind of ["character", "location", "sq", "pp", "kn"]) {
      await sweep.layer(`quick-add-${kind}`, () => sweep.send(`vantry-add-${kind}`), { panel: true });
    }
    await sweep.layer("delete-board", async () => {
      await sweep.click(byTitle("Manage boards"));
      await sweep.click("return document.querySelector('[aria-label=\"Delete board\"]')");
    }, { panel: "[role=dialog], [role=alertdialog]" });
    await sweep.driver.executeScript("document.querySelector('[role=menu][aria-label=Boards]') && arguments[0].click()", await sweep.find(byTitle("Manage boards")));
    await sweep.layer("remove-track", () => sweep.click("return document.querySelector('[title=\"Remove track\"]')"), { panel: "[role=dialog], [role=alertdialog]" });
    sweep.mustBeClean();
  });

});
