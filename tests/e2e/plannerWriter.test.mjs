// The beat writer as the planner wires it, in the program's own web view:
// opened from a scene card, it takes typed prose, steps to the next beat with
// its control, takes more, and closes; both beats keep their prose and the
// writing record holds the session. The board and writer are built as a
// script and mounted into the main window's page (the automation session
// does not synthesise input, so keys are typed from a page script).

import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { startProgram, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE, fixtureScript } from "./pageScript.mjs";

const fixture = resolve(fileURLToPath(import.meta.url), "../fixtures/plannerWriter.tsx");
const CLICK = "arguments[0].click()";

describe("the planner's beat writer in the program", () => {
  let app;

  before(async () => {
    const script = await fixtureScript({ entry: fixture, name: "plannerWriterFixture", mount: "mountPlannerWriterFixture", hostId: "planner-writer-fixture" });
    app = await startProgram();
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    await app.driver.executeScript(script);
    await waitInPage(app.driver, "return !!window.pw");
  });

  after(async () => {
    await app?.stop();
  });

  it("keeps the prose of both beats it stepped through and records the session", async () => {
    const { driver } = app;
    await driver.executeAsyncScript("window.pw.recorder.setRecordTracking(true).then(arguments[0])");
    const pen = await waitInPage(driver, "return document.querySelector('#scene-card-0 [title=\"Open Beat Writer\"]')");
    await driver.executeScript(CLICK, pen);

    const editor = () => waitInPage(driver, "return document.querySelector('[data-beat-editor]')");
    await driver.executeScript(TYPE_IN_PAGE, await editor(), "She ran.");
    const next = await waitInPage(driver, "return document.querySelector('[aria-label=\"Next beat\"]')");
    assert.equal(await next.getAttribute("title"), "Departure →");
    await driver.executeScript(CLICK, next);
    await waitInPage(driver, "return window.pw.store.get().beatWriterRequest?.slotIdx === 1");
    await driver.executeScript(TYPE_IN_PAGE, await editor(), "He stayed.");
    await driver.executeScript(CLICK, await waitInPage(driver, "return document.querySelector('[aria-label=\"Close\"]')"));

    await driver.executeAsyncScript("window.pw.recorder.whenIdle().then(arguments[0])");
    const { notes, entries, open } = await driver.executeScript(`
      const state = window.pw.store.get();
      return {
        notes: state.board.slotNotes.slice(0, 2),
        entries: window.pw.recorder.getState().record.entries.map((e) => ({ type: e.type, payload: e.payload })),
        open: state.beatWriterRequest,
      };`);
    assert.equal(open, null);
    assert.match(notes[0], /<p>She ran\.<\/p>$/);
    assert.match(notes[1], /<p>He stayed\.<\/p>$/);
    const sessions = entries.filter((e) => e.type === "session");
    assert.equal(sessions.length, 1);
    assert.equal(sessions[0].payload.keystrokes, "She ran.".length + "He stayed.".length);
    assert.deepEqual(entries.map((e) => e.type), ["mark", "session"]);
  });
});
