// The planner in the real program: a writer signed in against the stand-in
// service creates a project, adds a scene, titles it, reloads the view and
// finds the scene again.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { createProject, startProgram, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

const titleOfLastTrackCard = `
  const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
  const field = cards[cards.length - 1]?.querySelector('[aria-label="Title"]');
  return field && field.value;`;

describe("the planner in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    app = await startProgram({ home });
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps a new scene's title across a reload of the view", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");

    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    assert.equal(await driver.getTitle(), "Quillarc");
    await driver.executeScript(
      "[...document.querySelectorAll('button')].find((b) => b.textContent.includes('New Project')).click()");
    await createProject(driver);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");
    const slotsBefore = await driver.executeScript("return document.querySelectorAll('[data-lane=\"Track 1\"] [data-slot]').length");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-lane=\"Track 1\"] [data-add-tile] button')].find((b) => b.textContent.includes('Add Blank Scene Card')).click()");
    await waitInPage(driver, `return document.querySelectorAll('[data-lane="Track 1"] [data-slot]').length > ${slotsBefore}`);

    // Typed as the page sees typing: the value set natively, then an input event.
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
      const field = cards[cards.length - 1].querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      // Leaving the field delivers the title at once.
      field.blur();`, "The Lighthouse");
    // In the working copy: the slim copy and the journal's segments beside it.
    await waitInPage(driver, "return Object.keys(localStorage).some((key) => key.startsWith('pv-planners') && localStorage.getItem(key).includes('The Lighthouse'))");

    await driver.navigate().refresh();
    const title = await waitInPage(driver, titleOfLastTrackCard);
    assert.equal(title, "The Lighthouse");
    assert.equal(await driver.executeScript("return document.body.innerText.includes('Welcome to Quillarc')"), false);
  });
});
