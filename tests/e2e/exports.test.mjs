// Exports in the real program: File ▾ › Export… › Plain Text goes through the
// native save dialog, answered here by typing a path into it, and the file
// holds the board's scenes in their order, without the spare slot the board
// keeps after its full track; the dialog's Story Bible entry saves the
// Markdown archive the same way, which pandoc reads with its names and
// paragraphs as typed. A save, an export and a compile leave nothing unsaved,
// and the saved file holds the slots it was opened with.

import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, skipReason, until, waitInPage } from "./harness.mjs";
import { answerSaveDialog } from "./nativeDialogs.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const { unzipSync, strFromU8 } = createRequire(new URL("../../web/package.json", import.meta.url))("fflate");

const hasXdotool = spawnSync("xdotool", ["version"]).status === 0;
const skip = skipReason(!hasXdotool && "xdotool is not installed") || (await serviceSkipReason());
const noPandoc = skipReason(spawnSync("pandoc", ["--version"]).status !== 0 && "pandoc is not installed");

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Salt & Iron",
      slotIds: [-1, -1, -1],
      chapterTitles: ["Part 1", null, null],
      titles: ["Harbour <east>", "Storm", "Wreck"],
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
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Part 1\"]')");
    // The full track gets its spare slot to drop a card into.
    await waitInPage(driver, "return document.getElementById('scene-card-3')");

    await clickButton(driver, "File ▾");
    await waitInPage(driver, "return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].some((b) => b.textContent.includes('Export…'))");
    await clickButton(driver, "Export…");
    await waitInPage(driver, "return document.querySelector('[role=dialog] [data-format=txt]')");
    await driver.executeScript("document.querySelector('[role=dialog] [data-format=txt]').click()");

    const target = join(home, "Documents", "arc.txt");
    answerSaveDialog(target);
    await waitInPage(driver, "return !document.querySelector('[data-format]')");
    assert.ok(existsSync(target), "the export is written at the chosen path");
    const text = readFileSync(target, "utf8");
    assert.ok(text.startsWith("SALT & IRON\nStory Arc Export · "));
    const order = ["SCENE 01 — Harbour", "Synopsis:\nThe harbour lay quiet.\nGulls cried.", "SCENE 02 — Storm", "SCENE 03 — Wreck"].map((part) => text.indexOf(part));
    assert.ok(order.every((at, i) => at >= 0 && (i === 0 || at > order[i - 1])), `scenes in order:\n${text}`);
    assert.ok(!text.includes("SCENE 04"), `no scene for the spare slot:\n${text}`);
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
    await waitInPage(driver, "return !document.getElementById('bible-title')");
    const archive = unzipSync(readFileSync(target));
    assert.ok(Object.keys(archive).includes("02-scenes.md"));
    assert.match(strFromU8(archive["00-overview.md"]), /^---\ntitle: "Salt & Iron"\n/);
    assert.match(strFromU8(archive["00-overview.md"]), /\*\*Scenes:\*\* 3 of 3/);
    assert.match(strFromU8(archive["02-scenes.md"]), /### 1\. Harbour[\s\S]*### 1\. Wreck/);
  });

  it("saves a bible whose scenes pandoc reads with their names and notes as written", { skip: noPandoc }, () => {
    const archive = unzipSync(readFileSync(join(home, "Documents", "bible.zip")));
    const html = execFileSync("pandoc", ["-f", "markdown", "-t", "html", "--wrap=none"], { input: strFromU8(archive["02-scenes.md"]), encoding: "utf8" });
    assert.match(html, /<h3[^>]*>1\. Harbour &lt;east&gt;<\/h3>/);
    assert.match(html, /<blockquote>\s*<p>The harbour lay quiet\.<\/p>\s*<p>Gulls cried\.<\/p>\s*<\/blockquote>/);
  });

  it("leaves nothing unsaved after a save, an export and a compile, and saves the slots it opened with", async () => {
    const { driver } = app;
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save'))");
    const saved = () => JSON.parse(readFileSync(join(home, "Documents", "Novel.qlrc"), "utf8"));
    await until(() => saved().savedAt, "the project's save to reach its file");
    assert.deepEqual(saved().planners[0].slotIds, [-1, -1, -1]);
    assert.deepEqual(saved().planners[0].titles, ["Harbour <east>", "Storm", "Wreck"]);

    await clickButton(driver, "File ▾");
    await waitInPage(driver, "return [...document.querySelectorAll('button')].some((b) => b.textContent.includes('Export…'))");
    await clickButton(driver, "Export…");
    await waitInPage(driver, "return document.querySelector('[role=dialog] [data-format=opml]')");
    await driver.executeScript("document.querySelector('[role=dialog] [data-format=opml]').click()");
    const outline = join(home, "Documents", "arc.opml");
    answerSaveDialog(outline);
    await waitInPage(driver, "return !document.querySelector('[data-format]')");
    assert.ok(readFileSync(outline, "utf8").includes('text="03 — Wreck"'));
    assert.ok(!readFileSync(outline, "utf8").includes("04 —"));

    await clickButton(driver, "File ▾");
    await waitInPage(driver, "return [...document.querySelectorAll('button')].some((b) => b.textContent.includes('Export…'))");
    await clickButton(driver, "Export…");
    await waitInPage(driver, "return document.querySelector('[role=dialog] [data-format]')");
    await clickButton(driver, "Compile Manuscript");
    await waitInPage(driver, "return document.getElementById('compile-title')");
    await driver.executeScript("[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Compile').click()");
    answerSaveDialog(join(home, "Documents", "Salt.docx"));
    await waitInPage(driver, "return !document.getElementById('compile-title')");

    // Closing asks nothing: the start screen comes straight away.
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-close'))");
    const shown = await waitInPage(driver, "return (document.body.textContent.includes('Unsaved Changes') && 'asked') || (document.body.textContent.includes('Welcome to Quillarc') && 'closed')");
    assert.equal(shown, "closed");
  });
});
