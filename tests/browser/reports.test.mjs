// The Story Reports overlay in Chromium: the real planner page (the board
// fixture) on a small project, opened as the Reports menu opens it. Each
// report shows its figures, a scene clicked in each kind of chart opens the
// drawer and from there the beat writer, printing shows only the report,
// and the print page stands on its own.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";
import { printedBy } from "./printPage.mjs";
import { reportsSeed } from "./fixtures/board/reportsSeed.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openProject() {
  const page = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
  const body = JSON.stringify(reportsSeed());
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  return page;
}

const openReports = (page, detail) =>
  page.evaluate((d) => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: d })), detail);

const overlay = (page) => page.locator(".report-overlay");
const tile = (page, label) => overlay(page).locator(`[data-tile="${label}"] .rh-tile-value`).innerText();

describe("the Story Reports overlay", () => {
  let page;
  before(async () => {
    page = await openProject();
  });
  after(() => page?.close());

  test("opens from the Reports menu on Plot Threads with the dangling threads tagged", async () => {
    await openReports(page, "threads");
    await overlay(page).waitFor();
    assert.equal(await overlay(page).getAttribute("data-report"), "threads");
    assert.equal(await overlay(page).locator('[data-nav="threads"] .rh-tag').innerText(), "2");
    // The board keeps a spare empty slot after its eight scenes, which is no scene.
    assert.match(await overlay(page).locator(".rh-subline").innerText(), /^8 scenes · 3 acts · 3 characters$/);
    const distances = await overlay(page).locator("[data-thread] [data-distance]").allInnerTexts();
    assert.deepEqual(distances, ["Plant · symbol · 4 sc", "Plant · object · —", "Question · central · —"]);
  });

  test("each report shows its figures from the rail", async () => {
    await overlay(page).locator('[data-nav="health"]').click();
    // Scenes 1, 3 and 4 have prose and scene 5 is done; scene 2's word target is no prose.
    assert.equal(await tile(page, "Drafted"), "4/8");
    assert.equal(await tile(page, "Open loops"), "2");
    await overlay(page).locator('[data-nav="experience"]').click();
    assert.match(await overlay(page).locator('[data-insight="good"]').innerText(), /Intensity peaks at “Return” \(90\/100\)\./);
    await overlay(page).locator('[data-nav="chars"]').click();
    assert.deepEqual(await overlay(page).locator(".rh-matrix-name").allInnerTexts(), ["Ann 3 sc", "Ben 2 sc", "Cleo 1 sc"]);
    await overlay(page).locator('[data-nav="reader-debt"]').click();
    assert.equal(await tile(page, "Peak debt"), "3");
    assert.equal(await tile(page, "Unresolved at the end"), "2");
    await overlay(page).locator('[data-nav="relationships"]').click();
    assert.equal(await tile(page, "Undramatised"), "1");
    assert.match(await overlay(page).locator('[data-link="l1"]').textContent(), /Ann {2}· {2}Cleo/);
    await overlay(page).locator('[data-nav="gravity"]').click();
    assert.equal(await tile(page, "Longest absence"), "4 sc");
    assert.equal(await tile(page, "POV share"), "75%");
    // Ben and Cleo leave after scenes 4 and 3 of 8, as Character Presence says: no all-clear.
    assert.match(await overlay(page).locator('[data-insight="info"]').last().innerText(), /^No long absence between appearances\. Ben and Cleo leave the page early and never return: see Character Presence\.$/);
    assert.equal(await overlay(page).locator('[data-insight="good"]').count(), 0);
  });

  const charts = [
    ["health", ".rh-point", 6, "Return"],
    ["experience", '[data-track="Pacing motion"] [data-scene]', 2, "Wreck"],
    ["chars", '[data-character="Ben"] .rh-cell-on', 1, "Ashore"],
    ["threads", ".rh-node-plant", 1, "Storm"],
    ["reader-debt", ".rh-debt-col", 5, "Fog"],
  ];
  for (const [report, selector, index, title] of charts) {
    test(`a scene clicked in ${report} opens the drawer; Escape closes it, not the overlay`, async () => {
      await overlay(page).locator(`[data-nav="${report}"]`).click();
      await overlay(page).locator(selector).nth(index).click({ force: true });
      const drawer = page.getByRole("dialog", { name: title });
      await drawer.waitFor();
      await page.keyboard.press("Escape");
      await drawer.waitFor({ state: "detached" });
      assert.equal(await overlay(page).count(), 1);
    });
  }

  test("a scene with a word target and no prose shows no length; Open in Beat Writer opens it", async () => {
    await overlay(page).locator('[data-nav="chars"]').click();
    await overlay(page).locator('[data-character="Ann"] [data-scene="1"]').click();
    const drawer = page.getByRole("dialog", { name: "Storm" });
    await drawer.waitFor();
    assert.doesNotMatch(await drawer.innerText(), /Length/);
    await drawer.getByText("Open in Beat Writer").click();
    await overlay(page).waitFor({ state: "detached" });
    await page.waitForFunction(() => window.boardFixture.store.get().beatWriterRequest?.slotIdx === 1);
  });
});

describe("printing a report", () => {
  let page;
  before(async () => {
    page = await openProject();
    await openReports(page, "health");
    await overlay(page).waitFor();
  });
  after(() => page?.close());

  test("shows only the report and its print header under print media", async () => {
    await overlay(page).locator(".rh-point").first().click({ force: true });
    await page.getByRole("dialog").waitFor();
    await page.emulateMedia({ media: "print" });
    for (const part of [".rh-header", ".rh-rail", ".rh-drawer", ".rh-scrim", ".rh-help", ".rh-pdf", ".rh-close"]) {
      assert.equal(await overlay(page).locator(part).first().isVisible(), false, part);
    }
    assert.equal(await page.locator("main[data-page=planner]").isVisible(), false);
    assert.equal(await overlay(page).locator(".rh-print-header").isVisible(), true);
    assert.match(await overlay(page).locator(".rh-print-header").innerText(), /^Salt & Iron\nStory Health · 8 scenes · generated /);
    await page.emulateMedia({ media: "screen" });
    await page.keyboard.press("Escape");
  });

  test("Save as PDF writes a print page that loads nothing and prints itself 350 ms after loading", async () => {
    const html = await printedBy(page, () => overlay(page).getByText("Save as PDF").click());
    assert.match(html, /<title>Salt &amp; Iron — Story Health<\/title>/);

    const printPage = await pages.browser.newPage();
    const fetched = [];
    const address = `${pages.origin}/print-export.html`;
    await printPage.route("**/*", (route) => {
      if (route.request().url() === address) return route.fulfill({ contentType: "text/html", body: html });
      fetched.push(route.request().url());
      return route.abort();
    });
    await printPage.clock.install({ time: new Date("2026-03-01T09:00:00Z") });
    // Paused before the page loads, so its timer waits for the test's clock.
    await printPage.clock.pauseAt(new Date("2026-03-01T09:00:01Z"));
    await printPage.addInitScript(() => {
      window.printed = 0;
      window.print = () => window.printed++;
    });
    await printPage.goto(address);
    await printPage.clock.runFor(349);
    assert.equal(await printPage.evaluate(() => window.printed), 0);
    await printPage.clock.runFor(1);
    assert.equal(await printPage.evaluate(() => window.printed), 1);
    assert.equal(await printPage.locator(".rh-print-header").isVisible(), true);
    assert.match(await printPage.locator("[data-tile='Drafted']").innerText(), /4\/8/);
    assert.deepEqual(fetched, []);
    await printPage.close();
  });
});
