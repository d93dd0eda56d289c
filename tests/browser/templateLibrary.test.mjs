// The template library on the planner page in Chromium: File ▾ › Templates ›
// Story Structures opens it above the board; a word found in a beat text
// finds the Three-Act Structure, and the template dialog's "Insert into
// active track" writes its beats as titled slots of the track. Outside the
// desktop program no working file can be written: saving the project as a
// template with its cards says the cards were not stored, lists it under
// Custom (1) without them, and using it offers its beats to the dialog.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "novel-1",
  planners: [{ id: "novel-1", name: "Novel", slotIds: [null, null, null], chapterTitles: ["Act One", null, null] }],
};

let pages;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});

after(() => pages?.close());

/** A new page with `file` opened from the start screen. */
async function openProject(file) {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 900 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(file)) });
  await page.locator("[data-slot]").first().waitFor();
  return page;
}

/**
 * Opens the library from File ▾ › Templates › `entry`. A busy machine may
 * still be settling the page just opened while the submenu is placed, so a
 * try that does not reach the library is made again from the menu button.
 */
async function openLibrary(page, entry) {
  const library = page.locator("[data-template-library]");
  for (let attempt = 1; ; attempt++) {
    try {
      await page.getByRole("button", { name: "File ▾" }).click();
      await page.getByRole("menuitem", { name: /^Templates/ }).click();
      await page.getByRole("menuitem", { name: new RegExp(`^${entry}`) }).click();
      await library.waitFor();
      return library;
    } catch (error) {
      if (attempt === 3) throw error;
      await page.keyboard.press("Escape");
    }
  }
}

test("a structure found by a beat's word is inserted into the active track as titled slots", async () => {
  const page = await openProject(project);
  const library = await openLibrary(page, "Story Structures");
  assert.equal(await library.locator("[data-template-card]").count(), 16);

  await library.getByPlaceholder("Search all templates…").fill("raising");
  const found = library.locator('[data-results="Story Structures"] [data-template-card]');
  assert.deepEqual(await found.evaluateAll((cards) => cards.map((c) => c.dataset.templateCard)), ["Three-Act Structure"]);
  await found.first().click();
  await library.waitFor({ state: "detached" });

  const dialog = page.locator("[data-template-dialog]");
  assert.match(await dialog.innerText(), /12 beats · choose where to add it/);
  await dialog.getByText("Insert into active track").click();
  await dialog.waitFor({ state: "detached" });

  const titles = () => page.locator('[data-slot] input[aria-label="Title"]').evaluateAll((inputs) => inputs.map((i) => i.value));
  await page.waitForFunction(() => [...document.querySelectorAll('[data-slot] input[aria-label="Title"]')].some((i) => i.value === "Opening Image"));
  assert.deepEqual((await titles()).slice(0, 4), ["Opening Image", "Inciting Incident", "Rising Action", "Plot Point I"]);

  await openLibrary(page, "Save Current Project as Template");
  await library.getByPlaceholder("Template name…").fill("My Three Acts");
  await library.getByLabel("Include scene cards").check();
  await library.getByRole("button", { name: "Save", exact: true }).click();
  await library.getByRole("tab", { name: "Custom (1)" }).click();
  const row = library.locator('[data-custom-template="My Three Acts"]');
  assert.equal(await library.getByRole("alert").innerText(), "The scene cards could not be stored, so the template was saved without them.");
  assert.doesNotMatch(await row.innerText(), /Snapshot/);
  assert.match(await row.innerText(), /12 beats · 3 acts/);
  await row.getByRole("button", { name: "Use template" }).click();
  await library.waitFor({ state: "detached" });
  assert.match(await dialog.innerText(), /My Three Acts\s*12 beats · choose where to add it/);
  await dialog.getByText("Or start a new project thread with this template ↗").click();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem("pv-planners-v1") ?? "{}").planners?.length === 2);
  const boards = await page.evaluate(() => JSON.parse(localStorage.getItem("pv-planners-v1")).planners.map((b) => [b.name, b.titles?.[0]]));
  assert.deepEqual(boards, [["Novel", "Opening Image"], ["My Three Acts", "Opening Image"]]);
  await page.close();
});

test("templates a project file brings are on the Custom tab the next time the library opens", async () => {
  const carried = {
    id: "ct-1700000000000-abcd",
    name: "From the Draft",
    description: "Three beats kept with the novel",
    createdAt: 1700000000000,
    slots: 3,
    beats: ["Arrival", "Storm", "Departure"],
    beatDescriptions: ["", "", ""],
    actMarkers: [],
    actLabels: null,
    includesCards: false,
  };
  const page = await openProject({ ...project, customTemplates: [carried] });
  const library = await openLibrary(page, "Story Structures");
  await library.getByRole("tab", { name: "Custom (1)" }).click();
  assert.match(await library.locator('[data-custom-template="From the Draft"]').innerText(), /3 beats/);
  await page.close();
});

test("the whole catalogue is in the library: stack templates by genre with the romance sub-genres, and the tropes by category", async () => {
  const page = await openProject(project);
  const library = await openLibrary(page, "Stack Templates");
  await library.getByRole("button", { name: /^All 576$/ }).waitFor();
  await library.getByRole("button", { name: /^Romance \d+$/ }).click();
  const subs = await library.locator("[data-subgenres] button").allTextContents();
  assert.deepEqual(subs.map((s) => s.replace(/\s*\d+$/, "")).sort(), [
    "Contemporary", "Enemies to Lovers", "Forced Proximity", "Friends to Lovers", "Holiday", "Second Chance", "Small Town",
  ]);
  // The genre's groups flow side by side, each as wide as its cards.
  const groups = await library.locator("section:has(> h3)").evaluateAll((sections) =>
    sections.map((s) => {
      const box = s.getBoundingClientRect();
      return { top: Math.round(box.top), width: Math.round(box.width), cards: s.querySelectorAll("[data-template-card]").length };
    }),
  );
  assert.ok(groups.length > 1, "the genre's templates come in groups");
  const narrow = groups.filter((g) => g.cards * 158 + (g.cards - 1) * 8 < 600);
  assert.ok(narrow.some((g, i) => i > 0 && g.top === narrow[i - 1].top), `some narrow groups share a row: ${JSON.stringify(groups)}`);
  for (const g of narrow) assert.equal(g.width, g.cards * 158 + (g.cards - 1) * 8);
  await library.getByRole("tab", { name: "Story Tropes" }).click();
  assert.equal(await library.locator("[data-template-card]").count(), 63);
  await page.close();
});

test("the Templates tile of More panels opens the library above the board on its first tab and closes it again", async () => {
  const page = await openProject(project);
  const library = page.locator("[data-template-library]");
  // The tile as a writer reaches it in the compact bar; it does what the full bar's icon does.
  const tile = async () => {
    await page.locator("[data-more-panels]").click();
    return page.locator("[data-more-tile='templates']");
  };
  await (await tile()).click();
  await library.waitFor();
  assert.equal(await library.getByRole("tab", { selected: true }).innerText(), "Story Structures");
  const shown = await tile();
  assert.equal(await shown.getAttribute("title"), "Close Templates");
  await shown.click();
  await library.waitFor({ state: "detached" });
  assert.equal(await (await tile()).getAttribute("title"), "Structure Arcs, Tropes and Stem Templates");
  await page.close();
});
