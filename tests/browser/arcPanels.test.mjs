// The arc panels in Chromium: the real planner page on the board fixture.
// The character filter's list sits under its button over the page and closes
// on a press outside it; an opened plant's editor scrolls into view.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { boardFixture, boardSeed, openBoardPage, openPages } from "./pages.mjs";

const boardId = "board-arcs";

const board = {
  id: boardId,
  name: "Arcs",
  slotIds: [-1, -1, -1],
  titles: ["Opening", "Duel", "Rest"],
  chapterTitles: ["Track 1", null, null],
  sceneChars: [["Ann"], ["Bo"], ["Cy"]],
};
const plants = Array.from({ length: 40 }, (_, n) => ({ id: `p${n}`, name: `Plant ${n + 1}`, type: "object", status: "open", notes: "", appearances: [] }));
const questions = [
  { id: "q1", text: "Who took the key?", type: "central", status: "open", notes: "", stages: [], charNames: ["Ann"] },
  { id: "q2", text: "Will Bo forgive?", type: "central", status: "open", notes: "", stages: [], charNames: ["Bo"] },
];
const seed = boardSeed([board], {
  [`pp_v1_${boardId}`]: JSON.stringify(plants),
  [`pv-story-questions-v1-${boardId}`]: JSON.stringify(questions),
});

let pages;
before(async () => {
  pages = await openPages({ fixture: boardFixture });
});
after(() => pages?.close());

const openBoard = () => openBoardPage(pages, seed, { viewport: { width: 1600, height: 800 } });

const shownItems = (panel) => panel.locator("[data-arc-item]").evaluateAll((rows) => rows.map((row) => row.dataset.arcItem));

describe("arc panels in Chromium", () => {
  test("the character list opens 4 px under its button, a row press toggles its character, a press outside closes it", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="sq"]').click();
    const panel = page.locator('[data-arc-panel="sq"]');
    const button = panel.locator("[data-char-filter]");
    await button.click();
    const list = page.locator("[data-char-filter-list]");
    const [b, l] = [await button.boundingBox(), await list.boundingBox()];
    assert.ok(Math.abs(l.y - (b.y + b.height + 4)) < 1, `list top ${l.y}, button bottom ${b.y + b.height}`);
    assert.ok(Math.abs(l.x - b.x) < 1);
    assert.ok(l.width >= 180);
    assert.deepEqual(await list.locator("label").allTextContents(), ["Ann", "Bo", "Cy"]);

    await list.getByText("Bo", { exact: true }).click();
    assert.equal(await list.count(), 1, "a press on a row keeps the list open");
    assert.match(await button.textContent(), /^1 char/);
    assert.deepEqual(await shownItems(panel), ["q2"]);

    await panel.getByRole("heading", { name: "Story Questions" }).click();
    assert.equal(await list.count(), 0);
    assert.deepEqual(await shownItems(panel), ["q2"]);
    await page.close();
  });

  test("an opened plant's editor scrolls itself into view", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="pp"]').click();
    const panel = page.locator('[data-arc-panel="pp"]');
    const scroller = panel.locator(".sq-panel-scroll");
    await scroller.evaluate((el) => (el.scrollTop = el.scrollHeight));
    const last = panel.locator('[data-arc-item="p39"] [role="button"]');
    await last.click();
    await page.waitForFunction(
      () => {
        const editor = document.querySelector('[data-arc-editor="p39"]');
        const box = document.querySelector('[data-arc-panel="pp"] .sq-panel-scroll')?.getBoundingClientRect();
        if (!editor || !box) return false;
        const rect = editor.getBoundingClientRect();
        return rect.bottom <= box.bottom + 1 && rect.top >= box.top - 1;
      }
    );
    await page.close();
  });
});
