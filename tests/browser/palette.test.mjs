// The technique palette below the board in Chromium, on the board fixture
// (the real planner page over the stand-in shell) with a fake service: the
// search finds templates at once and techniques after its pause, its results
// reach the board by drag and by "+ Track", and the favourites keep the
// order a drag gives them across a reload.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { boardFixture, openPages, boardShown } from "./pages.mjs";
import { longBoardSeed } from "./fixtures/board/seed.mjs";
import { countWorkers } from "../e2e/pageScript.mjs";


const technique = (id, name, categoryName, pacingDelta, powerSuspense, definition = "") => ({
  id,
  name,
  techniqueNumber: `T-${String(id).padStart(3, "0")}`,
  categoryName,
  lensColor: "#2563eb",
  pacingDelta,
  cognitiveLoad: "Medium",
  powerSuspense,
  definition,
});
const techniques = [
  technique(6, "Foreshadowing", "Foreshadowing and Revelation", "Acceleration", 4, "Planting hints of what is to come."),
  technique(11, "Forced Choice", "Plot Mechanics", "Static", 3),
  technique(22, "Ticking Clock", "Tension and Suspense", "Acceleration", 5),
];

let pages;
before(async () => {
  pages = await openPages({ fixture: boardFixture });
});
after(() => pages?.close());

/** Answers the palette's service calls; the searches wait for `gate`. */
async function fakeService(page, gate = Promise.resolve()) {
  const asked = [];
  await page.route("**/api/**", async (route) => {
    const url = new URL(route.request().url());
    asked.push(url.pathname + url.search);
    const json = (body, status = 200) => route.fulfill({ status, contentType: "application/json", body: JSON.stringify(body) });
    const query = (url.searchParams.get("search") ?? "").toLowerCase();
    if (url.pathname === "/api/techniques") {
      await gate;
      return json({ data: techniques.filter((t) => t.name.toLowerCase().includes(query)), meta: { total: 1 } });
    }
    if (url.pathname === "/api/psych-cards/search") {
      await gate;
      return json({ data: [], meta: { total: 0 } });
    }
    const one = /^\/api\/techniques\/(\d+)$/.exec(url.pathname);
    const found = one && techniques.find((t) => t.id === Number(one[1]));
    return found ? json({ data: found }) : json({ error: "Not found" }, 404);
  });
  return asked;
}

async function openBoard(local = {}) {
  const data = longBoardSeed({ slots: 4, tracks: 1 });
  Object.assign(data.local, local);
  const page = await pages.browser.newPage({ viewport: { width: 1500, height: 1300 } });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(data) }));
  return page;
}

async function load(page) {
  await page.goto(`${pages.origin}/`);
  await boardShown(page);
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots.at(-1) === null);
}

const frames = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

/** Presses on `source`, starts the browser's drag, jumps onto `target` and drops there. */
async function drag(page, source, target) {
  const from = centre(await source.boundingBox());
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 24, from.y + 4, { steps: 4 });
  await frames(page);
  const to = centre(await target.boundingBox());
  await page.mouse.move(to.x, to.y);
  await page.mouse.move(to.x + 2, to.y);
  await frames(page);
  await page.mouse.up();
  await frames(page);
}

const boardIds = (page) => page.evaluate(() => window.boardFixture.store.get().board.slots.map((card) => card?.id ?? null));
const tileNames = (page) => page.locator("[data-favourites-grid] [data-technique-tile] [data-tile-name]").allTextContents();

test("typing shows the templates at once and the techniques after the pause; a result dragged onto an empty slot and '+ Track' both put the card on the board", async () => {
  const page = await openBoard();
  let release;
  const asked = await fakeService(page, new Promise((ok) => (release = ok)));
  await load(page);

  const field = page.getByRole("searchbox");
  await field.fill("fore");
  await page.locator('[data-template-result="Navigating Enchanted Forest"]').waitFor();
  assert.deepEqual(await page.locator("[data-template-result]").evaluateAll((rows) => rows.map((r) => r.dataset.templateResult)), [
    "Bragging Before Immediate Failure",
    "Navigating Enchanted Forest",
    "World Forever Changed",
  ]);
  await page.getByText("Searching…").waitFor();
  release();
  const result = page.locator('[data-technique-result="6"]');
  await result.waitFor();
  assert.deepEqual(asked.filter((path) => path.includes("search=")), ["/api/techniques?search=fore&limit=10", "/api/psych-cards/search?search=fore&limit=6"]);

  await drag(page, result, page.locator('[data-slot="4"]'));
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots[4]?.id === 6);
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots.at(-1) === null);

  await field.fill("ticking");
  await page.locator('[data-technique-result="22"]').getByRole("button", { name: "+ Track" }).click();
  await page.waitForFunction(() => window.boardFixture.store.get().board.slots.some((card) => card?.id === 22));
  assert.equal(await page.locator("[data-search-results]").count(), 0);
  assert.deepEqual((await boardIds(page)).filter((id) => id > 0), [6, 22]);

  await page.getByRole("tab", { name: "In Track · 2" }).waitFor();
  assert.deepEqual(await page.locator("[data-in-track-grid] [data-technique-tile]").evaluateAll((tiles) => tiles.map((t) => t.dataset.techniqueTile)), ["6", "22"]);
  await page.close();
});

test("a favourite dragged onto another takes its place, and the order survives a reload", async () => {
  const page = await openBoard({ "pv-favourites": JSON.stringify([6, 11, 22]) });
  await fakeService(page);
  await load(page);
  await page.getByRole("tab", { name: /Favourites/ }).click();
  await page.getByRole("tab", { name: "Favourites · 3" }).waitFor();
  assert.deepEqual(await tileNames(page), ["Foreshadowing", "Forced Choice", "Ticking Clock"]);

  const tile = (id) => page.locator(`[data-favourites-grid] [data-technique-tile="${id}"]`);
  await drag(page, tile(6), tile(22));
  assert.deepEqual(await tileNames(page), ["Forced Choice", "Ticking Clock", "Foreshadowing"]);
  await page.waitForFunction(() => JSON.stringify(window.boardFixture.store.get().favOrder) === "[11,22,6]");
  // Dropped on a tile, the favourite stays off the board.
  assert.deepEqual((await boardIds(page)).filter((id) => id > 0), []);

  await page.evaluate(() => window.boardFixture.settled());
  await load(page);
  await page.getByRole("tab", { name: /Favourites/ }).click();
  await page.locator("[data-favourites-grid] [data-technique-tile]").nth(2).waitFor();
  assert.deepEqual(await tileNames(page), ["Forced Choice", "Ticking Clock", "Foreshadowing"]);
  await page.close();
});

test("a huge answer gives the search at most the cards it asked for, their names cut, and is read off the page's thread", async () => {
  const page = await openBoard();
  await page.addInitScript(countWorkers);
  const huge = "F".repeat(1 << 20);
  // A hundred thousand cards, the first three with a name of a megabyte: about 6 MB.
  const flood = JSON.stringify({ data: Array.from({ length: 100_000 }, (_, i) => ({ id: 1000 + i, name: i < 3 ? huge : `Flood ${i}` })) });
  await page.route("**/api/**", (route) => {
    const { pathname } = new URL(route.request().url());
    const body = pathname === "/api/techniques" ? flood : JSON.stringify({ data: [] });
    return route.fulfill({ contentType: "application/json", body });
  });
  await load(page);

  await page.getByRole("searchbox").fill("flood");
  await page.locator('[data-technique-result="1009"]').waitFor();
  const rows = await page.locator("[data-technique-result]").evaluateAll((rows) => rows.map((r) => [Number(r.dataset.techniqueResult), r.textContent]));
  assert.deepEqual(rows.map(([id]) => id), Array.from({ length: 10 }, (_, i) => 1000 + i));
  for (const [id, text] of rows.slice(0, 3)) {
    assert.ok(text.includes("F".repeat(10_000)) && !text.includes("F".repeat(10_001)), `the name of ${id} is cut to 10,000 characters`);
  }
  assert.ok((await page.evaluate(() => window.__workers)).some((url) => /answerWorker/.test(url)), "the answer was read in a worker");
});
