// The arc chain views and the Arcs overview in Chromium: the real planner
// page on the board fixture. A question's path follows the board's guide
// wave and takes arc notes; the overview lists every item, marks another
// board's item, builds a step on a placeholder scene, filters by name and
// hands an item to its panel and back; its rows are drawn as they come near.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { boardShown, framesDrawn, openPages } from "./pages.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;
const boardId = "board-arcs";

const board = {
  id: boardId,
  name: "Main",
  slotIds: [-1, -1, -1, -1, -1, -1],
  titles: ["Opening", "Duel", "Chase", "Rest", "Storm", "Finale"],
  chapterTitles: ["Track 1", null, null, null, null, null],
  notes: ["<p>The <b>key</b> is lost.</p>", null, "Bo runs.", null, null, "Key found."],
  sceneChars: [["Ann"], ["Bo"], ["Ann", "Bo"], [], [], ["Cy"]],
  guideCurve: [0, 0.5, 1, 0.25, 0.75, 0],
};
const sequel = { id: "board-two", name: "Sequel", slotIds: [-1], titles: ["Elsewhere"], chapterTitles: ["Track 1"] };
const question = { id: "q1", text: "Who took the key?", type: "central", status: "open", notes: "", raisedAt: 0, stages: [2], answeredAt: 5, charNames: ["Ann"] };
const open = { id: "q2", text: "Will Bo forgive?", type: "theme", status: "open", notes: "", raisedAt: 1, stages: [], answeredAt: null, charNames: ["Bo"] };
const foreign = { id: "q3", text: "Who rules the sequel?", type: "subplot", status: "open", notes: "", raisedAt: 4, stages: [], answeredAt: null, plannerIds: ["board-two"] };

function seed(extraQuestions = []) {
  return JSON.stringify({
    local: {
      "pv-planners-v1": JSON.stringify({ planners: [board, sequel], activeId: boardId }),
      "pv-project-key-v1": boardId,
      [`pv-story-questions-v1-${boardId}`]: JSON.stringify([question, open, foreign, ...extraQuestions]),
    },
    session: { "pv-planner-mounted": "1" },
    files: {},
  });
}

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openBoard(body = seed(), viewport = { width: 1600, height: 900 }) {
  const page = await pages.browser.newPage({ viewport });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  return page;
}

const questions = (page) => page.evaluate(() => window.boardFixture.store.get().records.storyQuestions);
const rowIds = (page) => page.locator("[data-arc-row]").evaluateAll((rows) => rows.map((row) => row.dataset.arcRow));

describe("arc views in Chromium", () => {
  test("View path draws the chain along the guide wave with notes, characters and arc notes; the backdrop closes it; View all Arcs opens the overview", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="sq"]').click();
    await page.locator('[data-arc-panel="sq"]').getByText("Who took the key?").click();
    await page.getByRole("button", { name: "View path" }).click();
    const view = page.locator('[data-chain-view="sq"]');
    await view.waitFor();

    assert.match(await view.textContent(), /3 scenes in chain/);
    // Guide value 0 is the wave's top: the raise and the answer sit high, the chase at the bottom.
    const dots = await view.locator("[data-step-dot]").evaluateAll((els) => els.map((el) => [el.dataset.stepDot, Number(el.getAttribute("cy"))]));
    assert.deepEqual(dots, [["0", 5], ["2", 51], ["5", 5]]);
    const first = view.locator('[data-chain-step="0"]');
    assert.match(await first.textContent(), /RAISED#01OpeningThe key is lost\.Ann/);
    assert.deepEqual(await view.locator('[data-chain-step="2"] [data-step-char]').allTextContents(), ["Ann", "Bo"]);
    assert.match(await view.locator('[data-chain-step="5"]').textContent(), /ANSWERED✓/);

    await view.locator('[data-chain-step="2"]').getByLabel("Arc note").fill("He knows");
    await view.locator('[data-chain-step="2"]').getByTitle("Temperature colour").click();
    const palette = view.locator("[data-note-palette]");
    await palette.waitFor();
    await view.locator("h2").click();
    assert.equal(await palette.count(), 0, "a press outside closes the palette");
    assert.deepEqual((await questions(page))[0].arcNotes, { 2: { note: "He knows", color: null } });

    await page.mouse.click(5, 5);
    assert.equal(await view.count(), 0, "the backdrop closes the view");

    await page.locator('[data-arc-panel="sq"]').getByRole("button", { name: "View all Arcs" }).click();
    await page.locator("[data-arcs-overview]").waitFor();
    await page.close();
  });

  test("the overview lists every item, marks another board's item, builds a step, filters by name and hands an item to its panel and back", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="arc"]').click();
    const overview = page.locator("[data-arcs-overview]");
    await overview.waitFor();
    assert.deepEqual(await rowIds(page), ["sq:q1", "sq:q2", "sq:q3"]);

    const own = overview.locator('[data-arc-row="sq:q1"]');
    assert.deepEqual(await own.locator("[data-arc-cell]").evaluateAll((els) => els.map((el) => el.dataset.arcCell)), ["0", "2", "5"]);
    assert.match(await own.locator('[data-arc-cell="0"]').textContent(), /#01RaisedOpening/);
    assert.equal(await own.getByTitle("Open beat writer").count(), 3);

    // The book opens the writer on that scene over the overview, which is still there when it closes.
    await own.locator('[data-arc-cell="2"]').getByTitle("Open beat writer").click();
    await page.locator("[data-beat-writer]").waitFor();
    assert.equal(await page.evaluate(() => window.boardFixture.store.get().beatWriterRequest?.slotIdx), 2);
    const onTop = await page.evaluate(() => {
      const box = document.querySelector("[data-beat-writer] [role=dialog]").getBoundingClientRect();
      return !!document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2)?.closest("[data-beat-writer]");
    });
    assert.ok(onTop, "the writer is above the overview");
    await page.keyboard.press("Escape");
    await page.locator("[data-beat-writer]").waitFor({ state: "detached" });
    assert.equal(await overview.count(), 1);

    const other = overview.locator('[data-arc-row="sq:q3"]');
    assert.equal(await other.locator("[data-row-boards]").textContent(), "Sequel");
    assert.match(await other.locator('[data-arc-cell="4"]').textContent(), /#05RaisedScene 5/, "its stored place, not this board's Storm");
    assert.equal(await other.getByTitle("Open beat writer").count(), 0);
    assert.equal(await other.locator("[data-build-step]").count(), 0);
    await other.getByLabel("Arc note").fill("Later");
    assert.deepEqual((await questions(page))[2].arcNotes, { 4: { note: "Later", color: null } });

    await overview.locator('[data-arc-row="sq:q2"]').getByRole("button", { name: "+ Arc Step" }).click();
    await page.waitForFunction(() => window.boardFixture.store.get().records.storyQuestions[1].stages.length === 1);
    const step = await page.evaluate(() => {
      const { board, records } = window.boardFixture.store.get();
      const slot = records.storyQuestions[1].stages[0];
      return { title: board.slotTitles[slot], track: board.chapterTitles[0] };
    });
    assert.deepEqual(step, { title: "DEVELOPS: Will Bo forgive?", track: "Orphan Scenes" });
    await overview.locator('[data-arc-row="sq:q2"]').getByRole("button", { name: "+ Arc Close" }).click();
    await page.waitForFunction(() => window.boardFixture.store.get().records.storyQuestions[1].answeredAt !== null);
    const state = await page.evaluate(() => {
      const { board, records } = window.boardFixture.store.get();
      const q = records.storyQuestions[1];
      return { at: q.answeredAt, title: board.slotTitles[q.answeredAt], raised: board.slotTitles[q.raisedAt] };
    });
    assert.equal(state.title, "ANSWERED: Will Bo forgive?");
    assert.equal(state.raised, "Duel", "the raise stays on its card");
    await overview.locator('[data-arc-row="sq:q2"]').locator(`[data-arc-cell="${state.at}"]`).waitFor();
    assert.equal(await overview.locator('[data-arc-row="sq:q2"] [data-build-step]').count(), 0, "with both ends placed no step is offered");

    await overview.getByLabel("Search arcs").pressSequentially(" FORG");
    await page.waitForFunction(() => document.querySelectorAll("[data-arc-row]").length === 1);
    assert.deepEqual(await rowIds(page), ["sq:q2"]);

    await overview.locator('[data-arc-row="sq:q2"]').getByRole("button", { name: "Edit arc details" }).click();
    assert.equal(await overview.count(), 0);
    const panel = page.locator('[data-arc-panel="sq"]');
    await panel.locator('[data-arc-editor="q2"]').waitFor();
    await panel.getByRole("button", { name: "Confirm" }).click();
    await overview.waitFor();
    assert.equal(await panel.count(), 0, "Confirm goes back to the overview");
    await overview.getByTitle("Close").click();
    assert.equal(await overview.count(), 0);
    await page.close();
  });

  test("rows are drawn once they come within 400 px of the visible list, and stay drawn", async () => {
    const many = Array.from({ length: 60 }, (_, n) => ({ id: `m${n}`, text: `Question ${n}`, type: "central", status: "open", notes: "", raisedAt: n % 6, stages: [] }));
    const page = await openBoard(seed(many), { width: 1400, height: 700 });
    await page.locator('[data-panel-icon="arc"]').click();
    const body = page.locator("[data-arcs-body]");
    await body.waitFor();
    const states = () => page.locator("[data-lazy-row]").evaluateAll((els) => els.map((el) => el.dataset.lazyRow));
    await page.waitForFunction(() => document.querySelector("[data-lazy-row='shown']") !== null);
    const before = await states();
    assert.equal(before.length, 63);
    assert.equal(before.at(-1), "waiting", "the last row is far below");

    // A waiting row 300 px below the visible part is drawn; one far below is not.
    const target = await page.evaluate(() => {
      const body = document.querySelector("[data-arcs-body]");
      const rows = [...body.querySelectorAll("[data-lazy-row]")];
      const index = rows.findIndex((row) => row.dataset.lazyRow === "waiting");
      const row = rows[index + 10];
      body.scrollTop = row.offsetTop - body.clientHeight - 300;
      return index + 10;
    });
    await page.waitForFunction((i) => document.querySelectorAll("[data-lazy-row]")[i].dataset.lazyRow === "shown", target);
    assert.equal((await states()).at(-1), "waiting");

    await body.evaluate((el) => (el.scrollTop = 0));
    await framesDrawn(page);
    assert.equal((await states())[target], "shown", "a drawn row stays drawn");
    await page.close();
  });
});
