// The authorship and export reports in Chromium, on the real planner page
// (the board fixture) over the small reports project: Draft Comparison
// compares an earlier file each time one is chosen, the same file twice
// included; the Writing Record's time-lapse plays to its end under the page
// clock and its slider pauses it; and the Development Dossier's print page
// holds every section.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";
import { printedBy } from "./printPage.mjs";
import { boardId, reportsSeed } from "./fixtures/board/reportsSeed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openReport(id) {
  const page = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
  const body = JSON.stringify(reportsSeed());
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  await page.evaluate((d) => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: d })), id);
  await page.locator(`.report-overlay[data-report="${id}"]`).waitFor();
  return page;
}

const overlay = (page) => page.locator(".report-overlay");
const tile = (page, label) => overlay(page).locator(`[data-tile="${label}"] .rh-tile-value`).innerText();

const p = (words) => `<p>${Array.from({ length: words }, () => "word").join(" ")}</p>`;
// The same board as it was saved earlier, beside another board of the project:
// "Harbour" had three words fewer, "Fog" was called "Mist", and a word target is no prose.
const earlier = {
  version: 1,
  planners: [
    { id: "other", name: "Another story", slotIds: [-1], titles: ["Elsewhere"], notes: [p(500)] },
    {
      id: boardId,
      slotIds: [-1, -1, -1, -1, -1, -1, -1, -1],
      titles: ["Harbour", "Storm", "Wreck", "Ashore", "Lantern", "Mist", "Return", "Dawn"],
      notes: [p(6), null, p(2), p(3), null, null, null, null],
      slotWordCounts: [null, 1500, null, null, null, null, 4000, null],
    },
  ],
  activeId: "other",
  plantPayoffs: [{ id: "p1", status: "open" }],
  storyQuestions: [],
};
const earlierFile = { name: "Salt & Iron (March).qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(earlier)) };

describe("Draft Comparison", () => {
  let page;
  before(async () => {
    page = await openReport("diff");
  });
  after(() => page?.close());

  test("compares against the chosen file each time, the same file twice included", async () => {
    const picker = overlay(page).locator("[data-diff-file]");
    assert.equal(await picker.getAttribute("accept"), ".qlrc,application/json");
    assert.equal(await overlay(page).locator(".rh-pdf").isDisabled(), true);
    for (let round = 0; round < 2; round++) {
      await picker.setInputFiles(earlierFile);
      await overlay(page).locator('[data-tile="Word change"]').waitFor();
      assert.equal(await overlay(page).locator("[data-diff-chosen]").innerText(), "Comparing against Salt & Iron (March).qlrc");
      assert.equal(await tile(page, "Word change"), "+3");
      // The board's spare empty slot may or may not be there yet; it is no scene of either draft's story.
      const added = await overlay(page).locator('[data-diff="added"] li').allInnerTexts();
      assert.deepEqual(added.filter((line) => !line.startsWith("+ Untitled scene")), ["+ Fog"]);
      assert.deepEqual(await overlay(page).locator('[data-diff="removed"] li').allInnerTexts(), ["− Mist"]);
      assert.deepEqual(await overlay(page).locator('[data-diff="changed"] li').allInnerTexts(), ["Harbour +3w"]);
      assert.equal(await tile(page, "Threads"), "+2");
      assert.equal(await tile(page, "Newly resolved"), "1");
      await picker.setInputFiles({ name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("not a project") });
      await overlay(page).getByRole("alert").waitFor();
      assert.equal(await overlay(page).getByRole("alert").innerText(), "That file could not be read as a Quillarc project (.qlrc).");
      assert.equal(await overlay(page).locator('[data-tile="Word change"]').count(), 0);
    }
  });
});

describe("the Writing Record's time-lapse", () => {
  let page;
  before(async () => {
    page = await openReport("record");
    await page.clock.install();
  });
  after(() => page?.close());

  test("plays the demonstration to Replay, and the slider pauses it", async () => {
    await overlay(page).getByRole("button", { name: "View demo" }).click();
    const play = overlay(page).locator("[data-lapse-play]");
    const day = overlay(page).locator("[data-lapse-day]");
    assert.equal(await play.innerText(), "↺ Replay");
    assert.equal(await day.innerText(), "day 28 of 28");
    await play.click();
    assert.equal(await play.innerText(), "❚❚ Pause");
    // 28 days at 150 ms a day; each step is drawn before the next is timed.
    for (let step = 0; step < 30; step++) await page.clock.runFor(150);
    assert.equal(await play.innerText(), "↺ Replay");
    assert.equal(await day.innerText(), "day 28 of 28");
    await play.click();
    for (let step = 0; step < 3; step++) await page.clock.runFor(150);
    await overlay(page).getByRole("slider", { name: "Day" }).fill("9");
    assert.equal(await day.innerText(), "day 10 of 28");
    assert.equal(await play.innerText(), "▶ Play");
    for (let step = 0; step < 10; step++) await page.clock.runFor(150);
    assert.equal(await day.innerText(), "day 10 of 28");
  });
});

describe("the Development Dossier", () => {
  let page;
  before(async () => {
    page = await openReport("dossier");
  });
  after(() => page?.close());

  test("prints every section as the story bible", async () => {
    const html = await printedBy(page, () => overlay(page).getByRole("button", { name: "Save bible as PDF" }).click());
    assert.match(html, /<title>Salt &amp; Iron — Development Dossier<\/title>/);
    for (const section of ["Overview", "Characters", "Plants &amp; Pay-offs", "Story Questions", "Scene outline"]) {
      assert.ok(html.includes(`data-panel="${section}"`), section);
    }
    assert.match(html, /The brass key/);
    assert.match(html, /Who sank the ship\?/);
    assert.match(html, /Goal: Reach the boat  ·  Conflict: The tide  ·  Outcome: Too late/);
  });
});
