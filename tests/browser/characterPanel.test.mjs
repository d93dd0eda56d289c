// The Character Engine on the planner page in Chromium: the characters of
// both boards, the hierarchy, a fact linked to a scene that stays on its
// scene when a scene is inserted before it, a photo scaled into 512 × 512 as
// WebP, undo of a deleted entry that keeps an edit made since, and removal of
// a character of the other board.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";
import { png } from "./pngFixture.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "b1",
  planners: [
    { id: "b1", name: "Main", slotIds: [-1, -1, -1], chapterTitles: ["Act One", null, null], titles: ["Dawn", "Duel", "Rest"], sceneChars: [["Ann"], ["Ann", "Bo"], null] },
    { id: "b2", name: "Second", slotIds: [-1], chapterTitles: ["Act One"], sceneChars: [["Cy"]] },
  ],
};

/** A one-colour PNG of the given size. */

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
  await page.locator('[data-panel-icon="char"]').click();
  await page.locator("[data-character-engine]").waitFor();
  return page;
}

const records = (page) => page.evaluate(() => window.planner.get().records);
const rows = (page) => page.locator("[data-character-row]").evaluateAll((list) => list.map((r) => r.dataset.characterRow));
const row = (page, name) => page.locator(`[data-character-row="${name}"]`);

test("lists both boards' characters and builds a hierarchy with zone buttons and drags", async () => {
  const page = await openProject();
  assert.deepEqual(await rows(page), ["Ann", "Bo", "Cy"]);
  await page.getByRole("button", { name: "Hierarchy" }).click();
  await row(page, "Cy").getByTitle("Move to Main").click();
  await row(page, "Ann").getByTitle("Move to Main").click();
  await row(page, "Ann").getByTitle("Move to Secondary").click();
  assert.deepEqual(await rows(page), ["Cy", "Ann", "Bo"]);
  assert.deepEqual((await records(page)).charOrder, { mode: "manual", zones: { main: ["Cy"], secondary: ["Ann"], extras: [] } });
  const target = await row(page, "Cy").boundingBox();
  await row(page, "Bo").dragTo(row(page, "Cy"), { targetPosition: { x: 20, y: target.height / 4 } });
  assert.deepEqual(await rows(page), ["Bo", "Cy", "Ann"]);
  assert.deepEqual((await records(page)).charOrder.zones, { main: ["Bo", "Cy"], secondary: ["Ann"], extras: [] });
  await page.close();
});

test("a fact linked to Duel stays on Duel when a scene is inserted before it", async () => {
  const page = await openProject();
  await row(page, "Ann").click();
  await page.getByRole("tab", { name: "Facts" }).click();
  await page.getByText("+ Add Fact", { exact: true }).click();
  await page.getByPlaceholder("Add a fact…").fill("Fears the sea");
  await page.getByPlaceholder("Add a fact…").press("Enter");
  await page.getByText("Fears the sea").click();
  await page.getByLabel("Link scene").selectOption("1.p");
  await page.getByText("Done").click();
  assert.equal(await page.locator("[data-link-badge]").textContent(), "1 ↗");

  await page.locator("#scene-card-1").hover();
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-add-beat-before")));
  await page.waitForFunction(() => window.planner.get().board.slotTitles[2] === "Duel");
  const [fact] = (await records(page)).charFacts.Ann;
  assert.deepEqual([fact.sceneRefs, fact.sceneRefStacks], [[2], [null]]);
  await page.close();
});

test("a 4000 × 1000 photo is stored at 512 × 128; a GIF is refused with its alert", async () => {
  const page = await openProject();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), row(page, "Bo").getByTitle("Upload character photo").click()]);
  await chooser.setFiles({ name: "bo.png", mimeType: "image/png", buffer: png(4000, 1000, [200, 80, 40]) });
  const photo = await page.waitForFunction(() => window.planner.get().records.charPhotos.Bo).then((h) => h.jsonValue());
  assert.match(photo, /^data:image\/webp;base64,/);
  const size = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, photo);
  assert.deepEqual(size, [512, 128]);

  const alerted = new Promise((resolve) => page.once("dialog", (d) => void d.dismiss().then(() => resolve(d.message()))));
  const [again] = await Promise.all([page.waitForEvent("filechooser"), row(page, "Ann").getByTitle("Upload character photo").click()]);
  await again.setFiles({ name: "ann.gif", mimeType: "image/gif", buffer: Buffer.from("GIF89a") });
  assert.equal(await alerted, "Only JPG and PNG files are allowed.");
  await page.close();
});

test("Undo brings back a deleted motivation and keeps an edit made since; removing Cy clears her from the other board", async () => {
  const page = await openProject();
  await row(page, "Ann").click();
  for (const text of ["Find her brother", "Keep the mill"]) {
    await page.getByText("+ Add Motivation", { exact: true }).click();
    await page.getByLabel("New entry").fill(text);
    await page.getByText("+ Add Motivation Entry").click();
  }
  await page.getByText("Find her brother").click();
  await page.getByText("Remove", { exact: true }).click();
  await page.getByText("Confirm delete").click();
  await page.getByRole("status").getByText("Entry removed").waitFor();
  await page.getByText("Keep the mill").click();
  await page.getByLabel("Entry text").fill("Keep the old mill");
  await page.getByText("Done").click();
  await page.getByText("Undo").click();
  assert.deepEqual((await records(page)).charProfiles.Ann.map((e) => e.text), ["Find her brother", "Keep the old mill"]);

  await page.getByText("All characters").click();
  await row(page, "Cy").click();
  await page.getByText("Remove Character").click();
  await page.getByRole("button", { name: "Permanently Delete" }).click();
  assert.deepEqual(await rows(page), ["Ann", "Bo"]);
  const second = await page.evaluate(() => window.planner.get().planners.find((b) => b.id === "b2"));
  assert.ok(!JSON.stringify(second.sceneChars).includes("Cy"));
  await page.close();
});
