// The guided tour in the real program: File › Take a Tour loads "The Glass
// Key" and opens step 1; the arrow keys walk to step 34, a step whose element
// is not on the page standing in the centre; "Get Started" leaves a new
// project. With unsaved changes the tour asks first, and Cancel keeps the
// project with no tour.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const button = (text, within = "document") =>
  `return [...${within}.querySelectorAll('button, [role=menuitem]')].find((b) => b.textContent.trim().startsWith(${JSON.stringify(text)})) ?? null`;
const step = "return document.querySelector('[data-guided-tour]')?.getAttribute('data-step') ?? null";
const key = (name) => `window.dispatchEvent(new KeyboardEvent('keydown', { key: '${name}', bubbles: true }))`;

async function takeTour(driver) {
  await driver.executeScript(CLICK, await find(driver, button("File ▾")));
  await driver.executeScript(CLICK, await find(driver, button("Take a Tour")));
}

describe("the guided tour in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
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

  it("loads The Glass Key, walks the 34 steps and starts a new project at the end", async () => {
    const { driver } = app;
    await takeTour(driver);
    assert.equal(await find(driver, step), "welcome");
    assert.match(await driver.executeScript("return document.body.innerText"), /1 \/ 34/);
    await find(driver, "return [...document.querySelectorAll('[aria-label=\"Title\"]')].some((t) => t.value === 'The Body in the Glasshouse')");

    // Step 7 points at a tool card the starter bar does not show: the card stands in the centre.
    for (let i = 1; i < 7; i++) await driver.executeScript(key("ArrowRight"));
    assert.equal(await find(driver, `const s = (() => { ${step} })(); return s === 'starter-dialogue' && s`), "starter-dialogue");
    assert.equal(await driver.executeScript("return !!document.querySelector('[data-tour-spotlight]')"), false);

    for (let i = 7; i < 40; i++) await driver.executeScript(key("ArrowRight"));
    assert.equal(await find(driver, `const s = (() => { ${step} })(); return s === 'done' && s`), "done");
    await driver.executeScript(CLICK, await find(driver, button("Get Started")));
    await find(driver, `return (() => { ${step} })() === null`);
    await find(driver, "return ![...document.querySelectorAll('[aria-label=\"Title\"]')].some((t) => t.value === 'The Body in the Glasshouse') && !!document.querySelector('[data-slot]')");
  });

  it("asks about unsaved changes first, and Cancel keeps the project with no tour", async () => {
    const { driver } = app;
    // Unsaved work: a scene added to the new project and titled.
    const slotsBefore = await driver.executeScript("return document.querySelectorAll('[data-lane=\"Track 1\"] [data-slot]').length");
    await driver.executeScript(CLICK, await find(driver, button("Add Blank Scene Card", "document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')")));
    await find(driver, `return document.querySelectorAll('[data-lane="Track 1"] [data-slot]').length > ${slotsBefore}`);
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
      const field = cards[cards.length - 1].querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      field.blur();`, "My own opening");
    const ownTitle = "return [...document.querySelectorAll('[aria-label=\"Title\"]')].some((t) => t.value === 'My own opening')";
    await find(driver, ownTitle);

    await takeTour(driver);
    const unsaved = "document.querySelector('[role=dialog][aria-labelledby=\"unsaved-changes-title\"]')";
    await find(driver, `return !!${unsaved}`);
    await driver.executeScript(CLICK, await find(driver, button("Cancel", unsaved)));
    await find(driver, `return !${unsaved}`);
    assert.equal(await driver.executeScript(step), null);
    assert.ok(await driver.executeScript(ownTitle));
  });
});
