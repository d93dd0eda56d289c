// The open project's file in the real program: one real Ctrl+S, typed at the
// program's window through the X server, saves it once (the key is a File
// menu accelerator and a planner key at the same time, and only one of them
// may act on it); and closing the window from another page with unsaved
// changes brings back the planner, which asks first.

import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, watch } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { invokeInPage, skipReason, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const hasXdotool = spawnSync("xdotool", ["version"]).status === 0;
const skip = skipReason(!hasXdotool && "xdotool is not installed") || (await serviceSkipReason());

/** A project file as the program writes it: one board with three empty slots. */
const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Board", slotIds: [null, null, null], chapterTitles: ["Track 1", null, null] }],
  activeId: "b1",
});

describe("the project file in the program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText));
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("writes the open project's file once", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    // The file handed over at launch opens on the planner.
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");

    // Every atomic write ends by renaming its temporary file over the project file.
    let writes = 0;
    const watcher = watch(join(home, "Documents"), (event, name) => {
      if (event === "rename" && name === "Novel.qlrc") writes++;
    });
    try {
      const window = execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--name", "Novel.qlrc"], { encoding: "utf8" })
        .trim()
        .split("\n")[0];
      execFileSync("xdotool", ["windowfocus", "--sync", window]);
      execFileSync("xdotool", ["key", "--clearmodifiers", "ctrl+s"]);

      await waitInPage(driver, "return true");
      await until(() => writes > 0 && readFileSync(novel, "utf8") !== projectText, "Ctrl+S to save the project");
      // Both handlers of one key would have sent their writes by now; a round
      // trip through the shell lands them before the count is read.
      await invokeInPage(driver, "plugin:fs|exists", { path: novel });
      await waitInPage(driver, "return true");
    } finally {
      watcher.close();
    }
    assert.equal(writes, 1);
    const saved = JSON.parse(readFileSync(novel, "utf8"));
    assert.equal(saved.planners[0].name, "Board");
  });

  it("asks before the window closes from another page while changes are unsaved", async () => {
    const { driver } = app;
    await driver.executeScript(
      "[...document.querySelectorAll('[data-lane=\"Track 1\"] [data-add-tile] button')].find((b) => b.textContent.includes('Add Blank Scene Card')).click()");
    // The page keeps its unsaved mark beside the working copy.
    await waitInPage(driver, "return Object.keys(localStorage).some((k) => k.startsWith('pv-project-document-v1-') && JSON.parse(localStorage.getItem(k)).unsaved)");
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-navigate', { detail: '/help' }))");
    await waitInPage(driver, "return location.pathname === '/help'");

    assert.deepEqual(await invokeInPage(driver, "plugin:window|close", { label: "main" }), { ok: true, value: null });
    await waitInPage(driver, "return [...document.querySelectorAll('[role=dialog]')].some((d) => d.textContent.includes('Unsaved Changes'))");
    assert.equal(await driver.executeScript("return location.pathname"), "/planner");
  });
});
