// In the real program: a note made from a card's note button is on the card
// and in the Character Engine's tagged notes; View › Profiles (Expanded)
// opens the expanded character view; the writer's "↗" opens the question's
// popup over the writer; a stacked card's formatted note is edited in the
// stack popup with its paragraphs kept; and Take a Tour with the template
// library open closes it and spotlights the starter bar and the panel icons.

import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { until, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE } from "./pageScript.mjs";
import { endRun, openPlannerRun, serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const formatted = '<span data-beat-id="b-1" style="display:none"></span><p>First <b>bold</b> para.</p><p>Second para.</p>';

const projectText = JSON.stringify({
  version: 1,
  activeId: "b1",
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-9, -1, -1],
      chapterTitles: ["Act One", null, null],
      titles: ["Errands", "Duel", "Rest"],
      sceneChars: [["Ann"], ["Ann", "Bo"], null],
      slotStacks: [null, [-1], null],
      stackTitles: [null, ["Under"], null],
      stackNotes: [null, [formatted], null],
    },
  ],
  storyQuestions: [{ id: "sq-1", text: "Who locked the gate?", type: "central", status: "open", raisedAt: 1, answeredAt: null, stages: [], notes: "", plannerIds: ["b1"] }],
});

// A React field's value set as typing sets it.
const SET_FIELD = `
  const [field, text] = arguments;
  Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, text);
  field.dispatchEvent(new Event("input", { bubbles: true }));`;
const find = (driver, script) => waitInPage(driver, script);
const click = (driver, script) => find(driver, `const el = ${script}; if (!el) return false; el.click(); return true;`);
const buttonIn = (scope, text) => `[...(${scope})?.querySelectorAll('button') ?? []].find((b) => b.textContent.trim() === ${JSON.stringify(text)})`;
const menu = (driver, event) => driver.executeScript(`window.dispatchEvent(new CustomEvent(${JSON.stringify(event)}))`);

async function shot(driver, name) {
  if (process.env.QUILLARC_SCREENSHOT_DIR) writeFileSync(join(process.env.QUILLARC_SCREENSHOT_DIR, `${name}.png`), await driver.takeScreenshot(), "base64");
}

describe("notes, profiles, popups and the tour in the program", { skip }, () => {
  let run;
  before(async () => {
    run = await openPlannerRun(projectText, { whatsNewSeen: true });
    await find(run.app.driver, "return !!document.querySelector('#scene-card-1 [data-scene-card]')");
  });
  after(() => endRun(run ?? {}));

  it("makes a note from a list card's note button, shows it on the card and in Ann's tagged notes", async () => {
    const { driver } = run.app;
    await click(driver, buttonIn("document.querySelector('#scene-card-0 [data-card-footer]')", "Note"));
    const text = await find(driver, "return document.querySelector('[role=dialog][aria-label=\"Edit note\"] textarea')");
    await driver.executeScript(SET_FIELD, text, "Buy rope");
    await click(driver, buttonIn("document.querySelector('[aria-label=\"Edit note\"]')", "Ann"));
    await click(driver, buttonIn("document.querySelector('[aria-label=\"Edit note\"]')", "Done"));
    await click(driver, "[...document.querySelectorAll('[data-notes-overlay] button')].find((b) => b.textContent.includes('Close Notes panel'))");
    await find(driver, `return !!${buttonIn("document.querySelector('#scene-card-0 [data-card-footer]')", "1 Note")}`);

    await menu(driver, "vantry-char-profiles");
    await click(driver, "document.querySelector('[data-character-row=\"Ann\"]')");
    const shown = await find(driver, "const s = document.querySelector('[data-character-detail] [data-tagged-notes]'); return s && s.textContent.includes('Buy rope') && s.textContent");
    assert.match(shown, /^Tagged Notes · 1\+ Add new noteView all →/);
    await shot(driver, "program-character-notes");
  });

  it("opens the expanded character view from View › Profiles (Expanded)", async () => {
    const { driver } = run.app;
    await menu(driver, "vantry-char-profiles-full");
    await find(driver, "return !!document.querySelector('[data-expanded-character-view] [data-tagged-notes]')");
    await shot(driver, "program-expanded");
    await click(driver, "document.querySelector('[data-expanded-character-view] [aria-label=\"Close expanded view\"]')");
  });

  it("opens the question's popup over the writer from its ↗", async () => {
    const { driver } = run.app;
    await click(driver, "document.querySelector('#scene-card-1 [title=\"Open Beat Writer\"]')");
    await click(driver, "document.querySelector('[title=\"View Story Question\"]')");
    const popup = await find(driver, "const p = document.querySelector('[role=dialog][aria-label=\"Story Questions\"]'); return p && p.textContent.includes('Who locked the gate?') && p.textContent");
    assert.match(popup, /Linked to this scene/i);
    await shot(driver, "program-writer-popup");
    await driver.executeScript("document.activeElement?.blur(); window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }))");
    await find(driver, "return !document.querySelector('[role=dialog][aria-label=\"Story Questions\"]') && !!document.querySelector('[data-beat-writer]')");
    await click(driver, "document.querySelector('[data-beat-writer] [aria-label=\"Close\"]')");
    await find(driver, "return !document.querySelector('[data-beat-writer]')");
  });

  it("edits a stacked card's formatted note in the stack popup with its paragraphs and emphasis kept", async () => {
    const { driver } = run.app;
    await click(driver, "document.querySelector('#scene-card-1 button[title=\"Open stack popup\"]')");
    const field = await find(driver, "return document.querySelector(\"[data-stack-popup] [data-popup-card='1'] [data-formatted-note]\")");
    assert.deepEqual(await driver.executeScript("return [...arguments[0].querySelectorAll('p')].map((p) => p.textContent)", field), ["First bold para.", "Second para."]);
    await driver.executeScript(TYPE_IN_PAGE, field, " Third.");
    await find(driver, "return document.querySelector(\"[data-popup-card='1'] [data-formatted-note]\").textContent.includes('Third.')");
    await shot(driver, "program-stack-note");
    // Opened again, the popup draws the note as it was stored.
    await driver.executeScript("(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))");
    await find(driver, "return !document.querySelector('[data-stack-popup]')");
    await click(driver, "document.querySelector('#scene-card-1 button[title=\"Open stack popup\"]')");
    const reopened = await find(driver, "const f = document.querySelector(\"[data-stack-popup] [data-popup-card='1'] [data-formatted-note]\"); return f && f.innerHTML");
    assert.equal(reopened, "<p>First <b>bold</b> para.</p><p>Second para. Third.</p>");
    await driver.executeScript("(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))");
    await find(driver, "return !document.querySelector('[data-stack-popup]')");
  });

  it("closes the template library when the tour starts and spotlights the starter bar and the folded panel icons", async () => {
    const { driver } = run.app;
    // Saved, the project is left for the tour's example without asking.
    await menu(driver, "vantry-file-save");
    await until(() => readFileSync(run.novel, "utf8").includes("Third."), "Save to write the project");
    await menu(driver, "vantry-tmpl-structures");
    await find(driver, "return !!document.querySelector('[data-template-library]')");
    await menu(driver, "vantry-tour");
    await find(driver, "return document.querySelector('[data-guided-tour]')?.dataset.step === 'welcome'");
    await find(driver, "return !document.querySelector('[data-template-library]') && !!document.querySelector('[data-starter-beats]')");
    await shot(driver, "program-tour-welcome");
    const lit = [];
    for (let i = 0; i < 33; i++) {
      const step = await driver.executeScript("return document.querySelector('[data-guided-tour]').dataset.step");
      await driver.executeAsyncScript("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done))");
      if (await driver.executeScript("return !!document.querySelector('[data-tour-spotlight]')")) lit.push(step);
      if (step === "starter-beats-bar" || step === "templates") await shot(driver, `program-tour-${step}`);
      await driver.executeScript("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight' }))");
      await find(driver, `return document.querySelector('[data-guided-tour]').dataset.step !== ${JSON.stringify(step)}`);
    }
    for (const step of ["starter-beats-bar", "starter-blank", "panel-icons", "char-engine", "loc-engine", "plants", "story-questions", "cmm", "sprint-timer", "word-count", "templates", "dashboard"]) {
      assert.ok(lit.includes(step), `step ${step} is spotlit`);
    }
    await driver.executeScript("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }))");
  });
});
