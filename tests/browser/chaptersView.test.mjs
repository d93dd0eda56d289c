// The Chapters view in Chromium's own drag and drop: a scene dragged from
// one chapter to another and put back with Ctrl+Z, a chapter dragged by its
// footer into another zone, a pool scene with a stack refused, a pool scene
// that starts a track joining a chapter, a tool card dropped at the end of
// zone 1 of 3, "+ Act" moving no chapter, a new story marker dropped on a
// chapter, and a drop from outside the page that changes nothing.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";
import { chaptersProject } from "./fixtures/chaptersProject.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

let pages;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});

after(() => pages?.close());

/** The project opened on the Develop board; `onBoard` runs there before the view switches to Chapters. */
async function openChapters(onBoard = async () => {}) {
  const page = await pages.browser.newPage({ viewport: { width: 2400, height: 1200 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(chaptersProject)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  await onBoard(page);
  await page.locator('[data-tour="view-controls"] button', { hasText: "Chapters" }).click();
  await page.locator("[data-chapters-view]").waitFor();
  return page;
}

const board = (page) => page.evaluate(() => window.planner.get().board);
// The board keeps a spare empty slot at the end of each track, so slots are found by their titles.
const slotOf = (page, title) => page.evaluate((t) => window.planner.get().board.slotTitles.indexOf(t), title);
const poolTile = async (page, title) => page.locator(`[data-pool-slot="${await slotOf(page, title)}"]`);
const zonesShown = (page) =>
  page.locator("[data-chapter]").evaluateAll((columns) => Object.fromEntries(columns.map((c) => [c.dataset.chapter, c.dataset.zone])));
const startZones = { "Chapter 1": "Act 1", "Chapter 2": "Act 1", "Chapter 3": "Act 2", "Chapter 4": "Act 3" };

async function expand(page, chapter) {
  const column = page.locator(`[data-chapter="${chapter}"]`);
  await column.getByRole("button", { name: "Expand", exact: true }).click();
  await page.locator(`[data-chapter="${chapter}"][data-expanded]`).waitFor();
}

test("shows the chapters in their act zones, with the pool", async () => {
  const page = await openChapters();
  assert.deepEqual(await zonesShown(page), startZones);
  assert.match(await page.locator("[data-chapters-view] header").textContent(), /4 chapters · drag scenes between chapters · expand to edit/);
  const tiles = await page.locator("[data-pool-slot] input").evaluateAll((inputs) => inputs.map((i) => i.value));
  assert.deepEqual(tiles, ["Loose end", "Stacked scene", "Side opening", "Side close"]);
  await page.close();
});

test("a scene dragged from one chapter to another moves there, and Ctrl+Z puts it back", async () => {
  const page = await openChapters();
  await expand(page, "Chapter 1");
  await expand(page, "Chapter 2");
  await page.locator('[data-chapter-scene="1"]').dragTo(page.locator('[data-chapter-scene="2"]'));
  await page.waitForFunction(() => window.planner.get().board.slotChapterTags[1] === "Chapter 2");
  assert.equal(await page.locator('[data-chapter="Chapter 2"] [data-chapter-scene="1"]').count(), 1);
  assert.deepEqual(await zonesShown(page), startZones);

  await page.locator("[data-chapters-view] h2").click();
  await page.keyboard.press("Control+z");
  await page.waitForFunction(() => window.planner.get().board.slotChapterTags[1] === "Chapter 1");
  await page.locator('[data-chapter="Chapter 1"] [data-chapter-scene="1"]').waitFor();
  await page.close();
});

test("a chapter dragged by its footer to the end of another zone moves there alone", async () => {
  const page = await openChapters();
  await expand(page, "Chapter 1");
  await page.locator('[data-chapter="Chapter 1"] [data-chapter-footer]').dragTo(page.locator('[data-zone-end="Act 3"]'));
  await page.locator('[data-chapter="Chapter 1"][data-zone="Act 3"]').waitFor();
  assert.deepEqual(await zonesShown(page), { ...startZones, "Chapter 1": "Act 3" });
  const { chapterOrder } = await board(page);
  assert.deepEqual(chapterOrder, ["Chapter 2", "Chapter 3", "Chapter 4", "Chapter 1"]);
  await page.close();
});

test("a pool scene with a stack is refused with the red message and nothing changes", async () => {
  const page = await openChapters();
  const before = await board(page);
  await (await poolTile(page, "Stacked scene")).dragTo(page.locator('[data-chapter="Chapter 3"]'));
  const alert = page.locator('[data-chapter="Chapter 3"] [role="alert"]');
  await alert.waitFor();
  assert.equal(await alert.textContent(), "Stacks are their own chapter — drop it in the track instead");
  assert.deepEqual(await board(page), before);
  await page.close();
});

test("a pool scene that starts a track joins a chapter, and the track keeps its title", async () => {
  const page = await openChapters();
  await (await poolTile(page, "Side opening")).dragTo(page.locator('[data-chapter="Chapter 4"]'));
  await page.waitForFunction(() => {
    const { slotTitles, slotChapterTags } = window.planner.get().board;
    return slotChapterTags[slotTitles.indexOf("Side opening")] === "Chapter 4";
  });
  const { chapterTitles, slotTitles } = await board(page);
  const joined = slotTitles.indexOf("Side opening");
  assert.equal(slotTitles[joined - 1], "Return");
  assert.equal(chapterTitles[joined], null);
  assert.equal(chapterTitles[slotTitles.indexOf("Side close")], "Side Track");
  assert.deepEqual(await zonesShown(page), startZones);
  await page.close();
});

test("a tool card dropped at the end of zone 1 of 3 makes a new chapter there and moves the later boundaries on", async () => {
  const page = await openChapters();
  await page.locator("[data-starter-card]").first().dragTo(page.locator('[data-zone-end="Act 1"]'));
  await page.locator('[data-chapter="Chapter 5"][data-zone="Act 1"]').waitFor();
  const { chapterOrder, actZoneBoundaries } = await board(page);
  assert.deepEqual(chapterOrder, ["Chapter 1", "Chapter 2", "Chapter 5", "Chapter 3", "Chapter 4"]);
  assert.deepEqual(actZoneBoundaries, [3, 4]);
  assert.deepEqual(await zonesShown(page), { ...startZones, "Chapter 5": "Act 1" });
  await page.close();
});

test("+ Act adds Act 4 and no chapter changes zone", async () => {
  const page = await openChapters();
  await page.getByRole("button", { name: "+ Act", exact: true }).click();
  await page.locator('[data-zone-header="Act 4"]').waitFor();
  assert.deepEqual(await zonesShown(page), startZones);
  await page.close();
});

test("a new story marker dropped on a chapter stands at the chapter's first scene", async () => {
  const page = await openChapters();
  const duel = await slotOf(page, "Duel");
  await page.locator("[data-marker-tile]").dragTo(page.locator('[data-chapter="Chapter 3"]'));
  await page.waitForFunction(() => window.planner.get().board.storyMarkers.length === 1);
  const [marker] = (await board(page)).storyMarkers;
  assert.equal(marker.position, duel);
  await page.locator('[data-chapter-row] [data-story-marker] + [data-chapter="Chapter 3"]').waitFor();
  await page.close();
});

test("a tool card dropped in the gap before a chapter makes a new chapter there, in that chapter's zone", async () => {
  const page = await openChapters();
  // The gaps open only once the drag is under way.
  const card = await page.locator("[data-starter-card]").first().boundingBox();
  await page.mouse.move(card.x + 20, card.y + 10);
  await page.mouse.down();
  await page.mouse.move(card.x + 60, card.y + 40, { steps: 4 });
  const gap = page.locator('[data-drop-gap]:has(+ [data-chapter="Chapter 3"])');
  await gap.waitFor();
  await gap.hover();
  await page.mouse.up();
  await page.locator('[data-chapter="Chapter 5"][data-zone="Act 2"]').waitFor();
  assert.deepEqual((await board(page)).chapterOrder, ["Chapter 1", "Chapter 2", "Chapter 5", "Chapter 3", "Chapter 4"]);
  assert.deepEqual(await zonesShown(page), { ...startZones, "Chapter 5": "Act 2" });
  await page.close();
});

test("a drop this page did not start, carrying the view's own types, changes nothing", async () => {
  const page = await openChapters();
  const before = await board(page);
  await page.locator('[data-chapter="Chapter 2"]').evaluate((column) => {
    for (const [type, text] of [["intra-chapter-card", "1"], ["orphan-slot", "5"], ["chapter-reorder", "Chapter 4"]]) {
      const data = new DataTransfer();
      data.setData(type, text);
      for (const kind of ["dragenter", "dragover", "drop"]) {
        column.dispatchEvent(new DragEvent(kind, { bubbles: true, cancelable: true, dataTransfer: data }));
      }
    }
  });
  assert.deepEqual(await board(page), before);
  await page.close();
});

const box = (page, selector) => page.locator(selector).first().boundingBox();

test("each zone's header stands over its chapters; its boundary handle and its wave marker each move the boundary, one undo step each", async () => {
  const page = await openChapters();
  for (const [zone, first] of [["Act 1", "Chapter 1"], ["Act 2", "Chapter 3"], ["Act 3", "Chapter 4"]]) {
    const header = await box(page, `[data-zone-header="${zone}"]`);
    const column = await box(page, `[data-chapter="${first}"]`);
    const end = await box(page, `[data-zone-end="${zone}"]`);
    assert.ok(Math.abs(header.x - column.x) < 1, `${zone} starts over ${first}`);
    assert.ok(Math.abs(header.x + header.width - (end.x + end.width)) < 1, `${zone} ends over its zone end`);
  }
  const handle = await box(page, '[data-act-boundary="0"]');
  const act1End = await box(page, '[data-zone-end="Act 1"]');
  const act2 = await box(page, '[data-zone-header="Act 2"]');
  const centre = handle.x + handle.width / 2;
  assert.ok(act1End.x + act1End.width <= centre && centre <= act2.x, "the handle stands between Act 1 and Act 2");

  const chapter2 = await box(page, '[data-chapter="Chapter 2"]');
  await page.mouse.move(centre, handle.y + 10);
  await page.mouse.down();
  await page.mouse.move(chapter2.x + 40, handle.y + 10, { steps: 5 });
  await page.mouse.move(chapter2.x + 5, handle.y + 10, { steps: 2 });
  await page.mouse.up();
  await page.locator('[data-chapter="Chapter 2"][data-zone="Act 2"]').waitFor();
  assert.deepEqual((await board(page)).actZoneBoundaries, [1, 3]);
  await page.locator("[data-chapters-view] h2").click();
  await page.keyboard.press("Control+z");
  await page.locator('[data-chapter="Chapter 2"][data-zone="Act 1"]').waitFor();
  assert.deepEqual((await board(page)).actZoneBoundaries, [2, 3]);

  // On the wave each collapsed chapter is one column and each zone end two: Chapter 2 is column 1.
  const marker = page.getByRole("slider", { name: "Act marker 1" });
  const grip = await marker.boundingBox();
  const wave = await page.getByTestId("story-wave").boundingBox();
  await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
  await page.mouse.down();
  for (const x of [grip.x - 100, wave.x + 200 + 10]) await page.mouse.move(x, grip.y + grip.height / 2, { steps: 3 });
  await page.mouse.up();
  await page.locator('[data-chapter="Chapter 2"][data-zone="Act 2"]').waitFor();
  assert.deepEqual((await board(page)).actZoneBoundaries, [1, 3]);
  assert.deepEqual(await zonesShown(page), { ...startZones, "Chapter 2": "Act 2" });
  await page.locator("[data-chapters-view] h2").click();
  await page.keyboard.press("Control+z");
  await page.locator('[data-chapter="Chapter 2"][data-zone="Act 1"]').waitFor();
  await page.close();
});

test("a stacked card in an expanded chapter is a stack card whose title is edited in place", async () => {
  const page = await openChapters();
  const stacked = await slotOf(page, "Stacked scene");
  await (await poolTile(page, "Stacked scene")).getByRole("button", { name: "＋ Make its own chapter" }).click();
  await page.locator('[data-chapter="Chapter 5"]').waitFor();
  await expand(page, "Chapter 5");
  const beat = page.locator(`[data-chapter="Chapter 5"] [data-chapter-beat="${stacked}-0"]`);
  await beat.locator("[data-stack-card-kind]").waitFor();
  const title = beat.locator("input, textarea").first();
  await title.click();
  await title.fill("Second beat");
  await title.press("Enter");
  await page.locator("[data-chapters-view] h2").click();
  await page.waitForFunction((k) => window.planner.get().board.stackTitles[k]?.[0] === "Second beat", stacked);
  await page.close();
});

test("untagging a chapter's only scene on the Develop board takes no later chapter out of its zone", async () => {
  const page = await openChapters(async (board) => {
    const chase = await slotOf(board, "Chase");
    await board.locator(`#scene-card-${chase} [aria-label="Remove chapter"]`).click();
    await board.waitForFunction((k) => window.planner.get().board.slotChapterTags[k] === null, chase);
  });
  const { "Chapter 2": _gone, ...rest } = startZones;
  assert.deepEqual(await zonesShown(page), rest);
  await page.close();
});
