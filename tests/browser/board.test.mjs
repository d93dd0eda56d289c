// The Develop board of a long project in Chromium: the real planner page on a
// stand-in shell (the board fixture), seeded with a 2,000-slot board in the
// form the page keeps its working copy. Only the cards near the screen are
// drawn; the tests scroll as a writer does and check what is drawn, where it
// stands, and that edits survive a reload.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";
import { longBoardSeed } from "./fixtures/board/seed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openBoard(seed) {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
  const body = JSON.stringify(seed);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  return page;
}


const frames = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));

/** Scrolls the lanes sideways and the page down, and waits for the board to draw what came into view. */
async function scrollTo(page, left, top = null) {
  await page.evaluate(
    ([x, y]) => {
      const scroller = document.querySelector("[data-board-scroll]");
      scroller.scrollLeft = x === "end" ? scroller.scrollWidth : x;
      if (y !== null) window.scrollTo(0, y);
    },
    [left, top],
  );
  await frames(page);
  // Rows are filled when the page learns they came near, a frame or more later on a busy machine.
  await page.waitForFunction(() =>
    [...document.querySelectorAll("[data-lane-row]")].every((row) => {
      const box = row.getBoundingClientRect();
      const onScreen = box.bottom > 0 && box.top < innerHeight && box.right > 0 && box.left < innerWidth;
      return !onScreen || row.childElementCount > 0;
    }),
  );
}

const drawnCards = (page) => page.locator("[data-lane] [data-slot]").count();
const card = (page, slot) => page.locator(`#scene-card-${slot}`);

/** The title and left edge of the card under a point of the window. */
const cardAt = (page, x, y) =>
  page.evaluate(
    ([px, py]) => {
      const element = document.elementFromPoint(px, py)?.closest("[data-slot]");
      if (!element) return null;
      return { title: element.querySelector('[aria-label="Title"]').value, left: Math.round(element.getBoundingClientRect().left) };
    },
    [x, y],
  );

test("a title typed on the last card of a 2,000-slot board, scrolled to, is there after a reload", async () => {
  const page = await openBoard(longBoardSeed({ slots: 2000, tracks: 1 }));
  assert.ok((await drawnCards(page)) < 40, "only the cards near the screen are drawn");
  await scrollTo(page, "end");
  const title = card(page, 1999).getByLabel("Title");
  assert.equal(await title.inputValue(), "Scene 2000");
  await title.fill("The Last Lighthouse");
  await title.press("Tab");
  assert.ok((await drawnCards(page)) < 40);
  // The working copy: the slim copy and the journal's segments beside it.
  await page.waitForFunction(() =>
    Object.keys(localStorage).some((key) => key.startsWith("pv-planners") && localStorage.getItem(key).includes("The Last Lighthouse")),
  );
  await page.evaluate(() => window.boardFixture.settled());

  await page.reload();
  await boardShown(page);
  assert.equal(await page.evaluate(() => window.boardFixture.store.get().board.slotTitles[1999]), "The Last Lighthouse");
  await scrollTo(page, "end");
  assert.equal(await card(page, 1999).getByLabel("Title").inputValue(), "The Last Lighthouse");
  await page.close();
});

describe("the board scrolled far along", () => {
  test("draws a bounded number of cards, each where drawing them all would put it", async () => {
    const page = await openBoard(longBoardSeed({ slots: 2000, tracks: 20, markers: [5, 50, 1450] }));
    const positions = [
      [0, 0],
      [9000, 0],
      [0, 4000],
      [15000, 6000],
      [20000, 9000],
    ];
    for (const [x, y] of positions) {
      await scrollTo(page, x, y);
      const count = await drawnCards(page);
      assert.ok(count > 0 && count <= 90, `${count} cards drawn at ${x}, ${y}`);
    }
    // The marker m-3 stands in Part 15 (the board keeps a spare slot at each track's end, so slots are read from the model).
    const { first, marker } = await page.evaluate(() => {
      const { board } = window.boardFixture.store.get();
      return { first: board.chapterTitles.indexOf("Part 15"), marker: board.storyMarkers.find((m) => m.id === "m-3").position };
    });
    const laneTop = await page.evaluate(() => document.querySelector('[data-lane="Part 15"]').getBoundingClientRect().top + scrollY);
    await scrollTo(page, 16 + (marker - first - 3) * 208, laneTop - 100);
    const lane = await page.evaluate(
      ([a, b]) => {
        const scroller = document.querySelector("[data-board-scroll]");
        const origin = scroller.getBoundingClientRect().left - scroller.scrollLeft;
        const left = (element) => Math.round(element.getBoundingClientRect().left - origin);
        return {
          before: left(document.getElementById(`scene-card-${a}`)),
          after: left(document.getElementById(`scene-card-${b}`)),
          marker: left(document.querySelector('[data-story-marker="m-3"]')),
        };
      },
      [marker - 2, marker + 2],
    );
    // The board's side padding, 208 px a slot, 36 px a marker.
    const at = (slot) => 16 + (slot - first) * 208;
    assert.deepEqual(lane, { before: at(marker - 2), after: at(marker + 2) + 36, marker: at(marker) });
    await page.close();
  });

  const cases = [
    ["a slot inserted before it in its lane", { slots: 2000, tracks: 1 }, 1500 * 208, 0, (ops) => ops.insertSlot(3, true)],
    ["a slot before it deleted", { slots: 2000, tracks: 1 }, 1500 * 208, 0, (ops) => ops.deleteSlot(3)],
    ["a slot inserted in a lane above", { slots: 2000, tracks: 20 }, 60 * 208, 5200, (ops) => ops.insertSlot(3, true)],
  ];
  for (const [name, seed, x, y, change] of cases) {
    test(`keeps the same card on screen after ${name}`, async () => {
      const page = await openBoard(longBoardSeed(seed));
      await scrollTo(page, x + 100, y);
      // A point on a card of the first row on screen that the page's sticky header leaves uncovered.
      const point = await page.evaluate(() => {
        const points = [...document.querySelectorAll("[data-lane-row]")]
          .filter((r) => r.getBoundingClientRect().top > 0 && r.childElementCount > 0)
          .map((r) => ({ x: 400, y: Math.round(r.getBoundingClientRect().top + 40) }));
        return points.find(({ x, y }) => document.elementFromPoint(x, y)?.closest("[data-slot]")) ?? points[0];
      });
      const shown = await cardAt(page, point.x, point.y);
      assert.ok(shown, "a card stands at the point");
      await page.evaluate(`(${change})(window.boardFixture.operations)`);
      await frames(page);
      assert.deepEqual(await cardAt(page, point.x, point.y), shown);
      await page.close();
    });
  }
});
