// The dashboard window in the real program: opened from the planner, it
// connects over the broadcast channel and shows the planner's word counts; a
// scene target set there shows on the planner's card, and a target set in the
// planner reaches it. After Close Project and a new project, an edit made on
// the old project's snapshot changes nothing.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { createProject, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, openPlannerRun } from "./service.mjs";

const skip = await serviceSkipReason();

/** One board: two scenes with notes (5 and 2 words) and a stacked card of 3 words. */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Board",
      slotIds: [-1, -1, null],
      titles: ["Opening", "Middle", null],
      notes: ["one two three four five", "six seven", null],
      slotStacks: [null, [-1], null],
      stackTitles: [null, ["Aside"], null],
      stackNotes: [null, ["eight nine ten"], null],
      chapterTitles: ["Track 1", null, null],
    },
  ],
  activeId: "b1",
});

/** Sets a field's value as typing would, and leaves it. */
const typeInto = (driver, selector, value) =>
  driver.executeScript(
    `const field = document.querySelector(arguments[0]);
     if (!field) throw new Error('no field ' + arguments[0]);
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     field.focus();
     set.call(field, arguments[1]);
     field.dispatchEvent(new Event('input', { bubbles: true }));
     field.blur();`,
    selector,
    value,
  );

async function windowHandle(driver, other) {
  const deadline = Date.now() + 20_000;
  for (;;) {
    const handle = (await driver.getAllWindowHandles()).find((h) => h !== other);
    if (handle) return handle;
    assert.ok(Date.now() < deadline, "the dashboard window did not open");
    await new Promise((r) => setTimeout(r, 100));
  }
}

describe("the dashboard window in the program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let main;
  let dashboard;
  before(async () => {
    ({ app, service, dataDir, home } = await openPlannerRun(projectText));
    const { driver } = app;
    await waitInPage(driver, "return document.querySelector('#scene-card-0')", 15_000);
    main = await driver.getWindowHandle();
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("opens from View › Dashboard, connects and shows the planner's word counts", async () => {
    const { driver } = app;
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-navigate', { detail: '/planner/dashboard' }))");
    dashboard = await windowHandle(driver, main);
    await driver.switchTo().window(dashboard);
    await waitInPage(driver, "return document.querySelector('[data-dashboard-status]')?.textContent.includes('Connected')", 20_000);
    assert.equal(await driver.executeScript("return document.documentElement.getAttribute('data-dashboard')"), "true");
    assert.equal(await driver.executeScript("return document.querySelector('[data-wc-figure=\"written\"]').textContent"), "10words written");
    assert.equal(await driver.executeScript("return document.querySelector('[data-wc-stack=\"1-0\"]').textContent"), "↳ Aside3");
  });

  it("sets a scene target that shows on the planner's card, and takes one set in the planner", async () => {
    const { driver } = app;
    await typeInto(driver, '[data-wc-scene="0"] input[aria-label="Target word count"]', "750");
    await driver.switchTo().window(main);
    await waitInPage(driver, "return document.querySelector('#scene-card-0 input[placeholder=\"TWC\"]')?.value === '750'", 15_000);

    await typeInto(driver, '#scene-card-1 input[placeholder="TWC"]', "1200");
    await driver.switchTo().window(dashboard);
    await waitInPage(driver, "return document.querySelector('[data-wc-scene=\"1\"] input[aria-label=\"Target word count\"]')?.value === '1200'", 15_000);
    await waitInPage(driver, "return document.querySelector('[data-wc-figure=\"target\"]')?.textContent.replace(/\\D/g, '') === '1950'");
  });

  it("leaves a project opened after Close Project alone when the old project's edit arrives", async () => {
    const { driver } = app;
    const oldProject = await driver.executeScript(
      "return new Promise((done) => { const c = new BroadcastChannel('planner-dashboard'); c.onmessage = (e) => { if (e.data.type === 'state') { c.close(); done(e.data.ns); } }; c.postMessage({ type: 'request-state' }); })",
    );
    await driver.switchTo().window(main);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-close'))");
    // The targets set above are unsaved work.
    await waitInPage(driver, "return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Close without Saving')", 15_000);
    await driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'Close without Saving').click()");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 15_000);
    await driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent.includes('New Project')).click()");
    await createProject(driver);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')", 15_000);

    await driver.switchTo().window(dashboard);
    // The dashboard takes the new project's snapshot and edits it.
    await waitInPage(driver, "return document.querySelector('[data-wc-figure=\"written\"]')?.textContent === '0words written'", 15_000);
    await typeInto(driver, 'input[aria-label="Project target"]', "5000");
    await driver.switchTo().window(main);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-view-wc'))");
    await waitInPage(driver, "return document.querySelector('[data-panel=\"wordcount\"] input[aria-label=\"Project target\"]')?.value === '5000'", 15_000);

    // An edit made on the old project's snapshot, then a request for the state: the planner takes them in order.
    await driver.switchTo().window(dashboard);
    const answer = await driver.executeScript(
      `return new Promise((done) => {
         const c = new BroadcastChannel('planner-dashboard');
         c.onmessage = (e) => { if (e.data.type === 'state') { c.close(); done({ ns: e.data.ns, target: e.data.targetWordCount }); } };
         c.postMessage({ type: 'wc-target', ns: arguments[0], board: 'b1', value: 4321 });
         c.postMessage({ type: 'request-state' });
       })`,
      oldProject,
    );
    assert.notEqual(answer.ns, oldProject);
    assert.equal(answer.target, 5000);
  });
});
