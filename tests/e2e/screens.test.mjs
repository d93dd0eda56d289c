// The planner's views, toolbar menus and side panels in the real program,
// on an example project, each looked at as drawn (screenSweep.mjs); and the
// screen itself, which must show the view chosen and the board's name as
// the page draws them.

import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, createProject, patienceMs } from "./harness.mjs";
import { differingShare, pageOnScreenPicture, pageRendered, savePicture, screenSkipReason } from "./screen.mjs";
import { byText, byTitle, screenSweep, screensDir } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const sweep = screenSweep("views");

describe("the planner's views, menus and side panels as the program draws them", { skip }, () => {
  before(() => sweep.start());
  after(() => sweep.end());

  it("draws the start screen and the example project's views", async () => {
    await sweep.look("start-screen");
    await sweep.openExample();
    await sweep.look("develop");
    await sweep.click(byTitle("Chapters:"));
    await sweep.look("chapters");
    await sweep.click(byTitle("Glance:"));
    await sweep.look("chapters-glance");
    await sweep.click(byTitle("Exit Glance"));
    await sweep.click(byTitle("Develop:"));
    await sweep.click(byTitle("Glance:"));
    await sweep.look("glance");
    await sweep.click(byTitle("Exit Glance"));
    await sweep.layer("manuscript", () => sweep.click(byTitle("Manuscript:")), { scope: "[data-document-view]" });
    await sweep.click(byTitle("Develop:"));
    sweep.mustBeClean();
  });

  // The toolbar's menus and the File menu's submenus, in a window of the
  // default height and in one as low as the window goes: each lies inside
  // the window, scrolling when it is taller than the room it has.
  for (const height of [800, 600]) {
    it(`draws the toolbar's menus and submenus inside a window ${height} pixels high`, async () => {
      const window = sweep.driver.manage().window();
      const { width, height: before } = await window.getRect();
      await window.setRect({ width, height });
      await sweep.find(`return innerHeight > ${height - 60} && innerHeight <= ${height}`);
      const suffix = height === 800 ? "" : `-${height}`;
      try {
        const file = byText("button", "File ▾");
        const menu = async (name, button) => sweep.layer(name + suffix, () => sweep.click(button), { panel: true, close: () => sweep.click(button) });
        await menu("file-menu", file);
        await menu("boards-menu", byTitle("Manage boards"));
        await menu("card-view", byText("button", "View"));
        await menu("navigation-menu", "return document.querySelector('[aria-label=\"Open navigation menu\"]')");
        for (const [name, row] of [["file-templates", "Templates"], ["file-examples", "Story Examples"]]) {
          const open = async () => {
            await sweep.click(file);
            await sweep.click(byText("[role=menu][aria-label=File] button", row));
          };
          await sweep.layer(name + suffix, open, { scope: `[role=menu][aria-label=${JSON.stringify(row)}]`, panel: true, close: () => sweep.click(file) });
        }
      } finally {
        await window.setRect({ width, height: before });
      }
      sweep.mustBeClean();
    });
  }

  it("draws every side panel", async () => {
    for (const [name, key] of [
      ["character-engine", "char"],
      ["location-engine", "location"],
      ["story-questions", "sq"],
      ["plants-and-payoffs", "pp"],
      ["story-knowledge", "kn"],
      ["story-timeline", "timeline"],
      ["notes", "notes"],
      ["word-count", "wordcount"],
    ]) {
      await sweep.layer(name, () => clickPanelIcon(sweep.driver, key), { close: () => clickPanelIcon(sweep.driver, key) });
    }
    await sweep.layer("sprint-timer", () => clickPanelIcon(sweep.driver, "sprint"), { scope: "[data-sprint-bar]", close: () => clickPanelIcon(sweep.driver, "sprint") });
    await sweep.layer("probe", () => sweep.send("vantry-probe-search"));
    await sweep.layer("beat-filter", () => sweep.send("vantry-filter-matrix"));
    sweep.mustBeClean();

    // The story timeline fills the column it is docked in.
    await clickPanelIcon(sweep.driver, "timeline");
    const [timeline, column] = await sweep.find(
      `const timeline = document.querySelector("[data-story-timeline]");
       return timeline && [timeline.getBoundingClientRect().width, timeline.closest("[data-side-panel]").clientWidth];`,
    );
    assert.equal(timeline, column);
    await clickPanelIcon(sweep.driver, "timeline");
  });

  it("shows on the screen the view chosen and the board's name as the page draws them", { skip: screenSkipReason() }, async () => {
    /** Waits until the screen shows the element `selector` as the page draws it: a repaint the window missed never comes. */
    const onScreenAsDrawn = async (selector, name) => {
      const box = await sweep.driver.executeScript(
        `const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
         return { x: Math.floor(r.left), y: Math.floor(r.top), width: Math.ceil(r.width), height: Math.ceil(r.height) };`,
      );
      const deadline = Date.now() + patienceMs;
      for (;;) {
        const [screen, drawn] = [await pageOnScreenPicture(sweep.driver), await pageRendered(sweep.driver)];
        const share = differingShare(screen, drawn, box);
        if (share < 0.05) return;
        if (Date.now() > deadline) {
          savePicture(join(screensDir, `views-${name}-screen.png`), screen);
          savePicture(join(screensDir, `views-${name}-drawn.png`), drawn);
          assert.fail(`the screen does not show ${name} as drawn: ${Math.round(share * 100)}% of it differs`);
        }
        await new Promise((r) => setTimeout(r, 250));
      }
    };
    const discardIfAsked = () =>
      sweep.driver.executeScript(`[...document.querySelectorAll("button")].find((b) => /^(Open|Close) without Saving$/.test(b.textContent.trim()))?.click()`);
    await sweep.click(byTitle("Chapters:"));
    await onScreenAsDrawn("[data-tour=view-controls]", "view-switch-chapters");
    await sweep.click(byTitle("Develop:"));
    await onScreenAsDrawn("[data-tour=view-controls]", "view-switch-develop");
    const chipReads = (text) => sweep.find(`return document.querySelector("[data-tour=board-btn]")?.textContent.endsWith(${JSON.stringify(text)})`);
    await sweep.send("vantry-file-close");
    await discardIfAsked();
    await chipReads("Board");
    await onScreenAsDrawn("[data-tour=board-btn]", "board-name-closed");
    await sweep.openExample();
    await chipReads("The Wonderful Wizard of Oz");
    await sweep.click(byText("button", "File ▾"));
    await sweep.click(byText("[role=menu] button", "New Project"));
    await discardIfAsked();
    await createProject(sweep.driver);
    await chipReads("Board");
    await onScreenAsDrawn("[data-tour=board-btn]", "board-name-new");
  });
});
