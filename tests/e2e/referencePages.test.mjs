// The reference pages in the real program, signed in against the stand-in
// service: Tools › Character Names lists names by theme, by letter and by
// search and copies one; Help lists its sections, a link to a route moves
// within the program and an outside link goes to the default browser;
// Navigate › Story Atlas leads to a stage's techniques; The Clinic lists
// problems and opens one's prescription; Tools › Constellations draws the
// star map.

import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, until, waitInPage } from "./harness.mjs";
import { menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();

const clickText = (driver, selector, text) =>
  driver.executeScript(
    "const el = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim().startsWith(arguments[1])); el.click(); return true;",
    selector,
    text,
  );
const at = (path) => `return location.pathname + location.search === ${JSON.stringify(path)}`;

describe("reference pages in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let stubs;
  let actions;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    // The desktop's opener is replaced by one that records what it was handed.
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);
    app = await startProgram({ home, env: { PATH: `${stubs}:${process.env.PATH}` } });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return document.readyState === 'complete' && location.pathname !== '/'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return location.pathname === '/planner' && document.readyState === 'complete'");
    actions = await menuActions(home);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("Tools › Character Names lists names by theme, by letter and by search, and copies one", async () => {
    const { driver } = app;
    actions.activate("nav-names");
    await waitInPage(driver, "return document.querySelectorAll('[data-theme]').length > 0");
    await driver.executeScript("document.querySelector('[data-theme] button').click()");
    await waitInPage(driver, "return !!document.querySelector('[data-theme] [data-name-grid] button')");
    const name = await driver.executeScript(
      "const b = document.querySelector('[data-theme] [data-name-grid] button'); b.click(); return b.querySelector('span').textContent;",
    );
    const copied = await waitInPage(driver, "return document.querySelector('[role=status]')?.textContent");
    assert.equal(copied, `Copied “${name}”`);

    await clickText(driver, "button", "A-Z");
    assert.match(await waitInPage(driver, "return [...document.querySelectorAll('p')].map((p) => p.textContent).find((t) => / names starting with A$/.test(t))"), /^\d+ names starting with A$/);

    // The automation session does not synthesise keys; the text goes in as typing would put it.
    await driver.executeScript("const f = document.querySelector(\"input[placeholder='Search names...']\"); f.focus(); document.execCommand('insertText', false, 'an');");
    const line = await waitInPage(driver, "return [...document.querySelectorAll('p')].map((p) => p.textContent).find((t) => / results?( \\(showing first 60\\))?$/.test(t))");
    assert.match(line, /^\d+ results?/);
  });

  it("Help lists its sections; a route link moves within the program and an outside link opens in the default browser", async () => {
    const { driver } = app;
    actions.activate("nav-help");
    await waitInPage(driver, "return document.querySelector('.help-article-heading')?.textContent === 'Welcome to Quillarc'");
    const sections = await driver.executeScript("return document.querySelectorAll('.help-nav-section').length");
    assert.equal(sections, 6);

    // An outside link as an article may carry one; the page, not the web view, decides where it goes.
    await driver.executeScript(
      "const a = document.createElement('a'); a.href = 'https://example.org/guide'; a.textContent = 'Guide'; document.querySelector('[data-help-article]').append(a); a.click();",
    );
    const opened = join(stubs, "opened.txt");
    await until(() => existsSync(opened) && readFileSync(opened, "utf8").includes("https://example.org/guide"), "the outside link to reach the default browser");
    assert.ok(await driver.executeScript("return location.pathname === '/help'"));

    await clickText(driver, ".help-nav-link", "Characters and locations");
    await waitInPage(driver, "return !!document.querySelector('[data-help-article] a[href=\"/names\"]')");
    await driver.executeScript("document.querySelector('[data-help-article] a[href=\"/names\"]').click()");
    await waitInPage(driver, at("/names"));
  });

  it("Navigate › Story Atlas leads to a stage's techniques, and The Clinic opens a problem's prescription", async () => {
    const { driver } = app;
    actions.activate("nav-atlas");
    await waitInPage(driver, "return [...document.querySelectorAll('a')].some((a) => a.getAttribute('href') === '/quillarc/structure')");
    await driver.executeScript("document.querySelector('a[href=\"/quillarc/structure\"]').click()");
    await waitInPage(driver, "return document.querySelectorAll('[data-technique]').length > 0");
    assert.ok(await driver.executeScript("return !!document.querySelector('[data-scene-goals]')"));
    // Signed in, no tier carries the lock.
    assert.equal(await driver.executeScript("return document.querySelector('[data-tiers]').textContent.includes('🔒')"), false);

    actions.activate("nav-clinic");
    await waitInPage(driver, "return !!document.querySelector('[data-problem=\"sagging-middle\"]')");
    await driver.executeScript("document.querySelector('[data-problem=\"sagging-middle\"]').click()");
    await waitInPage(driver, at("/clinic?problem=sagging-middle"));
    const prescribed = await waitInPage(driver, "return [...document.querySelectorAll('p')].map((p) => p.textContent).find((t) => / prescribed$/.test(t))");
    assert.match(prescribed, /^\d+ techniques? prescribed$/);
    assert.ok(await driver.executeScript("return document.querySelectorAll('[data-technique]').length > 0"));
  });

  it("Tools › Constellations draws the star map of every technique", async () => {
    const { driver } = app;
    actions.activate("nav-constellations");
    const line = await waitInPage(
      driver,
      "return [...document.querySelectorAll('[data-constellation] span')].map((s) => s.textContent).find((t) => / techniques · \\d+ connections$/.test(t))",
    );
    assert.match(line, /^116 techniques · \d+ connections$/);
    assert.ok(await driver.executeScript("return !!document.querySelector('[data-graph-area] canvas.force-graph-container, [data-graph-area] .force-graph-container canvas')"));
  });
});
