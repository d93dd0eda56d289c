// The planner page in Chromium: a project with two characters, a chapter and
// a second board is opened through the start screen's Open… and the page's
// own project-file picker; the cards then offer the project's names and
// chapters, ask before taking a chapter another card holds, and move a scene
// to the other board.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "novel-1",
  planners: [
    {
      id: "novel-1",
      name: "Novel",
      slotIds: [-1, -1, -1],
      chapterTitles: ["Act One", null, null],
      titles: ["Opening", "Duel", "After"],
      sceneChars: [["Ada"], ["Mara"], null],
      slotChapterTags: [null, "Dawn", null],
      chapterOrder: ["Dawn"],
    },
    { id: "sequel-1", name: "Sequel", slotIds: [-1], chapterTitles: ["Act One"], titles: ["Later"] },
  ],
};

let pages;
let browser;
let origin;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
  ({ browser, origin } = pages);
});

after(() => pages?.close());

async function openProject() {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.goto(origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  assert.equal(await chooser.element().getAttribute("accept"), ".qlrc");
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
  await page.locator("#scene-card-2 [data-scene-card]").waitFor();
  return page;
}

const card = (page, slot) => page.locator(`#scene-card-${slot}`);
const board = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.planner.get())));

test("a card's character field offers the project's characters", async () => {
  const page = await openProject();
  const input = card(page, 2).getByLabel("Add character");
  await input.pressSequentially("a");
  await card(page, 2).getByRole("button", { name: "Ada", exact: true }).waitFor();
  await card(page, 2).getByRole("button", { name: "Mara", exact: true }).click();
  assert.deepEqual((await board(page)).board.slotChars[2], ["Mara"]);
  await page.close();
});

test("the chapter picker lists the project's chapter and asks before taking it from another card", async () => {
  const page = await openProject();
  await card(page, 2).getByText("+ chapter").click();
  const popup = page.locator("[data-chapter-popup]");
  await popup.getByText("Dawn").click();
  const question = page.getByRole("dialog", { name: "Chapter name already in use" });
  await question.getByText("“Dawn” is already assigned to another card. Choose how to handle this.").waitFor();
  assert.equal((await board(page)).board.slotChapterTags[2], null);

  await question.getByText("Rename this card").click();
  await question.getByPlaceholder("Chapter name…").fill("Dusk");
  await question.getByText("Confirm").click();
  assert.deepEqual((await board(page)).board.slotChapterTags.slice(0, 3), [null, "Dawn", "Dusk"]);
  await page.close();
});

test("the move button lists the other board and moves the card there", async () => {
  const page = await openProject();
  await card(page, 0).hover();
  await card(page, 0).getByTitle("Move to board").click();
  await page.getByText("Move card to board").waitFor();
  await page.getByRole("button", { name: "↑ Sequel" }).click();
  const question = page.getByRole("dialog", { name: "Move to “Sequel”?" });
  await question.getByText("Move card").click();
  await question.waitFor({ state: "detached" });

  const state = await board(page);
  const sequel = state.planners.find((b) => b.id === "sequel-1");
  assert.deepEqual(sequel.titles, ["Later", "Opening"]);
  assert.deepEqual(sequel.chapterTitles, ["Act One", "Orphan Scenes"]);
  assert.equal(state.board.slots[0], null);
  await card(page, 0).locator('[data-scene-card="empty"]').waitFor();
  await page.close();
});
