// The Story Reports in Chromium on a long book (400 scenes, 400 plants and
// questions) over the board fixture: Story Health draws its crowded points
// as one shape that still answers the scene under the pointer, the long
// lists (threads, chapter lines, the scene outline) draw the entries near
// the view, all of them once scrolled to and in the print page, and Reader Experience pressed as the overlay opens draws
// at once and shows the sensory words as the worker counts them.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { until } from "../e2e/harness.mjs";
import { boardShown, openPages } from "./pages.mjs";
import { printedBy } from "./printPage.mjs";
import { reportsSeed } from "../../bench/reports/project.mjs";
import { boardId } from "./fixtures/board/seed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;
const slots = 400;

let pages;
let page;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
  page = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
  const body = JSON.stringify(reportsSeed({ slots, words: slots * 40 }));
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" })));
  await overlay().locator('[data-chart="fingerprint"]').waitFor();
});
after(async () => {
  await page?.close();
  await pages?.close();
});

const overlay = () => page.locator(".report-overlay");
const choose = (id) => overlay().locator(`[data-nav="${id}"]`).click();

/** The page's coordinates of the point of scene `k` on the fingerprint, read off its line. */
const pointOnScreen = (k) =>
  page.evaluate((k) => {
    const svg = document.querySelector('[data-chart="fingerprint"]');
    const [x, y] = svg.querySelector(".rh-line").getAttribute("d").split(" ")[k].slice(1).split(",").map(Number);
    const at = new DOMPoint(x, y).matrixTransform(svg.getScreenCTM());
    return { x: at.x, y: at.y };
  }, k);

describe("Story Health on a long book", () => {
  test("draws the crowded points as one shape around the peak's own circle", async () => {
    await choose("health");
    const points = overlay().locator('[data-chart="fingerprint"] .rh-point');
    assert.equal(await points.count(), 3);
    assert.equal(await overlay().locator('[data-chart="fingerprint"] .rh-point-peak').count(), 1);
  });

  test("a hover names the scene drawn last under the pointer, and a press opens it", async () => {
    await choose("health");
    const last = await pointOnScreen(slots - 1);
    await page.mouse.move(last.x, last.y);
    assert.match(await overlay().locator('[data-points="crowded"] > title').textContent(), new RegExp(`^Scene ${slots} · intensity \\d+$`));
    await page.mouse.click(last.x, last.y);
    const drawer = page.getByRole("dialog", { name: `Scene ${slots}` });
    await drawer.waitFor();
    await page.keyboard.press("Escape");
    await drawer.waitFor({ state: "detached" });
    const below = await pointOnScreen(0);
    await page.mouse.click(below.x, below.y + 40);
    assert.equal(await page.getByRole("dialog").count(), 0, "a press off the points opens nothing");
  });
});

describe("long lists on a long book", () => {
  test("Plot Threads draws the threads near the view and the rest as they are scrolled to", async () => {
    await choose("threads");
    const threads = overlay().locator("[data-thread]");
    assert.ok((await threads.count()) < slots, "threads far below the view wait");
    const canvas = overlay().locator(".rh-canvas");
    await until(async () => {
      if (await overlay().locator("[data-thread]").last().evaluate((li) => li.nextElementSibling === null)) return true;
      await canvas.evaluate((element) => element.scrollBy(0, 2000));
      return false;
    }, "the last thread drawn as the list is scrolled");
    assert.equal(await threads.count(), slots);
  });

  test("Chapters & Words lists a book without chapters scene by scene, a block at a time as it is scrolled to", async () => {
    const bare = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
    try {
      const seed = reportsSeed({ slots, words: slots * 40 });
      const stored = JSON.parse(seed.local["pv-planners-v1"]);
      stored.planners[0].slotChapterTags = stored.planners[0].slotChapterTags.map(() => null);
      seed.local["pv-planners-v1"] = JSON.stringify(stored);
      const body = JSON.stringify(seed);
      await bare.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
      await bare.goto(pages.origin);
      await boardShown(bare);
      await bare.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "chapters" })));
      const table = bare.locator(".report-overlay [data-chapters]");
      await table.locator("tbody tr").first().waitFor();
      assert.match(await table.locator("tfoot").innerText(), new RegExp(`^\\s*${slots} chapters`));
      const lines = table.locator("tbody tr:not(.rh-block-pending)");
      assert.ok((await lines.count()) < slots, "lines far below the view wait");
      await until(async () => {
        const pending = await table.locator(".rh-block-pending").count();
        if (pending === 0) return true;
        await bare.locator(".report-overlay .rh-canvas").evaluate((element) => element.scrollBy(0, 2000));
        return false;
      }, "every block of lines drawn as the table is scrolled");
      assert.equal(await lines.count(), slots);
      assert.equal(await lines.last().locator("td").first().innerText(), String(slots));
    } finally {
      await bare.close();
    }
  });

  test("the Development Dossier prints every scene of the outline, those not scrolled to as well", async () => {
    await choose("dossier");
    assert.ok((await overlay().locator("[data-outline]").count()) < slots);
    const html = await printedBy(page, () => overlay().getByRole("button", { name: "Save bible as PDF" }).click());
    assert.equal(html.match(/data-outline="/g).length, slots);
    assert.ok(!html.includes("rh-block-pending"));
    assert.ok((await overlay().locator("[data-outline]").count()) < slots, "the view draws again only what is near it");
  });
});

describe("the sensory words of a long book", () => {
  let sensed;
  const workersStarted = [];
  before(async () => {
    sensed = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
    // The worker ends once its counts are in, so the test notes each one started.
    sensed.on("worker", (worker) => workersStarted.push(worker.url()));
    const seed = reportsSeed({ slots, words: slots * 40 });
    // Every scene's prose: sight in each, sound in every third, and the last one without a sense.
    const notes = Array.from({ length: slots }, (_, i) =>
      i === slots - 1 ? "Nothing at all." : `<p>The red light of the harbour${i % 3 === 0 ? ", and a whisper" : ""}.</p>`,
    );
    seed.files[`pv-slotnotes-v1-${boardId}.json`] = JSON.stringify(notes);
    const body = JSON.stringify(seed);
    await sensed.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
    await sensed.goto(pages.origin);
    await boardShown(sensed);
  });
  after(() => sensed?.close());

  test("Reader Experience pressed as the overlay opens draws at once, and shows every scene's counts once the worker has them", async () => {
    const reports = sensed.locator(".report-overlay");
    // The worker's script is held back until the report has been looked at without the counts.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await sensed.route("**/senseCountWorker*", async (route) => {
      await held;
      await route.continue();
    });
    await sensed.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "health" })));
    await reports.locator('[data-nav="experience"]').click();
    await reports.locator('[data-track="Dramatic intensity"] [data-scene]').first().waitFor();
    const senses = reports.locator('[data-track="Sensory texture"]');
    assert.equal(await senses.getAttribute("aria-busy"), "true");
    assert.equal(await senses.locator(".rh-note").textContent(), "words per sense, per scene");
    assert.equal(await senses.locator("rect").count(), 0);
    assert.equal(await reports.locator(".rh-insight").filter({ hasText: "sensory" }).count(), 0);

    release();
    await reports.locator('[data-track="Sensory texture"]:not([aria-busy])').waitFor();
    assert.ok(workersStarted.some((url) => url.includes("senseCountWorker")), "counted in the worker");
    assert.equal(await senses.locator(".rh-note").textContent(), "words per sense, per scene");
    assert.equal(await senses.locator('[data-scene="0"] rect').first().locator("title").textContent(), "Scene 1 · Sight: 2 words (3 sensory total)");
    assert.equal(await senses.locator('[data-scene="1"] rect').nth(1).locator("title").textContent(), "Scene 2 · Sound: 0 words (2 sensory total)");
    assert.match(
      await reports.locator(".rh-insight").filter({ hasText: "dominates the sensory texture" }).textContent(),
      /Sight dominates the sensory texture; smell is your least-used sense\. 1 scene has no sensory detail at all\./,
    );
  });

  test("Sensory Signature totals the same counts over the whole book", async () => {
    const reports = sensed.locator(".report-overlay");
    await reports.locator('[data-nav="sensory"]').click();
    const written = Array.from({ length: slots - 1 }, (_, i) => i);
    const words = 2 * written.length + written.filter((i) => i % 3 === 0).length;
    assert.equal(await reports.locator('[data-tile="Sensory words"] .rh-tile-value').textContent(), words.toLocaleString("en-US"));
  });
});
