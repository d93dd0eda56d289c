// The planner in the dark theme, a new project, the guided tour and the
// pages beside the planner in the real program, each looked at as drawn
// (screenSweep.mjs).

import { after, before, describe, it } from "node:test";
import { clickPanelIcon, createProject, patienceMs } from "./harness.mjs";
import { byText, byTitle, screenSweep } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const sweep = screenSweep("dark");

describe("the dark theme, a new project and the pages beside the planner as the program draws them", { skip }, () => {
  before(() => sweep.start());
  after(() => sweep.end());

  it("draws the dark theme", async () => {
    await sweep.openExample();
    await sweep.send("vantry-toggle-dark-mode");
    await sweep.find("return document.documentElement.classList.contains('theme-obsidian')");
    await sweep.look("dark-develop");
    await sweep.click(byTitle("Chapters:"));
    await sweep.look("dark-chapters");
    await sweep.click(byTitle("Develop:"));
    for (const key of ["char", "location", "sq", "pp", "kn", "timeline", "notes", "wordcount"]) {
      await sweep.layer(`dark-panel-${key}`, () => clickPanelIcon(sweep.driver, key), { close: () => clickPanelIcon(sweep.driver, key) });
    }
    await sweep.layer("dark-plant-popup", () => sweep.click("return document.querySelector('#scene-card-0 [data-pp-popup]')"), {
      panel: true,
      close: () => sweep.click("return document.querySelector('#scene-card-0 [data-pp-popup]')"),
    });
    await sweep.layer("dark-report", () => sweep.send("vantry-open-reports", "health"), { scope: ".report-overlay", panel: ".report-overlay" });
    await sweep.layer("dark-beat-writer", () => sweep.click("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')"), { scope: "[data-beat-writer]" });
    await sweep.layer("dark-file-menu", () => sweep.click(byText("button", "File ▾")), { panel: true, close: () => sweep.click(byText("button", "File ▾")) });
    await sweep.send("vantry-toggle-dark-mode");
    await sweep.find("return !document.documentElement.classList.contains('theme-obsidian')");
    sweep.mustBeClean();
  });

  it("draws the dashboard window, and its two themes differently", async () => {
    const { driver } = sweep;
    const main = await driver.getWindowHandle();
    await sweep.send("vantry-navigate", "/planner/dashboard");
    let dashboard;
    for (const deadline = Date.now() + patienceMs; !dashboard; await new Promise((r) => setTimeout(r, 100))) {
      dashboard = (await driver.getAllWindowHandles()).find((h) => h !== main);
      if (!dashboard && Date.now() > deadline) throw new Error("the dashboard window did not open");
    }
    await driver.switchTo().window(dashboard);
    try {
      for (const theme of ["light", "obsidian"]) {
        await driver.executeScript("localStorage.setItem('qc-theme', arguments[0])", theme);
        await driver.navigate().refresh();
        await sweep.find("return document.querySelector('[data-dashboard-status]')?.textContent.includes('Connected') && !!document.querySelector('[data-panel=wordcount]')");
        await sweep.look(`dashboard-${theme}`);
      }
      sweep.mustDiffer("dashboard-light", "dashboard-obsidian");
    } finally {
      await driver.executeScript("localStorage.removeItem('qc-theme')");
      await driver.close();
      await driver.switchTo().window(main);
    }
    sweep.mustBeClean();
  });

  it("draws a new project, and the guided tour", async () => {
    await sweep.layer("unsaved-changes", () => sweep.send("vantry-file-new"), {
      panel: "[role=dialog], [role=alertdialog]",
      close: () => sweep.click(byText("button", "Open without Saving")),
    });
    await sweep.find("return !document.body.innerText.includes('The Cyclone')");
    await sweep.look("new-project-board");
    await sweep.layer("new-project", async () => {
      await sweep.click(byText("button", "File ▾"));
      await sweep.click(byText("[role=menu] button", "New Project"));
    }, { scope: "[aria-labelledby=new-project-title]", panel: "[aria-labelledby=new-project-title]" });
    await sweep.layer("tour", () => sweep.send("vantry-tour"), {
      scope: "[data-guided-tour]",
      panel: "[data-guided-tour] [role=dialog]",
      close: () => sweep.click(byText("button", "Skip tour")),
    });
    sweep.mustBeClean();
  });

  it("draws the pages beside the planner", async () => {
    for (const [name, path, text] of [
      ["check-email", "/check-email", "Check your email"],
      ["story-atlas", "/quillarc", ""],
      ["index", "/archive", ""],
      ["constellation", "/constellation", ""],
      ["favourites", "/favourites", ""],
      ["help", "/help", ""],
      ["account", "/account", ""],
    ]) {
      await sweep.driver.get(`quillarc://localhost${path}`);
      // Once the splash every window load shows has gone.
      await sweep.find(
        `return document.readyState === "complete" && location.pathname === ${JSON.stringify(path)} && document.getElementById("root")?.childElementCount > 0 && !document.querySelector("[data-splash]") && document.body.innerText.includes(${JSON.stringify(text)})`,
      );
      await sweep.look(`page-${name}`);
    }
    sweep.mustBeClean();
  });
});
