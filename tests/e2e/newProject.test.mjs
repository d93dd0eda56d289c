// The New Project dialog in the real program: it opens on "Empty" with
// "Blank" chosen; "Novel — Save the Cat" with "Keep a Writing Record" gives
// 15 slots named after the beats, each its own chapter, and starts the
// project's writing record with its tracking mark.

import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const inDialog = (selector) => `document.querySelector('[role=dialog][aria-labelledby="new-project-title"]')?.querySelector(${JSON.stringify(selector)})`;
const buttonInDialog = (text) =>
  `return [...(document.querySelector('[role=dialog][aria-labelledby="new-project-title"]')?.querySelectorAll('button') ?? [])].find((b) => b.textContent.startsWith(${JSON.stringify(text)})) ?? null`;

describe("the New Project dialog in the desktop program", { skip }, () => {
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

  it("creates Save the Cat's fifteen beats as chapters, with the writing record on", async () => {
    const { driver } = app;
    await driver.executeScript(CLICK, await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent.includes('New Project')) ?? null"));
    assert.equal(await find(driver, `return ${inDialog('[data-starter="blank"]')}?.getAttribute('aria-pressed')`), "true");

    await driver.executeScript(CLICK, await find(driver, buttonInDialog("Fiction")));
    await driver.executeScript(CLICK, await find(driver, `return ${inDialog('[data-starter="novel-save-the-cat"]')}`));
    await driver.executeScript(CLICK, await find(driver, `return ${inDialog('[role="switch"]')}`));
    assert.match(await driver.executeScript(`return ${inDialog('[data-testid="starter-footer"]')}.textContent`), /^Starts with 15 scenes · 4 acts/);
    await driver.executeScript(CLICK, await find(driver, buttonInDialog("Create Project")));

    const titles = "return [...document.querySelectorAll('[data-slot] input[aria-label=\"Title\"]')].map((i) => i.value).filter(Boolean)";
    const first = await find(driver, `const t = (() => { ${titles} })(); return t.length >= 3 && t`);
    assert.deepEqual(first.slice(0, 3), ["Opening Image", "Theme Stated", "Setup"]);
    // The board draws the cards near the view: the last beat shows once the board is scrolled to its end.
    await driver.executeScript("const s = document.querySelector('[data-board-scroll]'); s.scrollLeft = s.scrollWidth;");
    const last = await find(driver, `const t = (() => { ${titles} })(); return t.includes('Closing Image') && t`);
    assert.equal(last.at(-1), "Closing Image");

    // The record's working copy holds the tracking mark.
    const dir = app.dataDir;
    const record = await until(() => {
      const name = readdirSync(dir).find((f) => f.startsWith("pv-record-v1-"));
      const copy = name && JSON.parse(readFileSync(join(dir, name), "utf8"));
      return copy?.tracking && copy;
    }, "the writing record's working copy, tracking");
    assert.equal(record.entries.filter((e) => e.type === "mark").length, 1);
  });
});
