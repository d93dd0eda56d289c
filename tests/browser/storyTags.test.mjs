// Story tags and the scene panels of the beat writer in Chromium: the real
// planner page on the board fixture, the writer opened from a card, passages
// selected and right-clicked as a writer does.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;
const boardId = "board-tags";
const board = {
  id: boardId,
  name: "Tags",
  slotIds: [-1, -1],
  titles: ["Opening", "Chase"],
  chapterTitles: ["Track 1", null],
  notes: ["<p>She took the brass key and ran.</p><p>Nobody followed her.</p>", null],
};
const seed = {
  local: {
    "pv-planners-v1": JSON.stringify({ planners: [board], activeId: boardId }),
    "pv-project-key-v1": boardId,
    [`pv-extra-chars-v1-${boardId}`]: JSON.stringify(["Ana"]),
  },
  session: { "pv-planner-mounted": "1" },
  files: {},
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openWriter() {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 1000 } });
  const body = JSON.stringify(seed);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  await page.locator("#scene-card-0").getByRole("button", { name: "Open Beat Writer" }).click();
  const editor = page.locator("[data-beat-editor]");
  await editor.waitFor();
  return { page, editor };
}

/** Selects from `start` to `end` (text inside the editor, `end` possibly in a later paragraph) and right-clicks on the selection. */
async function selectAndRightClick(page, start, end = start) {
  const box = await page.evaluate(
    ([from, to]) => {
      const editor = document.querySelector("[data-beat-editor]");
      const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
      const nodes = [];
      while (walker.nextNode()) nodes.push(walker.currentNode);
      const first = nodes.find((n) => n.data.includes(from));
      const last = nodes.find((n) => n.data.includes(to));
      const range = document.createRange();
      range.setStart(first, first.data.indexOf(from));
      range.setEnd(last, last.data.indexOf(to) + to.length);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      const rect = range.getClientRects()[0];
      return { x: rect.left + Math.min(rect.width / 2, 10), y: rect.top + rect.height / 2 };
    },
    [start, end],
  );
  await page.mouse.click(box.x, box.y, { button: "right" });
}

const records = (page) => page.evaluate(() => window.boardFixture.store.get().records);
const tagsButton = (page) => page.getByRole("button", { name: /^Story Tags/ });

describe("story tags in the beat writer", () => {
  test("a new question made from a selection tags it; right-clicking the tag offers only Remove tag", async () => {
    const { page, editor } = await openWriter();
    await selectAndRightClick(page, "the brass key");
    const menu = page.locator("[data-story-tag-menu]");
    await menu.getByText("Tag selected text as…").waitFor();
    await menu.getByRole("button", { name: "Story Questions" }).click();
    await menu.getByText("None defined yet").waitFor();
    await menu.getByRole("button", { name: "+ New Story Question…" }).click();
    await menu.getByPlaceholder("Story question text…").fill('Where does it lead? "><img src=x onerror=alert(1)>');
    await menu.getByRole("button", { name: "Create & Tag" }).click();

    const tag = editor.locator("span.beat-marker");
    assert.equal(await tag.textContent(), "the brass key");
    assert.equal(await tag.getAttribute("data-bm-type"), "sq");
    assert.equal(await editor.locator("img").count(), 0);
    assert.match(await tagsButton(page).textContent(), /Story Tags\s*1/);
    const [question] = (await records(page)).storyQuestions;
    assert.equal(question.text, 'Where does it lead? "><img src=x onerror=alert(1)>');
    assert.equal(await tag.getAttribute("data-bm-id"), question.id);
    assert.equal(question.raisedAt, 0);
    // The question is anchored here, so the Scene Context lists it.
    await page.locator("[data-scene-context]").getByText("Where does it lead?", { exact: false }).waitFor();

    // A selection inside the tag still gives the untag menu.
    await selectAndRightClick(page, "brass");
    await menu.getByText("Marked text").waitFor();
    assert.equal(await menu.getByText("Tag selected text as…").count(), 0);
    await menu.getByRole("button", { name: "Remove tag" }).click();
    assert.equal(await editor.locator("span.beat-marker").count(), 0);
    assert.equal(await editor.locator("p").first().textContent(), "She took the brass key and ran.");
    assert.match(await tagsButton(page).textContent(), /Story Tags\s*0/);
    await page.close();
  });

  test("a selection across two paragraphs tags nothing, though the question made for it stays", async () => {
    const { page, editor } = await openWriter();
    await selectAndRightClick(page, "and ran.", "Nobody");
    const menu = page.locator("[data-story-tag-menu]");
    await menu.getByRole("button", { name: "Story Questions" }).click();
    await menu.getByRole("button", { name: "+ New Story Question…" }).click();
    await menu.getByPlaceholder("Story question text…").fill("Who follows?");
    await menu.getByRole("button", { name: "Create & Tag" }).click();
    await menu.waitFor({ state: "detached" });
    assert.equal(await editor.locator("span.beat-marker").count(), 0);
    assert.deepEqual((await records(page)).storyQuestions.map((q) => q.text), ["Who follows?"]);
    await page.close();
  });

  test("a fact saved from a selection goes to the character with this scene, and the tag names it", async () => {
    const { page, editor } = await openWriter();
    await selectAndRightClick(page, "took the brass key");
    const menu = page.locator("[data-story-tag-menu]");
    await menu.getByRole("button", { name: "Facts" }).click();
    await menu.getByText("Save as Fact").waitFor();
    await menu.getByRole("button", { name: "Skills" }).click();
    await menu.getByRole("button", { name: "Save" }).click();
    const tag = editor.locator("span.beat-marker");
    assert.equal(await tag.getAttribute("data-bm-label"), "Ana: Skills");
    const facts = (await records(page)).charFacts.Ana;
    assert.equal(facts.length, 1);
    assert.deepEqual([facts[0].category, facts[0].text, facts[0].sceneRefs], ["skills", "took the brass key", [0]]);
    await page.close();
  });

  test("the notes panel's handle drags it between 220 and 450 px, and an open note widens it to 340", async () => {
    const { page } = await openWriter();
    const panelWidth = () => page.evaluate(() => document.querySelector("[data-scene-notes]").parentElement.getBoundingClientRect().width);
    const drag = async (dx) => {
      const box = await page.locator("[data-notes-resize]").boundingBox();
      await page.mouse.move(box.x + 3, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.move(box.x + 3 + dx / 2, box.y + box.height / 2);
      await page.mouse.move(box.x + 3 + dx, box.y + box.height / 2);
      await page.mouse.up();
    };
    assert.equal(await panelWidth(), 220);
    await drag(80);
    assert.equal(await panelWidth(), 300);
    await drag(400);
    assert.equal(await panelWidth(), 450);
    await drag(-600);
    assert.equal(await panelWidth(), 220);
    await page.locator("[data-scene-notes]").getByRole("button", { name: /Add note/ }).click();
    await page.getByText("Tap to write…").click();
    await page.getByPlaceholder("Write your note…").waitFor();
    assert.equal(await panelWidth(), 340);
    await page.close();
  });

  test("a right-click without a selection away from a tag leaves the menu to the browser", async () => {
    const { page } = await openWriter();
    const box = await page.locator("[data-beat-editor] p").nth(1).boundingBox();
    await page.evaluate(() => getSelection().removeAllRanges());
    await page.mouse.click(box.x + 5, box.y + box.height / 2, { button: "right" });
    assert.equal(await page.locator("[data-story-tag-menu]").count(), 0);
    await page.close();
  });
});
