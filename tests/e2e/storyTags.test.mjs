// Story tags and the scene panels in the program's own web view, on the
// planner's board and beat writer (the plannerWriter fixture). The automation
// session does not synthesise input, so presses, right-clicks and typing are
// dispatched from page scripts. A right-click in the web view may move the
// selection before the menu event; the test does so and the tag menu still
// works on the passage selected at the press.

import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { startProgram, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE, fixtureScript } from "./pageScript.mjs";

const fixture = resolve(fileURLToPath(import.meta.url), "../fixtures/plannerWriter.tsx");
const CLICK = "arguments[0].click()";

// Selects `phrase` in the editor, presses the secondary button on it, then
// collapses the selection as the web view may before it sends the menu event.
const RIGHT_CLICK_PHRASE = `
  const [phrase] = arguments;
  const editor = document.querySelector('[data-beat-editor]');
  const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
  let node;
  while ((node = walker.nextNode()) && !node.data.includes(phrase));
  const range = document.createRange();
  range.setStart(node, node.data.indexOf(phrase));
  range.setEnd(node, node.data.indexOf(phrase) + phrase.length);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  const box = range.getBoundingClientRect();
  const at = { bubbles: true, cancelable: true, clientX: box.left + 2, clientY: box.top + box.height / 2 };
  const target = node.parentElement;
  target.dispatchEvent(new MouseEvent('mousedown', { ...at, button: 2 }));
  getSelection().collapse(node, node.data.indexOf(phrase) + 1);
  target.dispatchEvent(new MouseEvent('contextmenu', { ...at, button: 2 }));`;

const menuButton = (label) =>
  `return [...document.querySelectorAll('[data-story-tag-menu] button')].find((b) => b.textContent.trim().startsWith(${JSON.stringify(label)})) ?? null;`;

const TYPE_INTO = `
  const [field, text] = arguments;
  field.focus();
  document.execCommand('insertText', false, text);`;

describe("story tags and scene panels in the program", () => {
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

  const editor = () => waitInPage(app.driver, "return document.querySelector('[data-beat-editor]')");
  const openWriter = async () => {
    const pen = await waitInPage(app.driver, "return document.querySelector('#scene-card-0 [title=\"Open Beat Writer\"]')");
    await app.driver.executeScript(CLICK, pen);
    return editor();
  };
  const click = async (script) => app.driver.executeScript(CLICK, await waitInPage(app.driver, script));

  it("tags a selected phrase with a question made in the menu, and counts it", async () => {
    const { driver } = app;
    await driver.executeScript(TYPE_IN_PAGE, await openWriter(), "She took the brass key and ran.");
    await driver.executeScript(RIGHT_CLICK_PHRASE, "brass key");
    await click(menuButton("Story Questions"));
    await click(menuButton("+ New Story Question"));
    const field = await waitInPage(driver, "return document.querySelector('[data-story-tag-menu] input')");
    await driver.executeScript(TYPE_INTO, field, "Whose key is it?");
    await click(menuButton("Create & Tag"));

    const tag = await waitInPage(driver, "return document.querySelector('[data-beat-editor] span.beat-marker')");
    assert.equal(await tag.getText(), "brass key");
    const counted = await driver.executeScript("return [...document.querySelectorAll('button')].find((b) => b.textContent.startsWith('Story Tags')).textContent");
    assert.equal(counted, "Story Tags1");
    const question = await driver.executeScript("return window.pw.store.get().records.storyQuestions[0]");
    assert.equal(question.text, "Whose key is it?");
    assert.equal(question.cardUid, await driver.executeScript("return window.pw.store.get().board.slots[0].uid"));
    assert.equal(await tag.getAttribute("data-bm-id"), question.id);

    await click("return document.querySelector('[aria-label=\"Close\"]')");
    const note = await driver.executeScript("return window.pw.store.get().board.slotNotes[0]");
    assert.match(note, /<span class="beat-marker bm-sq" data-bm-type="sq" data-bm-id="sq-[^"]+" data-bm-label="Whose key is it\?" data-bm-color="#f59e0b" data-bm-iid="bm-\d+-[0-9a-z]{4}">brass key<\/span>/);
  });

  it("keeps a goal typed just before the next-beat arrow, and a note typed just before Escape", async () => {
    const { driver } = app;
    await openWriter();
    const goalField = await waitInPage(driver, "return document.querySelector('textarea[placeholder=\"What does the protagonist want in this scene?\"]')");
    await driver.executeScript(TYPE_INTO, goalField, "Get out unseen");
    await click("return document.querySelector('[aria-label=\"Next beat\"]')");
    await waitInPage(driver, "return window.pw.store.get().beatWriterRequest?.slotIdx === 1");
    const purposes = await driver.executeScript("return window.pw.store.get().board.scenePurposes.slice(0, 2)");
    assert.equal(purposes[0].goal, "Get out unseen");
    assert.equal(purposes[1]?.goal ?? null, null);
    await click("return document.querySelector('[aria-label=\"Previous beat\"]')");
    await waitInPage(driver, "return document.querySelector('textarea[placeholder=\"What does the protagonist want in this scene?\"]')?.value === 'Get out unseen'");

    await click("return [...document.querySelectorAll('[data-scene-notes] button')].find((b) => b.textContent.includes('Add note'))");
    await click("return document.querySelector('[data-scene-note]')");
    const noteField = await waitInPage(driver, "return document.querySelector('textarea[placeholder=\"Write your note…\"]')");
    await driver.executeScript(TYPE_INTO, noteField, "Check the guard rota");
    await driver.executeScript("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }))");
    await waitInPage(driver, "return !document.querySelector('[data-beat-writer]')");
    const notes = await driver.executeScript("return window.pw.store.get().board.stickyNotes.map((n) => [n.text, n.slotIndex])");
    assert.deepEqual(notes, [["Check the guard rota", 0]]);
    await openWriter();
    await waitInPage(driver, "return [...document.querySelectorAll('[data-scene-note]')].some((n) => n.textContent.includes('Check the guard rota'))");
  });
});
