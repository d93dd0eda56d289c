// Whole-board operations in the real program: "Start fresh" followed by
// Ctrl+Z (a key event through the page's own key handler) brings every board
// back, with a scene's note, photo and stacked card. The project is opened
// from a file handed over at launch; the page is driven through its own
// controls, clicked from page scripts (the automation session does not
// synthesise input).

import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, openPlannerRun } from "./service.mjs";

const skip = await serviceSkipReason();

const pixel = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
const photoCardId = -10;
const noteListCardId = -9;

/** Two boards: "Draft" with a photo card carrying a note and a stacked card, and an empty "Sequel". */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [photoCardId, null, null],
      chapterTitles: ["Track 1", null, null],
      titles: ["The Lighthouse", null, null],
      notes: ["<p>The keeper's log ends mid-sentence.</p>", null, null],
      slotPhotos: [{ dataUrl: pixel, cropX: 0, cropY: 0, scale: 1, subtitle: null }, null, null],
      slotStacks: [[noteListCardId], null, null],
      stackTitles: [["Storm Warning"], null, null],
    },
    { id: "b2", name: "Sequel", slotIds: [null, null], chapterTitles: ["Track 1", null] },
  ],
  activeId: "b1",
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);

// What the board shows of the card titled "The Lighthouse", or null while it is not shown.
const lighthouse = `
  function lighthouseCard() {
    return [...document.querySelectorAll('[data-slot]')].find((c) => c.querySelector('[aria-label="Title"]')?.value === 'The Lighthouse') ?? null;
  }
  function lighthouse() {
    const card = lighthouseCard();
    if (!card) return null;
    const caption = card.querySelector('textarea[aria-label="Caption"]');
    return {
      photo: !!card.querySelector('img[src^="data:image"]'),
      // A note written elsewhere shows as the caption's preview.
      note: !!caption && (caption.value || caption.placeholder).includes("The keeper's log ends mid-sentence."),
      stacked: card.querySelector('[data-stack-strip]')?.textContent.includes('×2 cards') ?? false,
    };
  }`;
const everything = { photo: true, note: true, stacked: true };

const boardNames = "return [...document.querySelectorAll('[data-board-row]')].map((r) => r.textContent.trim()).join(' | ')";

const chip = "return document.querySelector('button[title=\"Manage boards\"]')";
const boardsMenuOpen = "return !!document.querySelector('[data-board-row]')";

async function openBoardsMenu(driver) {
  if (!(await driver.executeScript(boardsMenuOpen))) await driver.executeScript(CLICK, await find(driver, chip));
  await find(driver, boardsMenuOpen);
}

/** The chip toggles the menu, which a scripted click elsewhere does not close. */
async function closeBoardsMenu(driver) {
  if (await driver.executeScript(boardsMenuOpen)) await driver.executeScript(CLICK, await find(driver, chip));
  await find(driver, "return !document.querySelector('[data-board-row]')");
}

async function clickButton(driver, text, within = "document") {
  const button = await find(driver, `return [...${within}.querySelectorAll('button')].find((b) => b.textContent.trim() === ${JSON.stringify(text)})`);
  await driver.executeScript(CLICK, button);
}

describe("whole-board operations in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await openPlannerRun(projectText));
    const { driver } = app;
    await find(driver, `${lighthouse} return lighthouseCard();`);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("brings every board back with Ctrl+Z after Start fresh", async () => {
    const { driver } = app;
    await openBoardsMenu(driver);
    const before = await driver.executeScript(boardNames);
    assert.match(before, /Draft/);
    assert.match(before, /Sequel/);
    await closeBoardsMenu(driver);

    await clickButton(driver, "File ▾");
    await driver.executeScript(CLICK, await find(driver, "return [...document.querySelectorAll('[role=menuitem]')].find((b) => b.textContent.includes('Clear All'))"));
    await clickButton(driver, "Start fresh", "document.querySelector('[role=alertdialog]')");
    await find(driver, `${lighthouse} return !document.querySelector('[role=alertdialog]') && lighthouseCard() === null;`);
    await openBoardsMenu(driver);
    const fresh = await driver.executeScript(boardNames);
    assert.doesNotMatch(fresh, /Draft|Sequel/);
    await closeBoardsMenu(driver);

    await driver.executeScript(`
      document.activeElement?.blur();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', code: 'KeyZ', ctrlKey: true, bubbles: true, cancelable: true }));`);
    const back = await find(driver, `${lighthouse} return lighthouse();`);
    assert.deepEqual(back, everything);
    await openBoardsMenu(driver);
    assert.equal(await driver.executeScript(boardNames), before);
  });
});
