// A technique tile in Chromium: a definition taller than its area slides up
// while the pointer rests on the tile and back when it leaves; on touch, a
// press held for 400 ms slides it and lifting then is not a tap, while a
// quick tap opens the tile.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { addSample, openPages, sampleScript } from "./pages.mjs";

const entry = resolve(fileURLToPath(import.meta.url), "../fixtures/library/tileSample.tsx");

describe("a technique tile in Chromium", () => {
  let pages;
  let dir;
  let sample;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), "library-tile-"));
    writeFileSync(join(dir, "index.html"), "<!doctype html><title>tile</title>");
    pages = await openPages({ dir });
    sample = await sampleScript(entry, "tileSample");
  });
  after(async () => {
    if (dir) rmSync(dir, { recursive: true, force: true });
    await pages?.close();
  });

  async function open(options = {}) {
    const page = await pages.browser.newPage(options);
    await page.goto(`${pages.origin}/`);
    await addSample(page, sample);
    await page.evaluate(() => window.tileSample.mount());
    await page.locator("[data-definition-text]").waitFor();
    return page;
  }
  const slid = (page) => page.locator("[data-definition-text]").evaluate((el) => el.dataset.sliding === "true" && el.style.transform.startsWith("translateY(-"));

  it("slides the definition while the pointer rests on the tile", async () => {
    const page = await open();
    assert.equal(await slid(page), false);
    const tile = page.locator("[data-technique-tile]");
    await tile.hover();
    await page.waitForFunction(() => document.querySelector("[data-definition-text]").dataset.sliding === "true");
    assert.equal(await slid(page), true);
    await page.mouse.move(600, 600);
    await page.waitForFunction(() => !document.querySelector("[data-definition-text]").dataset.sliding);
    await page.close();
  });

  it("slides after a 400 ms press on touch, and that press opens nothing; a quick tap opens the tile", async () => {
    const page = await open({ hasTouch: true });
    const box = await page.locator("[data-definition-area]").boundingBox();
    const point = { x: box.x + 20, y: box.y + 20 };
    const cdp = await page.context().newCDPSession(page);
    const touch = (type) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [point] });
    await touch("touchStart");
    await page.waitForFunction(() => document.querySelector("[data-definition-text]").dataset.sliding === "true");
    await touch("touchEnd");
    await page.waitForFunction(() => !document.querySelector("[data-definition-text]").dataset.sliding);
    assert.equal(await page.evaluate(() => window.opened), 0);
    await page.locator("[data-technique-tile]").tap();
    await page.waitForFunction(() => window.opened === 1);
    await page.close();
  });
});
