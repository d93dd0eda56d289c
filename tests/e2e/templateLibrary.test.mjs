// The template library in the real program: File ▾ › Templates › Story
// Structures opens it; a word of a beat finds the Three-Act Structure, whose
// beats "Insert into active track" writes as titled slots. Saving the project
// as a template with its scene cards lists it under Custom (1) as a
// Snapshot; after a restart of the program, using it makes a board with the
// saved notes and colours.

import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const control = (text, within = "document") =>
  `return [...${within}.querySelectorAll('button, [role=menuitem], [role=tab]')].find((b) => b.textContent.trim().replace(/^[⊕→]\\s*/, "").startsWith(${JSON.stringify(text)})) ?? null`;
const library = "document.querySelector('[data-template-library]')";
const titles = "[...document.querySelectorAll('[data-slot] input[aria-label=\"Title\"]')].map((i) => i.value)";
const planners = "JSON.parse(localStorage.getItem('pv-planners-v1') ?? '{\"planners\":[]}').planners";

const projectText = JSON.stringify({
  version: 1,
  activeId: "b1",
  planners: [
    {
      id: "b1",
      name: "Salt & Iron",
      slotIds: [-1, -1, null],
      chapterTitles: ["Part 1", null, null],
      titles: ["Harbour", "Storm", null],
      notes: ["<p>The harbour lay quiet.</p>", null, null],
      sceneColors: ["#ef4444", null, null],
    },
  ],
});

async function click(driver, script) {
  await driver.executeScript(CLICK, await find(driver, script));
}

async function templatesMenu(driver, entry) {
  await click(driver, control("File ▾"));
  await click(driver, control("Templates"));
  await click(driver, control(entry));
  await find(driver, `return ${library}`);
}

async function openPlanner(driver, token) {
  await waitInPage(driver, "return location.pathname === '/login' || location.pathname === '/planner'");
  await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
  await driver.get("quillarc://localhost/planner");
}

describe("the template library in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let token;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText));
    token = await signIn(dataDir);
    await openPlanner(app.driver, token);
    await waitInPage(app.driver, "return document.title === 'Novel.qlrc — Quillarc'");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("inserts the Three-Act Structure found by a beat's word into the active track", async () => {
    const { driver } = app;
    await templatesMenu(driver, "Story Structures");
    await driver.executeScript(
      `const f = ${library}.querySelector('input[placeholder="Search all templates…"]'); f.focus(); document.execCommand('insertText', false, 'raising');`,
    );
    await click(driver, `return ${library}?.querySelector('[data-results="Story Structures"] [data-template-card="Three-Act Structure"]')`);
    await click(driver, control("Insert into active track", "document.querySelector('[data-template-dialog]')"));
    // The beats start at the track's first empty slot, after its two scenes.
    const shown = await find(driver, `const t = ${titles}; return t.includes('Opening Image') && t`);
    assert.deepEqual(shown.slice(0, 5), ["Harbour", "Storm", "Opening Image", "Inciting Incident", "Rising Action"]);
  });

  it("keeps a template with its cards through a restart, and using it makes a board with the notes and colours", async () => {
    await templatesMenu(app.driver, "Save Current Project as Template");
    await app.driver.executeScript(
      `const f = ${library}.querySelector('input[placeholder="Template name…"]'); f.focus(); document.execCommand('insertText', false, 'Harbour Plan');`,
    );
    await click(app.driver, `return ${library}.querySelector('[data-save-form] input[type=checkbox]')`);
    await click(app.driver, control("Save", `${library}.querySelector('[data-save-form]')`));
    await click(app.driver, control("Custom (1)", library));
    assert.match(await find(app.driver, `return ${library}.querySelector('[data-custom-template="Harbour Plan"]')?.textContent`), /Snapshot/);
    const body = () => readdirSync(app.dataDir).find((f) => f.startsWith("pv-custom-template-"));
    const list = join(app.dataDir, "pv-custom-templates-v1.json");
    await until(() => body() && readFileSync(list, "utf8").includes("Harbour Plan"), "the template's cards to reach their working file");

    await app.stop();
    app = await startProgram({ home, args: [novel] });
    await openPlanner(app.driver, token);
    // The file handed to the program is open, not only the board kept from the last run.
    await waitInPage(app.driver, "return document.title === 'Novel.qlrc — Quillarc' && !!document.querySelector('[data-slot]')");
    await templatesMenu(app.driver, "Story Structures");
    await click(app.driver, control("Custom (1)", library));
    await click(app.driver, control("Use template", `${library}.querySelector('[data-custom-template="Harbour Plan"]')`));
    const made = await find(app.driver, `const b = ${planners}.find((p) => p.name === 'Harbour Plan'); return b && b`);
    assert.equal(made.sceneColors[made.titles.indexOf("Harbour")], "#ef4444");
    const notes = join(app.dataDir, `pv-slotnotes-v1-${made.id}.json`);
    await until(() => readFileSync(notes, "utf8").includes("The harbour lay quiet."), "the new board's notes to reach its working file");
  });
});
