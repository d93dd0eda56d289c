// Drag and drop on the board in the real program. The automation session
// makes no native drags, so each drag is the browser's drag events sent from
// a page script with one DataTransfer for the whole drag, as the engine
// would send them: dragstart on the source, a frame for the page to show the
// drag, dragenter and dragover on the target, drop, dragend on the source.
// Every drop is then undone with Ctrl+Z, one drop per press.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, openPlannerRun } from "./service.mjs";

const skip = await serviceSkipReason();
// Every drag the board starts carries this private entry, which the web view needs before it shows the drag to a target.
const pageDragType = "application/x-quillarc-drag";
const noteListCardId = -9;

// "Track 1": Opening, Middle (with a stacked list card), an empty slot; "Track 2": Second, an empty slot.
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [-1, -1, null, -1, null],
      chapterTitles: ["Track 1", null, null, "Track 2", null],
      titles: ["Opening", "Middle", null, "Second", null],
      slotStacks: [null, [noteListCardId], null, null, null],
      stackTitles: [null, ["Packing list"], null, null, null],
    },
  ],
  activeId: "b1",
});

const find = (driver, script) => waitInPage(driver, script);

// The board as the writer sees it: each slot's title (empty slots as "·"), its stacked cards, and the track titles.
const BOARD = `
  const lanes = [...document.querySelectorAll('[data-lane]')];
  return JSON.stringify(lanes.map((lane) => [lane.dataset.lane, [...lane.querySelectorAll('[data-slot]')].map((card) => {
    const empty = !!card.querySelector('[data-scene-card="empty"]');
    const title = card.querySelector('[aria-label="Title"]')?.value ?? '';
    const strip = card.querySelector('[data-stack-strip]')?.textContent.match(/×(\\d+)/)?.[1] ?? '1';
    return (empty ? '·' : title || '(untitled)') + (strip !== '1' ? ' ×' + strip : '');
  })]));`;

// Starts a drag on the element the script returns; answers the types the drag carries.
const START = (source) => `
  const source = (() => { ${source} })();
  const transfer = new DataTransfer();
  window.testDrag = { source, transfer };
  source.dispatchEvent(new DragEvent('dragstart', { bubbles: true, cancelable: true, dataTransfer: transfer }));
  return [...transfer.types];`;

// Sends the drag over the element the script returns and drops it there, then ends the drag at its source.
const DROP = (target) => `
  const target = (() => { ${target} })();
  const { source, transfer } = window.testDrag;
  const box = target.getBoundingClientRect();
  const at = { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 };
  const send = (element, type) =>
    element.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer, ...at }));
  send(target, 'dragenter');
  const allowed = !send(target, 'dragover');
  send(target, 'drop');
  send(source.isConnected ? source : window, 'dragend');
  return { allowed };`;

const slotCard = (k) => `return document.querySelector('[data-slot="${k}"] [draggable="true"]');`;
const starter = `return document.querySelector('[data-starter-card="Blank Scene Card"]');`;
const atRest = "return !document.querySelector('[data-drop-gap], [data-marker-drop], [data-stack-popup]')";

async function drag(driver, source, target, shown = "return !!document.querySelector('[data-drop-gap]')") {
  const types = await driver.executeScript(START(source));
  await find(driver, shown);
  const dropped = await driver.executeScript(DROP(target));
  await find(driver, atRest);
  return { types, ...dropped };
}

const undoKey = `
  document.activeElement?.blur();
  document.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', code: 'KeyZ', ctrlKey: true, bubbles: true, cancelable: true }));`;

describe("drag and drop on the board in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    ({ app, service, dataDir, home } = await openPlannerRun(projectText));
    const { driver } = app;
    await find(driver, "return document.querySelectorAll('[data-lane] [data-slot]').length === 5");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("drops cards into gaps, onto cards and onto empty slots, drags a stacked card out of its popup, and undoes each drop with one Ctrl+Z", async () => {
    const { driver } = app;
    const shows = (expected) => `return (() => { ${BOARD} })() === ${JSON.stringify(expected)}`;
    const states = [];
    // The board comes to show `expected` (the spare-slot rule may still add a slot after a drop); kept for the undo steps.
    const settlesAt = async (expected) => {
      await find(driver, shows(expected));
      states.push(expected);
    };
    await settlesAt(JSON.stringify([["Track 1", ["Opening", "Middle ×2", "·"]], ["Track 2", ["Second", "·"]]]));

    // A starter card into the gap before "Second": a new slot that starts "Track 2".
    const intoGap = await drag(driver, starter, "return document.querySelector('[data-drop-gap=\"3\"]');");
    assert.deepEqual(intoGap.types, [pageDragType], "a board drag carries only the page's own entry");
    await settlesAt(JSON.stringify([["Track 1", ["Opening", "Middle ×2", "·"]], ["Track 2", ["(untitled)", "Second", "·"]]]));

    // A starter card onto the filled "Opening": it joins that card's stack.
    await drag(driver, starter, "return document.querySelector('[data-slot=\"0\"]');");
    await settlesAt(JSON.stringify([["Track 1", ["Opening ×2", "Middle ×2", "·"]], ["Track 2", ["(untitled)", "Second", "·"]]]));

    // "Second" onto the empty slot after it: the two trade places, and "Track 2" keeps its title slot.
    const exchange = await drag(driver, slotCard(4), "return document.querySelector('[data-slot=\"5\"]');");
    assert.deepEqual([exchange.types, exchange.allowed], [[pageDragType], true]);
    await settlesAt(JSON.stringify([["Track 1", ["Opening ×2", "Middle ×2", "·"]], ["Track 2", ["(untitled)", "·", "Second"]]]));

    // The stacked list out of the stack popup onto the empty slot of "Track 1": the popup goes, the board settles.
    await driver.executeScript("arguments[0].click()", await find(driver, "return document.querySelector('[data-slot=\"1\"] [title=\"Open stack popup\"]')"));
    await find(driver, "return !!document.querySelector('[data-popup-card=\"1\"]')");
    await drag(
      driver,
      "return document.querySelector('[data-popup-card=\"1\"]');",
      "return document.querySelector('[data-slot=\"2\"]');",
      // The drag leaves the popup's cards for the board around it: the popup steps out of the way.
      `const backdrop = document.querySelector('[data-stack-popup-backdrop]');
       backdrop.dispatchEvent(new DragEvent('dragenter', { bubbles: true, cancelable: true, dataTransfer: window.testDrag.transfer }));
       return getComputedStyle(backdrop).visibility === 'hidden'`,
    );
    // "Track 1" is full now, and the spare-slot rule gives it an empty slot again.
    await settlesAt(JSON.stringify([["Track 1", ["Opening ×2", "Middle", "Packing list", "·"]], ["Track 2", ["(untitled)", "·", "Second"]]]));

    for (let step = states.length - 2; step >= 0; step--) {
      await driver.executeScript(undoKey);
      await find(driver, shows(states[step]));
    }
  });

  it("drags a story marker with the page's own data type only, so a text field takes nothing from it", async () => {
    const { driver } = app;
    const dropped = await drag(
      driver,
      "return document.querySelector('[data-marker-tile]');",
      "return document.querySelector('[data-slot=\"1\"] [aria-label=\"Title\"]');",
      "return !!document.querySelector('[data-marker-drop]')",
    );
    assert.deepEqual([dropped.types, dropped.allowed], [[pageDragType], true]);
    await find(driver, "return document.querySelectorAll('[data-story-marker]').length === 1");
    assert.equal(await driver.executeScript("return document.querySelector('[data-slot=\"1\"] [aria-label=\"Title\"]').value"), "Middle");
    // The flag stands right before the card it was dropped on.
    assert.equal(
      await driver.executeScript("return document.querySelector('[data-story-marker]').nextElementSibling?.matches('[data-slot=\"1\"]') ?? false"),
      true,
    );
  });
});
