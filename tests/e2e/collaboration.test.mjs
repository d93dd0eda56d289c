// Two writers in the real program, each with a fresh home folder: the owner
// saves a collaboration copy, then edits a scene; the collaborator opens the
// copy, edits another scene and saves it, with a plain Save and with Save for
// Collaboration (whose copy keeps the first base); the owner's Merge Story
// lists only the collaborator's edit and merges it beside the owner's own.
// Dialogs are answered from each program's answers file.

import assert from "node:assert/strict";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();
const find = (driver, script) => waitInPage(driver, script);
// The release notes of this version count as seen, so their dialog never comes up over the board.
const CLICK = "arguments[0].click()";

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "My Story", slotIds: [-1, -1, -1], chapterTitles: ["Part 1", null, null], titles: ["Harbour", "Storm", "Wreck"] }],
  activeId: "b1",
});

const titles = "return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].map((t) => t.value).filter(Boolean).join(' | ')";

async function clickButton(driver, text, within = "document") {
  const button = await find(driver, `return [...${within}.querySelectorAll('button')].find((b) => b.textContent.trim() === ${JSON.stringify(text)} && !b.disabled)`);
  await driver.executeScript(CLICK, button);
}

/** The File menu's entry whose label is `entry` (a key hint may follow it). */
async function fileMenu(driver, entry) {
  await clickButton(driver, "File ▾");
  const item = await find(
    driver,
    `const entry = ${JSON.stringify(entry)};
     return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].find((b) => {
       const text = b.textContent.trim();
       return text.startsWith(entry) && !/^[ a-z]/.test(text.slice(entry.length));
     });`,
  );
  await driver.executeScript(CLICK, item);
}

/** The automation session types no keys: the value goes in through the input's own setter, then the field is left. */
async function setField(driver, selector, value) {
  await driver.executeScript(
    `const field = document.querySelector(arguments[0]);
     const proto = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
     field.focus();
     Object.getOwnPropertyDescriptor(proto, 'value').set.call(field, arguments[1]);
     field.dispatchEvent(new Event('input', { bubbles: true }));
     field.dispatchEvent(new FocusEvent('focusout', { bubbles: true }));`,
    selector,
    value,
  );
}

async function retitle(driver, index, value) {
  await driver.executeScript(
    `const field = [...document.querySelectorAll('[data-slot] [aria-label="Title"]')][arguments[0]];
     field.setAttribute('data-retitle', '');`,
    index,
  );
  await setField(driver, "[data-retitle]", value);
  await driver.executeScript("document.querySelector('[data-retitle]').removeAttribute('data-retitle')");
}


describe("collaboration in the program", { skip }, () => {
  let service;
  let dataDir;
  // One account for both writers: the service signs an account up once.
  let token;
  const runs = [];

  async function start(name, args) {
    const home = mkdtempSync(join(tmpdir(), `quillarc-${name}-`));
    mkdirSync(join(home, "Documents"));
    const answers = join(home, "dialog-answers.txt");
    const app = await startProgram({ home, args: args(home), env: { QUILLARC_DIALOG_ANSWERS: answers } });
    runs.push({ app, home });
    const { driver } = app;
    token ??= await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    return { driver, home, answer: (path) => writeFileSync(answers, `${path}\n`) };
  }

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
  });
  after(async () => {
    for (const { app, home } of runs) await endRun({ app, home });
    await endRun({ service, dataDir });
  });

  it("merges back exactly the collaborator's edit, and a copy of the copy keeps the first base", async () => {
    const owner = await start("owner", (home) => {
      const novel = join(home, "Documents", "Novel.qlrc");
      writeFileSync(novel, projectText);
      return [novel];
    });
    await find(owner.driver, `${titles} === 'Harbour | Storm | Wreck'`);

    const copyPath = join(owner.home, "Documents", "copy.qlrc");
    await fileMenu(owner.driver, "Save for Collaboration…");
    await find(owner.driver, "return document.getElementById('collab-save-title')");
    await setField(owner.driver, "[aria-labelledby=collab-save-title] input", "Robin");
    owner.answer(copyPath);
    await clickButton(owner.driver, "Save File…");
    await find(owner.driver, "return !document.getElementById('collab-save-title')");
    const copy = JSON.parse(readFileSync(copyPath, "utf8"));
    assert.equal(copy.collaborator.name, "Robin");
    assert.deepEqual(copy.baseSnapshot.plannerIds, ["b1"]);
    await retitle(owner.driver, 0, "Harbour, by the owner");
    await find(owner.driver, `${titles} === 'Harbour, by the owner | Storm | Wreck'`);

    // The copy travels to the collaborator, who keeps it in their own documents.
    let robinCopy;
    const robin = await start("robin", (home) => {
      robinCopy = join(home, "Documents", "From the owner.qlrc");
      copyFileSync(copyPath, robinCopy);
      return [robinCopy];
    });
    await find(robin.driver, `${titles} === 'Harbour | Storm | Wreck'`);
    await retitle(robin.driver, 2, "Wreck, by Robin");
    await find(robin.driver, `${titles} === 'Harbour | Storm | Wreck, by Robin'`);
    await fileMenu(robin.driver, "Save");
    await until(() => JSON.parse(readFileSync(robinCopy, "utf8")).planners[0].titles[2] === "Wreck, by Robin");
    const secondCopy = join(robin.home, "Documents", "again.qlrc");
    await fileMenu(robin.driver, "Save for Collaboration…");
    await find(robin.driver, "return document.getElementById('collab-save-title')");
    await setField(robin.driver, "[aria-labelledby=collab-save-title] input", "Robin");
    robin.answer(secondCopy);
    await clickButton(robin.driver, "Save File…");
    await find(robin.driver, "return !document.getElementById('collab-save-title')");
    assert.ok(existsSync(secondCopy));
    assert.deepEqual(JSON.parse(readFileSync(secondCopy, "utf8")).baseSnapshot, copy.baseSnapshot, "a copy of the copy carries the first base");
    const saved = JSON.parse(readFileSync(robinCopy, "utf8"));
    assert.equal(saved.planners[0].titles[2], "Wreck, by Robin", "the plain Save wrote the copy in place");
    assert.deepEqual(saved.baseSnapshot, copy.baseSnapshot);

    // And comes back.
    const returned = join(owner.home, "Documents", "From Robin.qlrc");
    copyFileSync(robinCopy, returned);
    await fileMenu(owner.driver, "Merge Story…");
    await find(owner.driver, "return document.getElementById('merge-story-title')");
    owner.answer(returned);
    await clickButton(owner.driver, "Choose File...");
    const items = await find(owner.driver, "const items = [...document.querySelectorAll('[data-merge-item]')]; return items.length ? items.map((i) => i.textContent).join(' / ') : null");
    assert.equal(items, '"My Story": 1 scene editedUPDATE1 scene patched — everything else in this board stays unchanged. Scene: 3');
    await clickButton(owner.driver, "Select all");
    await clickButton(owner.driver, "Merge (1)");
    await find(owner.driver, `${titles} === 'Harbour, by the owner | Storm | Wreck, by Robin'`);
  });
});
