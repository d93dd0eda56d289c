// An example project in the real program: File ▾ › Story Examples › The
// Wizard of Oz loads its three boards; a location's placeholder photo loads
// from the stand-in service; Save asks for a file name through the native
// dialog; after Close Project the file opens again from the recent list with
// its boards, notes and records.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { skipReason, startProgram, until, waitInPage } from "./harness.mjs";
import { answerSaveDialog } from "./nativeDialogs.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const hasXdotool = spawnSync("xdotool", ["version"]).status === 0;
const skip = skipReason(!hasXdotool && "xdotool is not installed") || (await serviceSkipReason());

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const menuItem = (text) =>
  `return [...document.querySelectorAll('button, [role=menuitem]')].find((b) => b.textContent.trim().startsWith(${JSON.stringify(text)})) ?? null`;
const titles = "[...document.querySelectorAll('[data-slot] input[aria-label=\"Title\"]')].map((i) => i.value)";
const projectKey = "localStorage.getItem('pv-project-key-v1')";
const stored = (prefix) => `return JSON.parse(localStorage.getItem('${prefix}' + ${projectKey}) ?? 'null')`;

async function chooseFromFileMenu(driver, ...path) {
  await driver.executeScript(CLICK, await find(driver, menuItem("File ▾")));
  for (const label of path) await driver.executeScript(CLICK, await find(driver, menuItem(label)));
}

describe("an example project in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let saved;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    saved = join(home, "Documents", "My Oz.qlrc");
    app = await startProgram({ home });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("loads The Wizard of Oz, saves it to a file and opens it again from the recent list", async () => {
    const { driver } = app;
    await chooseFromFileMenu(driver, "Story Examples", "The Wizard of Oz");
    assert.deepEqual(
      (await find(driver, `const t = ${titles}; return t.includes('The Cyclone') && t`)).slice(0, 2),
      ["The Cyclone", "The Council with the Munchkins"],
    );
    const locations = await find(driver, stored("pv-loc-profiles-v1-"));
    const photo = locations["The Emerald City"].photo;
    assert.match(photo, /\/seed\/emerald-city\/800\/400$/);
    // The web view's policy lets the service's own placeholder photo in.
    const size = await driver.executeAsyncScript(
      "const done = arguments[1]; const img = new Image(); img.onload = () => done(img.naturalWidth); img.onerror = () => done(-1); img.src = arguments[0];",
      photo,
    );
    assert.ok(size > 0, "the placeholder photo did not load");

    await chooseFromFileMenu(driver, "Save");
    answerSaveDialog(saved);
    await until(() => existsSync(saved), "Save to write the file");
    await find(driver, "return document.title.startsWith('My Oz.qlrc')");
    const file = JSON.parse(readFileSync(saved, "utf8"));
    assert.deepEqual(file.planners.map((b) => b.name), ["The Wonderful Wizard of Oz", "Characters", "Locations and Themes"]);
    assert.match(file.planners[0].notes[0], /grey Kansas prairie/);
    assert.equal(file.planners[0].stackNotes[0].length, 2);

    await chooseFromFileMenu(driver, "Close Project");
    await find(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript(CLICK, await find(driver, `return document.querySelector(${JSON.stringify(`[data-recent-path=${JSON.stringify(saved)}]`)})`));
    assert.ok(await find(driver, `return ${titles}.includes('The Cyclone')`));
    const boards = await find(driver, "const s = JSON.parse(localStorage.getItem('pv-planners-v1') ?? 'null'); return s && s.planners.length === 3 && s.planners.map((b) => b.name)");
    assert.deepEqual(boards, ["The Wonderful Wizard of Oz", "Characters", "Locations and Themes"]);
    assert.equal((await find(driver, stored("pv-story-questions-v1-"))).length, 5);
    assert.equal((await find(driver, stored("kn_v1_"))).length, 5);
    assert.equal(Object.keys(await find(driver, stored("pv-char-profiles-v1-"))).length, 7);
    // The notes come back into the boards' working files.
    const notesFile = () => {
      const name = join(app.dataDir, "pv-slotnotes-v1-demo-oz-novel.json");
      return existsSync(name) ? readFileSync(name, "utf8") : "";
    };
    await until(() => notesFile().includes("grey Kansas prairie"), "the reopened board's notes to reach its working file");
  });
});
