// The required-update notice in the real program: with the stand-in service
// naming a much newer version and unsaved work in the planner, "Quit &
// Download" hands the download page to the desktop's opener and asks to
// close the window; the planner's unsaved-changes dialog comes up above the
// notice, and "Cancel" keeps the window open with its work.

import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { createProject, startProgram, waitInPage } from "./harness.mjs";
import { serviceSkipReason, signIn, startService, stopService } from "./service.mjs";

const downloadUrl = "https://quillarc.app/download";
const skip = await serviceSkipReason();

const clickButton = (text) =>
  `[...document.querySelectorAll('button')].find((b) => b.textContent.includes(${JSON.stringify(text)})).click()`;
// Clicks the middle of the button as the pointer would: whatever lies on top
// there gets the click. Answers whether that was the button.
const clickWhereButtonIs = (within, text) => `
  const button = [...document.querySelectorAll(${JSON.stringify(within + " button")})]
    .find((b) => b.textContent.trim().startsWith(${JSON.stringify(text)}));
  const box = button.getBoundingClientRect();
  const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
  hit.click();
  return button.contains(hit);`;
const lastSceneTitle = `
  const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
  const field = cards[cards.length - 1]?.querySelector('[aria-label="Title"]');
  return field && field.value;`;

describe("the required-update notice in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let stubs;
  let app;

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir, ["--latest-version", "2.0.0", "--download-url", downloadUrl]);
    // The desktop's opener is replaced by one that records what it was handed.
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);
    app = await startProgram({ env: { PATH: `${stubs}:${process.env.PATH}` } });
  });

  after(async () => {
    await app?.stop();
    await stopService(service);
    for (const dir of [dataDir, stubs]) if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it("Quit & Download brings the unsaved-changes dialog up on top, and Cancel keeps the window and its work", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await waitInPage(driver, "return document.querySelector('[data-update-required]')");

    // Unsaved work under the notice: a new project with a titled scene.
    await driver.executeScript(clickButton("New Project"));
    await createProject(driver);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");
    const slotsBefore = await driver.executeScript("return document.querySelectorAll('[data-lane=\"Track 1\"] [data-slot]').length");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-lane=\"Track 1\"] [data-add-tile] button')].find((b) => b.textContent.includes('Add Blank Scene Card')).click()");
    await waitInPage(driver, `return document.querySelectorAll('[data-lane="Track 1"] [data-slot]').length > ${slotsBefore}`);
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
      const field = cards[cards.length - 1].querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      field.blur();`, "The Lighthouse");
    await waitInPage(driver, lastSceneTitle);

    await waitInPage(driver, "return !document.querySelector('[data-splash]')");
    assert.equal(await driver.executeScript(clickWhereButtonIs("[data-update-required]", "Quit & Download 2.0.0")), true);
    await waitInPage(driver, "return document.querySelector('[role=dialog][aria-labelledby=\"unsaved-changes-title\"]')");
    assert.deepEqual(readFileSync(join(stubs, "opened.txt"), "utf8").trim().split("\n"), [downloadUrl]);
    assert.ok(await driver.executeScript("return document.querySelector('[data-update-required]') !== null"), "the notice stays");

    const onTop = await driver.executeScript(`
      const dialog = document.querySelector('[role=dialog][aria-labelledby="unsaved-changes-title"]');
      return [...dialog.querySelectorAll('button')].every((button) => {
        const box = button.getBoundingClientRect();
        return dialog.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
      });`);
    assert.equal(onTop, true, "every button of the dialog can be reached above the notice");

    assert.equal(await driver.executeScript(clickWhereButtonIs('[aria-labelledby="unsaved-changes-title"]', "Cancel")), true);
    await waitInPage(driver, "return !document.querySelector('[aria-labelledby=\"unsaved-changes-title\"]')");
    assert.equal(await driver.executeScript(lastSceneTitle), "The Lighthouse");
    assert.equal(await driver.executeScript("return location.pathname"), "/planner");
    assert.ok(existsSync(join(stubs, "opened.txt")));
  });
});
