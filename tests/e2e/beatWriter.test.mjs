// The beat writer in the program's own web view: the beat writer fixture
// (the same page module the Chromium tests build) is built as a script and
// mounted into the main window's page, and File › Save's window event must
// find the typed prose in the page state. The program's automation session
// does not synthesise input, so each key is typed as the engine would: a
// key-down the writer may take over, else the text inserted by the editing
// command. The writer's own key handling then runs in this engine.

import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { startProgram, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE, fixtureScript } from "./pageScript.mjs";

const fixture = resolve(fileURLToPath(import.meta.url), "../../browser/fixtures/beatWriter/mount.tsx");
const MARKER = /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span>/;

describe("the beat writer in the program", () => {
  let app;

  before(async () => {
    const script = await fixtureScript({ entry: fixture, name: "beatWriterFixture", mount: "mountBeatWriterFixture", hostId: "beat-writer-fixture" });
    // Without a shader cache nothing is still being written into the home folder as the program ends.
    app = await startProgram({ env: { MESA_SHADER_CACHE_DISABLE: "true" } });
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    await app.driver.executeScript(script);
    await waitInPage(app.driver, "return !!window.bw");
  });

  after(async () => {
    await app?.stop();
  });

  it("saves prose typed with the editing keys when File › Save arrives while the writer is open", async () => {
    const { driver } = app;
    await driver.executeScript("window.bw.open(1)");
    const editor = await waitInPage(driver, "return document.querySelector('[data-beat-editor]')");
    await driver.executeScript(TYPE_IN_PAGE, editor, 'She said "go--now"');
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save'))");
    const saved = await driver.executeScript("return window.bw.saved");
    assert.equal(saved.length, 1);
    assert.match(saved[0][1], MARKER);
    assert.equal(saved[0][1].replace(MARKER, ""), "<p>She said “go—now”</p>");
    assert.equal(await driver.executeScript("return window.bw.closed"), 0);
  });
});
