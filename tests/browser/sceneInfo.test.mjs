// The manuscript view's scene information panel in Chromium over the real
// planner page: the active beat's notes and Scene Context beside the pages,
// its purpose and motivations set on the slot at once.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "novel-1",
  planners: [
    {
      id: "novel-1",
      name: "Salt & Stone",
      slotIds: [-1, -1],
      titles: ["Opening", "Storm"],
      notes: ["<p>The storm came early.</p>", "<p>Rain fell.</p>"],
      slotChapterTags: ["Chapter 1", "Chapter 1"],
      sceneChars: [["Ana"], null],
    },
  ],
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});
after(() => pages?.close());

describe("scene information in the manuscript", () => {
  test("sets the first beat's goal and a motivation on its slot at once, and keeps a note typed before the panel is hidden", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1800, height: 1000 } });
    await page.goto(pages.origin);
    await page.getByText("Welcome to Quillarc").waitFor();
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
    await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
    await page.locator("#scene-card-1 [data-scene-card]").waitFor();
    await page.locator('[data-tour="view-controls"] button', { hasText: "Manuscript" }).click();
    await page.locator("[data-document-view]").waitFor();

    await page.getByRole("button", { name: "Scene info" }).click();
    const panel = page.locator("[data-scene-info]");
    await panel.getByPlaceholder("What does the protagonist want in this scene?").fill("Reach the harbour");
    const board = () => page.evaluate(() => window.planner.get().board);
    assert.equal((await board()).scenePurposes[0].goal, "Reach the harbour");

    await panel.getByRole("combobox", { name: "Character" }).selectOption("Ana");
    await panel.getByPlaceholder("Wants for Ana…").fill("Safety");
    await panel.getByRole("button", { name: "+ Add" }).last().click();
    const [motivation] = (await board()).slotCharMotivations[0].Ana;
    assert.deepEqual([motivation.type, motivation.text], ["what", "Safety"]);

    // No beat chooser in the manuscript's notes.
    await panel.getByRole("button", { name: /Add note/ }).click();
    await panel.getByText("Tap to write…").click();
    await panel.getByPlaceholder("Write your note…").fill("Tide times");
    assert.equal(await panel.locator("[data-beat-link-picker]").count(), 0);
    await page.getByRole("button", { name: "Scene info" }).click();
    assert.deepEqual((await board()).stickyNotes.map((n) => [n.text, n.slotIndex]), [["Tide times", 0]]);
    await page.close();
  });
});
