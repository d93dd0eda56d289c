// Drag and drop on the board in Chromium, with the browser's own drags: the
// real planner page on the stand-in shell (the board fixture), with one fake
// search result below the board standing in for the palette.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";
import { longBoardSeed } from "./fixtures/board/seed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;
const searchResultId = 901;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

/** A one-track board of `slots` blank scene cards; `edit` changes the stored board first. */
function seed(slots, edit = () => {}) {
  const data = longBoardSeed({ slots, tracks: 1 });
  const stored = JSON.parse(data.local["pv-planners-v1"]);
  edit(stored.planners[0]);
  data.local["pv-planners-v1"] = JSON.stringify(stored);
  return data;
}

async function openBoard(data, { width = 1600, clock = false } = {}) {
  const page = await pages.browser.newPage({ viewport: { width, height: 900 } });
  if (clock) await page.clock.install({ time: new Date("2026-03-01T09:00:00Z") });
  const body = JSON.stringify(data);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(`${pages.origin}/?fake-palette`);
  await boardShown(page);
  // The spare-slot rule has given the track its empty slot.
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots.at(-1) === null);
  return page;
}

const board = (page) => page.evaluate(() => window.boardFixture.store.get().board);
const frames = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

/** Presses on the source and moves far enough for the browser to start its drag. */
async function startDrag(page, source, settle = frames) {
  const from = centre(await source.boundingBox());
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 24, from.y + 4, { steps: 4 });
  await settle(page);
}

/**
 * Moves the drag onto the target (found once the drag has started, as gaps
 * only show then) in one jump, so that no gap on the way opens and moves the
 * cards, and drops.
 */
async function dropOn(page, target, settle = frames) {
  const { x, y } = centre(await target.boundingBox());
  await page.mouse.move(x, y);
  await page.mouse.move(x + 2, y);
  await settle(page);
  await page.mouse.up();
  await settle(page);
}

/** The board is back at rest: no drag state, no drop gaps, no marker zones. */
async function assertAtRest(page) {
  await page.waitForFunction(() => document.querySelectorAll("[data-drop-gap], [data-marker-drop]").length === 0);
}

const countOf = (b, id) =>
  b.slots.filter((c) => c?.id === id).length + b.stackSlots.flatMap((s) => s ?? []).filter((c) => c?.id === id).length;

test("a search result dropped on an empty slot fills it, dropped on a filled card joins its stack, and Ctrl+Z undoes each drop", async () => {
  const page = await openBoard(seed(4));
  const result = page.locator("[data-fake-search-result]");

  await startDrag(page, result);
  await dropOn(page, page.locator('[data-slot="4"]'));
  await page.waitForFunction((id) => window.boardFixture.store.get().board.slots[4]?.id === id, searchResultId);
  await assertAtRest(page);
  // The track is full now; the spare-slot rule, paused during the drag, adds its empty slot again.
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots.length === 6);

  await startDrag(page, result);
  await dropOn(page, page.locator('[data-slot="1"]'));
  await page.waitForFunction(() => window.boardFixture.store.get().board.stackSlots[1] !== null);
  assert.deepEqual((await board(page)).stackSlots[1].map((c) => c.id), [searchResultId]);

  await page.keyboard.press("Control+z");
  await page.waitForFunction(() => window.boardFixture.store.get().board.stackSlots[1] === null);
  assert.equal((await board(page)).slots[4].id, searchResultId);
  await page.keyboard.press("Control+z");
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots[4] === null);
  assert.equal(countOf(await board(page), searchResultId), 0);
  await page.close();
});

test("a stacked card dragged out of the stack popup lands on the empty slot, the popup closes and the board settles", async () => {
  const page = await openBoard(
    seed(3, (b) => {
      b.slotStacks = [null, [-1], null];
      b.stackTitles = [null, ["The stacked beat"], null];
      b.stackNotes = [null, ["What happens next"], null];
    }),
  );
  await page.locator('[data-slot="1"]').getByTitle("Open stack popup").click();
  const popup = page.locator("[data-stack-popup]");
  await popup.waitFor();

  await startDrag(page, popup.locator('[data-popup-card="1"]'));
  // Over its own cards the popup stays, so the drag can reorder them.
  assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector("[data-stack-popup-backdrop]")).visibility), "visible");
  // Taken out past the popup's edge, the popup steps out of the way but stays in the page while its card is dragged.
  const box = await popup.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height + 30, { steps: 6 });
  await page.waitForFunction(() => getComputedStyle(document.querySelector("[data-stack-popup-backdrop]")).visibility === "hidden");
  await dropOn(page, page.locator('[data-slot="3"]'));

  await page.waitForFunction(() => window.boardFixture.store.get().board.stackSlots[1] === null);
  const b = await board(page);
  assert.equal(b.slots[3]?.id, -1);
  assert.deepEqual([b.slotTitles[3], b.slotNotes[3]], ["The stacked beat", "What happens next"]);
  await popup.waitFor({ state: "detached" });
  await assertAtRest(page);
  await page.waitForFunction(() => {
    const slots = window.boardFixture.store.get().board.slots;
    return slots.length === 5 && slots[4] === null;
  });
  await page.close();
});

test("a stacked card dragged onto another card of the stack popup reorders the stack and leaves the popup open", async () => {
  const page = await openBoard(
    seed(3, (b) => {
      b.slotStacks = [null, [-1, -1], null];
      b.stackTitles = [null, ["Rope", "Lantern"], null];
    }),
  );
  await page.locator('[data-slot="1"]').getByTitle("Open stack popup").click();
  const popup = page.locator("[data-stack-popup]");
  await popup.waitFor();
  await startDrag(page, popup.locator('[data-popup-card="2"]'));
  await dropOn(page, popup.locator('[data-popup-card="1"]'));
  await page.waitForFunction(() => window.boardFixture.store.get().board.stackTitles[1]?.[0] === "Lantern");
  assert.deepEqual((await board(page)).stackTitles[1], ["Lantern", "Rope"]);
  assert.equal(await popup.isVisible(), true);
  await assertAtRest(page);
  await page.close();
});

test("dragging near the right edge scrolls the board to slots beyond its width, and the drop lands there", async () => {
  const page = await openBoard(seed(40), { width: 1200 });
  const scroller = page.locator("[data-board-scroll]");
  const row = await page.locator('[data-slot="0"]').boundingBox();
  const y = row.y + row.height / 2;

  await startDrag(page, page.locator('[data-starter-card="Blank Scene Card"]'));
  await page.mouse.move(1190, y);
  // Each move is a dragover that keeps the scroll going; enough of them carry the board past twenty cards.
  for (let i = 0; i < 400 && (await scroller.evaluate((el) => el.scrollLeft)) < 4000; i++) {
    await page.mouse.move(1188 + (i % 2) * 2, y);
    await frames(page);
  }
  // The board scrolls on every frame while the pointer is near the edge, so on a slow machine
  // a card chosen there has moved on by the drop: the pointer leaves the edge and the board
  // comes to rest first.
  await page.mouse.move(600, y);
  await scroller.evaluate(
    (el) =>
      new Promise((ok) => {
        let last = el.scrollLeft;
        let still = 0;
        const step = () => {
          still = el.scrollLeft === last ? still + 1 : 0;
          last = el.scrollLeft;
          if (still >= 5) ok();
          else requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
  );
  const slot = await page.evaluate(() => {
    const shown = [...document.querySelectorAll("[data-lane] [data-slot]")].find((card) => card.getBoundingClientRect().left > 300);
    return Number(shown?.getAttribute("data-slot"));
  });
  assert.ok(slot >= 15, `the board shows slot ${slot} in the middle`);
  await dropOn(page, page.locator(`[data-slot="${slot}"]`));

  await page.waitForFunction((k) => window.boardFixture.store.get().board.stackSlots[k] !== null, slot);
  assert.deepEqual((await board(page)).stackSlots[slot].map((c) => c.id), [-1]);
  await page.close();
});

test("a click on the search result right after its drag adds nothing; a later click adds it", async () => {
  const page = await openBoard(seed(3), { clock: true });
  await page.clock.pauseAt(new Date("2026-03-01T12:00:00Z"));
  const result = page.locator("[data-fake-search-result]");
  // The page's clock stands still but for these steps, far below the 300 ms of the guard.
  const settle = () => page.clock.runFor(20);

  await startDrag(page, result, settle);
  await dropOn(page, page.locator('[data-drop-gap="1"]'), settle);
  // The drop writes the board at once; nothing here waits on the page's frames, which stand still too.
  assert.equal((await board(page)).slots[1]?.id, searchResultId);
  const slotsAfterDrop = (await board(page)).slots.length;

  await result.click();
  assert.equal(countOf(await board(page), searchResultId), 1);
  assert.equal((await board(page)).slots.length, slotsAfterDrop);

  await page.clock.runFor(350);
  await result.click();
  assert.equal(countOf(await board(page), searchResultId), 2);
  await page.close();
});

test("a story marker dragged onto a card's title field types nothing and stands before that card", async () => {
  const page = await openBoard(seed(3));
  const title = page.locator('[data-slot="2"]').getByLabel("Title").first();
  const before = await title.inputValue();

  await startDrag(page, page.locator("[data-marker-tile]"));
  await dropOn(page, title);

  await page.waitForFunction(() => window.boardFixture.store.get().board.storyMarkers.length === 1);
  assert.equal((await board(page)).storyMarkers[0].position, 2);
  assert.equal(await title.inputValue(), before);
  assert.equal((await board(page)).slotTitles[2], before);
  await assertAtRest(page);
  await page.close();
});
