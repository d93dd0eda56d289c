// The card library in the real program against the stand-in service.
// Signed out, Navigate › Index leads to the sign-in page, and signing in
// there comes back to a working Index: a search lists techniques, a
// category pages with "Page n of m", a tile opens the technique overlay,
// which moves on with its arrow and names the board the technique stands
// on. The study deck deals unseen cards and ends on "All done!". A heart
// raises the header's count and the favourites page lists the technique.

import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, startProgram, waitInPage } from "./harness.mjs";
import { menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();
const at = (path) => `return location.pathname + location.search === ${JSON.stringify(path)}`;
const clickText = (driver, selector, text) =>
  driver.executeScript(
    "const el = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim().startsWith(arguments[1])); el.click(); return true;",
    selector,
    text,
  );
// The automation session does not synthesise keys; text goes in as typing would put it.
const typeInto = (driver, selector, text) =>
  driver.executeScript("const f = document.querySelector(arguments[0]); f.focus(); f.select?.(); document.execCommand('insertText', false, arguments[1]);", selector, text);

describe("the card library in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let actions;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    app = await startProgram({ home });
    await signIn(dataDir);
    await waitInPage(app.driver, "return document.readyState === 'complete' && location.pathname !== '/'");
    // The release notes of this version count as seen, and the test starts from a page that needs no user.
    await app.driver.executeScript("localStorage.setItem('qc-whats-new-seen', arguments[0])", appVersion);
    await app.driver.get("quillarc://localhost/help");
    // Its sections drawn from the service: the interface is mounted and listening for the menu.
    await waitInPage(app.driver, "return location.pathname === '/help' && document.querySelectorAll('.help-nav-section').length > 0");
    actions = await menuActions(home);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("Index: signed out to the sign-in page and back; search, pages, the overlay and its board", async () => {
    const { driver } = app;
    actions.activate("nav-index");
    await waitInPage(driver, at("/login?from=index&redirect=/archive"));
    await waitInPage(driver, "return !!document.querySelector('input[type=email]')");
    await typeInto(driver, "input[type=email]", "ada@example.com");
    await typeInto(driver, "input[type=password]", "correct horse battery");
    await clickText(driver, "form button[type=submit]", "Sign In");
    await waitInPage(driver, at("/archive"));

    const total = await waitInPage(driver, "return document.querySelector('[data-index-summary]')?.textContent.match(/^(\\d+) techniques$/)?.[1]");
    assert.ok(Number(total) > 20);
    assert.equal(await waitInPage(driver, "return document.querySelector('[data-index-paging] span')?.textContent"), `Page 1 of ${Math.ceil(Number(total) / 20)}`);

    // A technique on a board of the open project is named in its overlay.
    const [first] = await driver.executeScript("return [...document.querySelectorAll('[data-technique-tile]')].map((t) => Number(t.dataset.techniqueTile))");
    await driver.executeScript(
      "localStorage.setItem('pv-planners-v1', JSON.stringify({ planners: [{ id: 'b1', name: 'Harbour', slotIds: [-1, arguments[0]], titles: [null, ' Dock '] }], activeId: 'b1' }));",
      first,
    );
    await driver.navigate().refresh();
    await waitInPage(driver, "return document.querySelectorAll('[data-technique-tile]').length > 1");
    await driver.executeScript("document.querySelector('[data-technique-tile]').click()");
    await waitInPage(driver, "return !!document.querySelector('[data-technique-modal] [data-technique-card]')");
    assert.equal(await waitInPage(driver, "return document.querySelector('[data-in-your-arc] button')?.textContent"), "↳ Dock — Harbour");
    const shown = await driver.executeScript("return Number(document.querySelector('[data-technique-card]').dataset.techniqueCard)");
    await driver.executeScript("document.querySelector('[aria-label=\"Next technique\"]').click()");
    await waitInPage(driver, `return Number(document.querySelector('[data-technique-card]')?.dataset.techniqueCard) !== ${shown}`);
    // A press on the backdrop beside the card closes it.
    await driver.executeScript("document.querySelector('[data-technique-modal]').dispatchEvent(new MouseEvent('mousedown', { bubbles: true }))");
    await waitInPage(driver, "return !document.querySelector('[data-technique-modal]')");

    await typeInto(driver, "input[type=search]", "the");
    const line = await waitInPage(driver, "return document.querySelector('[data-index-summary]')?.textContent.match(/matching \"the\"$/) && document.querySelector('[data-index-summary]').textContent");
    assert.match(line, /^\d+ techniques? · \d+ psychology cards? matching "the"$/);
    assert.equal(await driver.executeScript("return document.querySelector('[data-index-paging]')"), null);
  });

  it("the study deck deals the cards not yet seen and ends on All done!", async () => {
    const { driver } = app;
    const ids = await driver.executeAsyncScript(
      "const done = arguments[arguments.length - 1]; fetch('/api/techniques/ids').then((r) => r.json()).then((b) => done(b.techniques.map((t) => t.id)), () => done(null));",
    );
    assert.ok(ids?.length > 2, "the service lists technique ids");
    // Every card but two has been studied before.
    await driver.executeScript("localStorage.setItem('pv-seen', JSON.stringify(arguments[0]))", ids.slice(2));
    await driver.get("quillarc://localhost/discover");
    await waitInPage(driver, "return document.querySelector('[data-deck-progress]')?.textContent.startsWith('2 remaining')");
    await waitInPage(driver, "return !!document.querySelector('[data-deck-card] [data-technique-card]')");
    await driver.executeScript("document.querySelector('[aria-label=\"Next technique\"]').click()");
    await waitInPage(driver, "return document.querySelector('[data-deck-progress]')?.textContent.startsWith('1 remaining')");
    await driver.executeScript("document.querySelector('[aria-label=\"Next technique\"]').click()");
    await waitInPage(driver, "return document.querySelector('[data-deck-done] h2')?.textContent === 'All done!'");
    const seen = await driver.executeScript("return JSON.parse(localStorage.getItem('pv-seen')).length");
    assert.equal(seen, ids.length);
  });

  it("a heart raises the header's count and the favourites page lists the technique", async () => {
    const { driver } = app;
    await driver.executeScript("localStorage.removeItem('pv-favourites')");
    await driver.get("quillarc://localhost/archive");
    await waitInPage(driver, "return document.querySelectorAll('[data-technique-tile]').length > 0");
    const name = await driver.executeScript(
      "const tile = document.querySelector('[data-technique-tile]'); tile.querySelector('[aria-label=\"Add to favourites\"]').click(); return tile.getAttribute('aria-label');",
    );
    await waitInPage(driver, "return !!document.querySelector('a[aria-label=\"Favourites (1)\"], [aria-label=\"Favourites (1)\"]')");
    await driver.get("quillarc://localhost/favourites");
    await waitInPage(driver, "return document.querySelector('[data-favourites-page] p')?.textContent === '1 saved technique'");
    await waitInPage(driver, `return [...document.querySelectorAll('[data-technique-tile]')].some((t) => t.getAttribute('aria-label') === ${JSON.stringify(name)})`);
  });
});
