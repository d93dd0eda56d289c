// Side panels and the chapter-name question in Chromium: the real planner
// page on the board fixture. Three panels opened from the toolbar leave the
// two newest docked; the reorder step of the chapter question is worked with
// real pointer drags.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { boardFixture, boardSeed, openBoardPage, openPages } from "./pages.mjs";

const boardId = "board-panels";

// Slot 1 holds the chapter "Dawn" with one stacked card; slot 2's scene has none.
const board = {
  id: boardId,
  name: "Panels",
  slotIds: [-1, -1, -1, -1],
  titles: ["Opening", "Duel", "Rest", "Later"],
  chapterTitles: ["Track 1", null, null, null],
  slotChapterTags: [null, "Dawn", null, null],
  slotStacks: [null, [-1], null, null],
  stackTitles: [null, ["Parry"], null, null],
};
const seed = boardSeed([board]);

let pages;
before(async () => {
  pages = await openPages({ fixture: boardFixture });
});
after(() => pages?.close());

const openBoard = () => openBoardPage(pages, seed, { viewport: { width: 2560, height: 1000 } });

const docked = (page) => page.evaluate(() => [...document.querySelectorAll("[data-side-panel]")].map((p) => p.dataset.sidePanel));

describe("side panels and the chapter question in Chromium", () => {
  test("three panels opened from the toolbar leave the two newest docked; a panel's own close button takes it off", async () => {
    const page = await openBoard();
    for (const key of ["char", "location", "kn"]) await page.locator(`[data-panel-icon="${key}"]`).click();
    assert.deepEqual(await docked(page), ["location", "kn"]);
    await page.locator('[data-side-panel="location"]').getByRole("button", { name: /^Close/ }).first().click();
    assert.deepEqual(await docked(page), ["kn"]);
    await page.locator('[data-panel-icon="timeline"]').click();
    assert.deepEqual(await docked(page), ["kn", "timeline"]);
    await page.close();
  });

  test("the reorder step of the chapter question takes real drags and orders the stack by them", async () => {
    const page = await openBoard();
    const rest = page.locator("#scene-card-2");
    await rest.getByText("+ chapter").click();
    await page.locator("[data-chapter-popup]").getByText("Dawn", { exact: true }).click();
    const question = page.getByRole("dialog", { name: "Chapter name already in use" });
    await question.getByText("Move card to chapter stack").click();
    const order = page.getByRole("dialog", { name: "Set position in “Dawn”" });
    const tiles = order.locator("[data-stack-tile]");
    assert.deepEqual(await tiles.allTextContents(), ["#1Duel", "#2Parry", "NEWRest"]);
    await tiles.nth(2).dragTo(tiles.nth(1));
    assert.deepEqual(await tiles.allTextContents(), ["#1Duel", "NEWRest", "#3Parry"]);
    await order.getByText("Done").click();
    const stack = await page.evaluate(() => {
      const { board } = window.boardFixture.store.get();
      return { titles: board.stackTitles[1], beats: board.chapterBeatOrder.Dawn };
    });
    assert.deepEqual(stack, {
      titles: ["Rest", "Parry"],
      beats: [
        { slotIdx: 1, stackIdx: 0 },
        { slotIdx: 1, stackIdx: 1 },
      ],
    });
    await page.close();
  });
});
