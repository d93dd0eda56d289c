// The page under the beat writer in the real program: while the writer covers
// the window the planner page is hidden (so the web view neither paints nor
// composites the board at each key), a dialog the page opens over the writer
// still shows, and once the writer closes the board is back as it was, scrolled
// where it was.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { screenSweep } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const sweep = screenSweep("beat-writer-page");
const visibility = (selector) => `return getComputedStyle(document.querySelector(${JSON.stringify(selector)})).visibility`;
const scrolled = `const board = document.querySelector("[data-board-scroll]"); return [board.scrollLeft, scrollY]`;

describe("the page under the beat writer", { skip }, () => {
  before(() => sweep.start());
  after(() => sweep.end());

  it("is hidden while the writer is open and comes back where it was", async () => {
    const { driver } = sweep;
    await sweep.openExample();
    await driver.executeScript(`document.querySelector("[data-board-scroll]").scrollLeft = 240; window.scrollTo(0, 120)`);
    const where = await driver.executeScript(scrolled);
    assert.ok(where[0] > 0 && where[1] > 0, `the board was scrolled before the writer opened: ${where}`);
    await sweep.click("return document.querySelector('#scene-card-1 [aria-label=\"Expand notes\"]')");
    await sweep.find("return !!document.querySelector('[data-beat-editor]')");
    assert.equal(await driver.executeScript(visibility("main")), "hidden");
    assert.equal(await driver.executeScript(visibility("[data-beat-writer]")), "visible");
    await sweep.look("open", { scope: "[data-beat-writer]" });

    await sweep.send("vantry-edit-shortcuts");
    const dialog = await sweep.find("return document.querySelector('[role=dialog]:not([data-beat-writer] *)')");
    assert.equal(await driver.executeScript("return getComputedStyle(arguments[0]).visibility", dialog), "visible");
    await driver.executeScript(`[...arguments[0].querySelectorAll("button")].find((b) => b.textContent.trim() === "Close").click()`, dialog);
    await sweep.find("return !document.querySelector('[role=dialog]:not([data-beat-writer] *)')");

    await driver.executeScript(`document.querySelector("[data-beat-writer] [aria-label=Close]").click()`);
    await sweep.find("return !document.querySelector('[data-beat-writer]')");
    assert.equal(await driver.executeScript(visibility("main")), "visible");
    assert.deepEqual(await driver.executeScript(scrolled), where);
    sweep.mustBeClean();
  });
});
