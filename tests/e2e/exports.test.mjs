// Exports in the real program: File ▾ › Export… › Plain Text goes through the
// native save dialog, answered here by typing a path into it, and the file
// holds the board's scenes in their order; the dialog's Story Bible entry
// saves the Markdown archive the same way.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, skipReason, waitInPage } from "./harness.mjs";
import { answerSaveDialog } from "./nativeDialogs.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const { unzipSync, strFromU8 } = createRequire(new URL("../../web/package.json", import.meta.url))("fflate");

const hasXdotool = spawnSync("xdotool", ["version"]).status === 0;
const skip = skipReason(!hasXdotool && "xdotool is not installed") || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Salt & Iron",
      slotIds: [-1, -1, -1],
      chapterTitles: ["Part 1", null, null],
      titles: ["Harbour", "Storm", "Wreck"],
      notes: ["<p>The harbour lay quiet.</p><p>Gulls cried.</p>", null, null],
      actMarkers: [2],
    },
  ],
  activeId: "b1",
});

// The release notes of this version count as seen, so their dialog never comes up over the board.

const clickButton = (driver, text) =>
  driver.executeScript(
    "const b = [...document.querySelectorAll('button')].find((b) => b.textContent.includes(arguments[0])); if (!b) throw new Error('no button ' + arguments[0]); b.click();",
    text,
  );

describe("exports in the program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await startProjectRun(projectText));
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("saves the plain-text export where the save dialog says, with the scenes in order", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'", 15_000);
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'", 20_000);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Part 1\"]')", 15_000);

    await clickButton(driver, "File ▾");
    await waitInPage(driver, "return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].some((b) => b.textContent.includes('Export…'))");
    await clickButton(driver, "Export…");
    await waitInPage(driver, "return document.querySelector('[role=dialog] [data-format=txt]')");
    await driver.executeScript("document.querySelector('[role=dialog] [data-format=txt]').click()");

    const target = join(home, "Documents", "arc.txt");
    answerSaveDialog(target);
    await waitInPage(driver, "return !document.querySelector('[data-format]')", 15_000);
    assert.ok(existsSync(target), "the export is written at the chosen path");
    const text = readFileSync(target, "utf8");
    assert.ok(text.startsWith("SALT & IRON\nStory Arc Export · "));
    const order = ["SCENE 01 — Harbour", "Synopsis:\nThe harbour lay quiet.\nGulls cried.", "SCENE 02 — Storm", "SCENE 03 — Wreck"].map((part) => text.indexOf(part));
    assert.ok(order.every((at, i) => at >= 0 && (i === 0 || at > order[i - 1])), `scenes in order:\n${text}`);
  });

  it("saves the Story Bible as a ZIP of Markdown files from the Export dialog's entry", async () => {
    const { driver } = app;
    await clickButton(driver, "File ▾");
    await waitInPage(driver, "return [...document.querySelectorAll('button')].some((b) => b.textContent.includes('Export…'))");
    await clickButton(driver, "Export…");
    await waitInPage(driver, "return document.querySelector('[role=dialog] [data-format]')");
    await clickButton(driver, "Story Bible");
    await waitInPage(driver, "return document.getElementById('bible-title')");
    await clickButton(driver, "Markdown");
    await clickButton(driver, "Generate (9)");

    const target = join(home, "Documents", "bible.zip");
    answerSaveDialog(target);
    await waitInPage(driver, "return !document.getElementById('bible-title')", 15_000);
    const archive = unzipSync(readFileSync(target));
    assert.ok(Object.keys(archive).includes("02-scenes.md"));
    assert.match(strFromU8(archive["00-overview.md"]), /^---\ntitle: "Salt & Iron"\n/);
    assert.match(strFromU8(archive["02-scenes.md"]), /### 1\. Harbour[\s\S]*### 1\. Wreck/);
  });
});
