// The cast screen on the planner page in Chromium: a connection made in the
// Matrix keeps the name typed into it when the screen closes straight away
// and seeds a scene; the Character Map zooms about the pointer and pans,
// stores a dragged node once, and undoes its own changes one at a time with
// Ctrl+Z while the board stays as it is; Perceptions numbers its steps and
// saves a reaction with Ctrl+Enter; the toolbar icon opens the screen over
// the window on the view last asked for from the menu.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "b1",
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1, -1],
      chapterTitles: ["Act One", null, null],
      titles: ["Dawn", "Duel", "Rest"],
      sceneChars: [["Ann"], ["Ann", "Bo"], ["Bo", "Cy"]],
    },
  ],
  charProfiles: {
    Ann: [{ id: "a1", type: "what", text: "Find her brother" }],
    Bo: [{ id: "b1", type: "fear", text: "Drowning" }],
  },
  charRelTree: { relationships: [{ id: "r1", chars: ["Ann", "Bo"], label: "Rivals", type: "antagonistic" }], charTitles: {}, nodePositions: {}, clusters: [] },
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openProject() {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  return page;
}

const menu = (page, event) => page.evaluate((name) => window.dispatchEvent(new CustomEvent(name)), event);
const records = (page) => page.evaluate(() => window.planner.get().records);
const slotTitles = (page) => page.evaluate(() => window.planner.get().board.slotTitles);
const viewTransform = async (page) => {
  const t = await page.locator("[data-map-view]").getAttribute("transform");
  const [x, y, k] = t.match(/-?\d+(?:\.\d+)?(?:e-?\d+)?/g).map(Number);
  return { x, y, k };
};

test("a clash between two characters keeps its name when the screen closes at once, and seeds one scene", async () => {
  const page = await openProject();
  await menu(page, "vantry-cmm-matrix");
  await page.getByText("Find her brother").click();
  await page.getByText("Select 1 more character(s)").waitFor();
  await page.getByText("Drowning").click();
  await page.getByRole("button", { name: "Make Connection" }).click();
  await page.locator('[data-link-type="clash"]').click();
  const [link] = (await records(page)).cmmState.links;
  assert.deepEqual([link.linkType, link.name, link.entries.map((e) => e.entryId)], ["clash", "Ann & Bo", ["a1", "b1"]]);

  await page.locator(`[data-connection-row="${link.id}"]`).first().click();
  await page.getByPlaceholder("Name this connection…").fill("The inheritance");
  // A click event with no press moves no focus, so the name field never loses it before the screen goes.
  await page.getByRole("button", { name: "Planner", exact: true }).dispatchEvent("click");
  await page.locator("[data-cast-screen]").waitFor({ state: "detached" });
  assert.equal((await records(page)).cmmState.links[0].name, "The inheritance");

  await menu(page, "vantry-cmm-matrix");
  await page.locator(`[data-connection-row="${link.id}"]`).first().click();
  await page.getByRole("button", { name: "Add to Orphan Scenes" }).click();
  await page.getByText("Added to Orphan Scenes", { exact: true }).waitFor();
  assert.equal((await slotTitles(page)).filter((t) => t === "The inheritance").length, 1);
  await page.close();
});

test("the map zooms about the pointer and pans with a drag on the background", async () => {
  const page = await openProject();
  await menu(page, "vantry-cmm-tree");
  const canvas = page.locator("[data-map-canvas]");
  await page.locator('[data-node="Cy"]').waitFor();
  const box = await canvas.boundingBox();
  const pointer = { x: box.x + 200, y: box.y + 150 };
  const before = await viewTransform(page);
  await page.mouse.move(pointer.x, pointer.y);
  await page.mouse.wheel(0, -100);
  await page.waitForFunction(() => document.querySelector("[data-zoom]").textContent === "112%");
  const zoomed = await viewTransform(page);
  const world = (v) => [(200 - v.x) / v.k, (150 - v.y) / v.k].map((n) => Math.round(n * 1000) / 1000);
  assert.deepEqual(world(zoomed), world(before));

  await page.mouse.move(box.x + 20, box.y + box.height - 20);
  await page.mouse.down();
  await page.mouse.move(box.x + 80, box.y + box.height - 60, { steps: 5 });
  await page.mouse.up();
  const panned = await viewTransform(page);
  assert.deepEqual([Math.round(panned.x - zoomed.x), Math.round(panned.y - zoomed.y), panned.k], [60, -40, zoomed.k]);
  await page.close();
});

test("a node drag is stored once, the press that ends it selects nothing, and Ctrl+Z undoes the map alone", async () => {
  const page = await openProject();
  // A board edit Ctrl+Z could reach: a scene inserted before Duel.
  await page.locator("#scene-card-1").hover();
  await menu(page, "vantry-add-beat-before");
  await page.waitForFunction(() => window.planner.get().board.slotTitles[2] === "Duel");
  await menu(page, "vantry-cmm-tree");
  await page.locator('[data-node="Cy"]').waitFor();
  await page.waitForFunction(() => Object.keys(window.planner.get().records.relTree.nodePositions).length === 3);
  const placed = (await records(page)).relTree.nodePositions;
  await page.evaluate(() => {
    window.mapWrites = 0;
    let last = window.planner.get().records.relTree;
    window.planner.subscribe((next) => {
      if (next.records.relTree !== last) window.mapWrites++;
      last = next.records.relTree;
    });
  });

  const node = await page.locator('[data-node="Cy"] rect').first().boundingBox();
  const from = { x: node.x + node.width / 2, y: node.y + node.height / 2 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 100, from.y + 40, { steps: 12 });
  await page.mouse.up();
  const moved = (await records(page)).relTree.nodePositions.Cy;
  assert.equal(await page.evaluate(() => window.mapWrites), 1);
  assert.deepEqual([Math.round(moved.x - placed.Cy.x), Math.round(moved.y - placed.Cy.y)], [100, 40]);
  await page.getByText("Select a character to highlight their connections.", { exact: false }).waitFor();

  await page.locator('[data-relationship-row="r1"]').click();
  const label = page.getByLabel("Relationship label");
  await label.fill("Sworn enemies");
  await label.press("Enter");
  await page.waitForFunction(() => window.planner.get().records.relTree.relationships[0].label === "Sworn enemies");
  await page.locator("[data-map-canvas]").click({ position: { x: 10, y: 10 } });

  const board = await page.evaluate(() => window.planner.get().board.slotTitles);
  await page.keyboard.press("Control+z");
  let tree = (await records(page)).relTree;
  assert.deepEqual([tree.relationships[0].label, tree.nodePositions.Cy], ["Rivals", moved]);
  await page.keyboard.press("Control+z");
  tree = (await records(page)).relTree;
  assert.deepEqual(tree.nodePositions.Cy, placed.Cy);
  await page.keyboard.press("Control+z");
  assert.deepEqual(await page.evaluate(() => window.planner.get().board.slotTitles), board);
  await page.close();
});

test("Perceptions saves a reaction with Ctrl+Enter into the focal entry's focus item", async () => {
  const page = await openProject();
  await menu(page, "vantry-cmm-perceptions");
  await page.locator("[data-perceptions]").waitFor();
  const steps = await page.locator("[data-perceptions] section > h3").allTextContents();
  assert.deepEqual(steps.slice(0, 2), ["Step 1 Motivation Type", "Step 2 Specific Motivation"]);
  await page.getByRole("button", { name: "Bo", exact: true }).click();
  await page.getByRole("button", { name: "Fears", exact: true }).click();
  const field = page.getByPlaceholder("How does Ann relate to this? What do they feel, do, or want because of it?");
  await field.fill("She swims to prove him wrong");
  await field.press("Control+Enter");
  await page.getByPlaceholder("Add another reaction for Ann…").waitFor();
  const [item] = (await records(page)).cmmState.focusItems;
  assert.deepEqual(
    [item.groupId, item.focalChar, item.focalType, item.focalEntryId, item.responses.map((r) => [r.char, r.text])],
    ["all", "Bo", "fear", "b1", [["Ann", "She swims to prove him wrong"]]],
  );
  await page.close();
});

test("the toolbar icon opens the screen over the window with no docked slot, on the view the menu asked for last", async () => {
  const page = await openProject();
  const icon = page.locator('[data-panel-icon="cmm"]');
  const boardWidth = () => page.evaluate(() => document.querySelector('[data-page="planner"] header').getBoundingClientRect().width);
  const shown = () => page.locator("[data-cast-screen]").getAttribute("data-cast-screen");
  const close = async () => {
    await page.locator("[data-cast-screen] > header").getByTitle("Close", { exact: true }).click();
    await page.locator("[data-cast-screen]").waitFor({ state: "detached" });
  };
  const width = await boardWidth();

  await icon.click();
  assert.equal(await shown(), "matrix");
  // The screen is still listed among the side panels, yet its slot takes no room beside the board.
  assert.equal(await page.locator('[data-side-panel="cmm"]').count(), 1);
  assert.equal(await page.locator('[data-side-panel="cmm"]').isVisible(), false);
  assert.equal(await boardWidth(), width);
  await close();

  for (const [event, view] of [["vantry-cmm-perceptions", "focus"], ["vantry-cmm-tree", "tree"]]) {
    await menu(page, event);
    assert.equal(await shown(), view);
    await close();
    await icon.click();
    assert.equal(await shown(), view);
    assert.equal(await boardWidth(), width);
    await close();
  }
  await page.close();
});
