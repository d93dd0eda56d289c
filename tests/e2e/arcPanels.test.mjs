// The Story Questions panel in the real program: a new question anchored
// from the panel (its start on a stacked card, two middle steps) is saved to
// the project file, and after Close Project and opening the file again every
// anchor is on the same cards; a question of another board keeps its steps.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const otherBoardQuestion = {
  id: "sq-other",
  text: "Does the heir return?",
  type: "central",
  status: "open",
  notes: "",
  plannerIds: ["b2"],
  raisedAt: 0,
  stages: [1, 2],
  stageStacks: [null, null],
  answeredAt: null,
};

/** Slot 1 holds "Duel" with the stacked card "Parry" under it. */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1, -1, -1],
      titles: ["Dawn", "Duel", "Rest", "Later"],
      chapterTitles: ["Track 1", null, null, null],
      slotStacks: [null, [-1], null, null],
      stackTitles: [null, ["Parry"], null, null],
    },
    { id: "b2", name: "Second", slotIds: [-1, -1, -1], chapterTitles: ["Track 1", null, null] },
  ],
  activeId: "b1",
  storyQuestions: [otherBoardQuestion],
});

const menuItem = (driver, label) =>
  driver.executeScript(
    "const item = [...document.querySelectorAll('[role=menuitem]')].find((m) => m.querySelector('span > span')?.textContent === arguments[0]); if (!item) throw new Error('no menu item ' + arguments[0]); item.click();",
    label,
  );
const openFileMenu = (driver) =>
  driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'File ▾').click()");
const choose = (driver, label, value) =>
  driver.executeScript(
    `const panel = document.querySelector('[data-arc-panel="sq"]');
     const select = panel.querySelector('select[aria-label="' + arguments[0] + '"]');
     select.value = arguments[1];
     select.dispatchEvent(new Event('change', { bubbles: true }));`,
    label,
    value,
  );
const storedQuestions = "return JSON.parse(localStorage.getItem('pv-story-questions-v1-' + localStorage.getItem('pv-project-key-v1')) ?? '[]')";
const boardShown = "return document.querySelector('[data-lane=\"Track 1\"]')";

/** What the open question's editor shows: its start, its step chips and the uids behind them. */
const editorView = `
  const panel = document.querySelector('[data-arc-panel="sq"]');
  const editor = panel?.querySelector('[data-arc-editor]');
  if (!editor) return null;
  return {
    start: editor.querySelector('select[aria-label="Raised in"]').value,
    chips: [...editor.querySelectorAll('[data-step-chip]')].map((c) => c.firstChild.textContent),
  };`;

describe("arc panels in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText, "Arcs.qlrc"));
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps a question's anchors on the same cards through Save, Close Project and opening the file again", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Arcs.qlrc — Quillarc'");
    await waitInPage(driver, boardShown);

    await clickPanelIcon(driver, "sq");
    await waitInPage(driver, "return document.querySelector('[data-arc-panel=\"sq\"]')");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-arc-panel=\"sq\"] button')].find((b) => b.textContent === '+ Add Story Question Event').click()",
    );
    await waitInPage(driver, "return document.querySelector('[data-arc-panel=\"sq\"] [data-arc-editor]')");
    await driver.executeScript(
      "const f = document.querySelector('[data-arc-panel=\"sq\"] textarea[aria-label=\"Question\"]'); f.focus(); document.execCommand('insertText', false, 'Who parried?');",
    );
    await choose(driver, "Raised in", "1.0");
    await choose(driver, "Developed", "0");
    await choose(driver, "Developed", "2");
    const expected = { start: "1.0", chips: ["Dawn", "Rest"] };
    assert.deepEqual(await waitInPage(driver, editorView), expected);

    await openFileMenu(driver);
    await menuItem(driver, "Save");
    const saved = await until(() => {
      const file = JSON.parse(readFileSync(novel, "utf8"));
      return file.storyQuestions.some((q) => q.text === "Who parried?") && file;
    }, "Save to write the question");
    const question = saved.storyQuestions.find((q) => q.text === "Who parried?");
    assert.deepEqual(
      [question.raisedAt, question.stackIdx, question.stages, question.stageStacks, question.plannerIds],
      [1, 0, [0, 2], [null, null], ["b1"]],
    );
    assert.deepEqual(saved.storyQuestions.find((q) => q.id === "sq-other").stages, [1, 2]);

    await openFileMenu(driver);
    await menuItem(driver, "Close Project");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript("document.querySelector(`[data-recent-path=\"${arguments[0]}\"]`).click()", novel);
    await waitInPage(driver, boardShown);

    const reopened = await waitInPage(
      driver,
      `const list = (() => { ${storedQuestions} })(); return list.length === 2 && list;`,
    );
    const back = reopened.find((q) => q.text === "Who parried?");
    assert.deepEqual([back.raisedAt, back.stackIdx, back.stages, back.stageStacks], [1, 0, [0, 2], [null, null]]);
    assert.deepEqual(reopened.find((q) => q.id === "sq-other").stages, [1, 2]);

    // The editor shows each anchor where its card's uid is now, so the reopened
    // start must be bound to the stacked card, not to the slot's primary card.
    if (!(await driver.executeScript("return !!document.querySelector('[data-arc-panel=\"sq\"]')"))) {
      await clickPanelIcon(driver, "sq");
    }
    await waitInPage(driver, "return document.querySelector('[data-arc-panel=\"sq\"]')");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-arc-panel=\"sq\"] [data-arc-item] [role=button]')].find((r) => r.textContent.includes('Who parried?')).click()",
    );
    assert.deepEqual(await waitInPage(driver, editorView), expected);
  });
});
