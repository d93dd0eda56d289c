// The planner page in Chromium, for what the engines, the cards, the menu and
// the writer reach of each other: a note made from a card is on the card and
// in its character's and location's tagged notes; quick add and Profiles
// (Expanded) open the Character Engine on what they ask for; the writer's
// "↗" opens the question's popup over the writer; and a stacked card's
// formatted note keeps its paragraphs and emphasis in the stack popup.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;
const formatted = '<span data-beat-id="b-1" style="display:none"></span><p>First <b>bold</b> para.</p><p>Second para.</p>';

// Slot 0 is a Note/List card; slot 1, at the harbour, holds a stacked card with a formatted note and raises a question.
const project = {
  version: 1,
  activeId: "b1",
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-9, -1, -1],
      chapterTitles: ["Act One", null, null],
      titles: ["Errands", "Duel", "Rest"],
      sceneChars: [["Ann"], ["Ann", "Bo"], null],
      slotLocations: [null, "Harbour", null],
      slotStacks: [null, [-1], null],
      stackTitles: [null, ["Under"], null],
      stackNotes: [null, [formatted], null],
    },
  ],
  storyQuestions: [{ id: "sq-1", text: "Who locked the gate?", type: "central", status: "open", raisedAt: 1, answeredAt: null, stages: [], notes: "", plannerIds: ["b1"] }],
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openProject(width = 1600) {
  const page = await pages.browser.newPage({ viewport: { width, height: 1000 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  return page;
}

const board = (page) => page.evaluate(() => window.planner.get().board);
const menu = (page, event) => page.evaluate((name) => window.dispatchEvent(new CustomEvent(name)), event);

test("a note made from a card is linked to it, shows on the card and in its character's and location's tagged notes", async () => {
  const page = await openProject();
  // The list card's note is its list, which the beat writer cannot take: its note button makes the card's first note.
  await page.locator("#scene-card-0 [data-card-footer]").getByRole("button", { name: "Note", exact: true }).click();
  const editor = page.getByRole("dialog", { name: "Edit note" });
  await editor.getByLabel("Note text").fill("Buy rope at the harbour");
  await editor.getByRole("button", { name: "Ann", exact: true }).click();
  await editor.getByRole("button", { name: "Harbour", exact: true }).click();
  await editor.getByRole("button", { name: "Done", exact: true }).click();
  await page.locator("[data-notes-overlay]").getByText("Close Notes panel").click();

  const [note] = (await board(page)).stickyNotes;
  assert.equal(note.slotIndex, 0);
  assert.equal(note.cardUid, (await board(page)).slots[0].uid);
  assert.deepEqual([note.chars, note.locations, note.category], [["Ann"], ["Harbour"], "character"]);
  await page.locator("#scene-card-0 [data-card-footer]").getByRole("button", { name: "1 Note", exact: true }).waitFor();
  // The same button now opens that note.
  await page.locator("#scene-card-0 [data-card-footer]").getByRole("button", { name: "1 Note", exact: true }).click();
  assert.equal(await page.getByRole("dialog", { name: "Edit note" }).getByLabel("Note text").inputValue(), "Buy rope at the harbour");
  await page.getByRole("dialog", { name: "Edit note" }).getByRole("button", { name: "Done", exact: true }).click();
  await page.locator("[data-notes-overlay]").getByText("Close Notes panel").click();

  await page.locator('[data-panel-icon="char"]').click();
  await page.locator('[data-character-row="Ann"]').click();
  const strip = page.locator("[data-character-detail] [data-tagged-notes]");
  await strip.getByText("Tagged Notes · 1").waitFor();
  assert.equal(await strip.locator("[data-sticky-note]").getAttribute("data-sticky-note"), note.id);
  await page.locator("[data-character-detail]").screenshot({ path: "/tmp/shot-character-notes.png" });
  await strip.getByText("+ Add new note").click();
  await page.getByRole("dialog", { name: "Edit note" }).waitFor();
  const added = (await board(page)).stickyNotes[1];
  assert.deepEqual([added.chars, added.category], [["Ann"], "character"]);
  await page.getByRole("dialog", { name: "Edit note" }).getByRole("button", { name: "Delete", exact: true }).click();
  await page.getByRole("dialog", { name: "Edit note" }).getByRole("button", { name: "Delete", exact: true }).click();
  await page.locator("[data-notes-overlay]").getByText("Close Notes panel").click();

  await page.locator('[data-panel-icon="location"]').click();
  await page.locator('[data-panel-icon="location"]').click();
  await page.locator('[data-location-row="Harbour"]').click();
  const places = page.locator("[data-location-detail] [data-tagged-notes]");
  await places.getByText("Tagged Notes · 1").waitFor();
  await page.locator("[data-location-detail]").screenshot({ path: "/tmp/shot-location-notes.png" });
  await places.getByText("View all →").click();
  await page.locator("[data-notes-overlay]").waitFor();
  await page.close();
});

test("quick add opens the Character Engine on the new character, and Profiles (Expanded) opens the expanded view", async () => {
  const page = await openProject();
  await menu(page, "vantry-add-character");
  await page.getByPlaceholder("Name").fill("Cy");
  await page.getByRole("button", { name: "Add", exact: true }).click();
  await page.locator('[data-character-detail="Cy"]').waitFor();
  assert.equal(await page.locator("[data-character-engine]").getAttribute("data-character-engine"), "full");

  await menu(page, "vantry-char-profiles-full");
  const expanded = page.locator("[data-expanded-character-view]");
  await expanded.waitFor();
  await expanded.locator('[data-character-pill="Cy"][aria-pressed="true"]').waitFor();
  await expanded.getByText("No notes tagged to this character yet.").waitFor();
  await page.screenshot({ path: "/tmp/shot-expanded.png" });
  await expanded.getByLabel("Close expanded view").click();
  // A second request opens it again.
  await menu(page, "vantry-char-profiles-full");
  await expanded.waitFor();
  await page.close();
});

test("the writer's ↗ opens the question's popup over the writer, where its toggles act on the beat", async () => {
  const page = await openProject();
  await page.locator("#scene-card-1").getByTitle("Open Beat Writer").click();
  const open = page.getByTitle("View Story Question");
  await open.waitFor();
  await open.click();
  const popup = page.getByRole("dialog", { name: "Story Questions" });
  await popup.getByText("Linked to this scene").waitFor();
  await popup.getByText("Who locked the gate?").waitFor();
  const box = await popup.boundingBox();
  assert.ok(box.width > 300, "the scene-card form of the popup");
  await page.screenshot({ path: "/tmp/shot-writer-popup.png" });
  // Pressing "answered" anchors the answer at the writer's card.
  await popup.getByRole("button", { name: "answered", exact: true }).click();
  await page.waitForFunction(() => window.planner.get().records.storyQuestions[0].answeredAt === 1);
  // Escape closes the popup first, then the writer.
  await page.keyboard.press("Escape");
  await popup.waitFor({ state: "detached" });
  assert.equal(await page.locator("[data-beat-writer]").count(), 1, "the writer stays open");
  await page.keyboard.press("Escape");
  await page.locator("[data-beat-writer]").waitFor({ state: "detached" });
  await page.close();
});

test("a stacked card's formatted note keeps its paragraphs and emphasis in the stack popup, and an edit keeps them", async () => {
  const page = await openProject();
  await page.locator("#scene-card-1").getByTitle("Open stack popup").click();
  const field = page.locator("[data-stack-popup] [data-popup-card='1'] [data-formatted-note]");
  await field.waitFor();
  assert.deepEqual(await field.locator("p").allTextContents(), ["First bold para.", "Second para."]);
  assert.equal(await field.locator("b").textContent(), "bold");
  await page.locator("[data-stack-popup]").screenshot({ path: "/tmp/shot-stack-note.png" });
  await field.locator("p").nth(1).click();
  await page.keyboard.press("End");
  await page.keyboard.type(" Third.");
  await page.waitForFunction(() => window.planner.get().board.stackNotes[1][0].includes("Second para. Third."));
  const stored = (await board(page)).stackNotes[1][0];
  assert.equal(stored, '<span data-beat-id="b-1" style="display:none"></span><p>First <b>bold</b> para.</p><p>Second para. Third.</p>');
  await page.close();
});
