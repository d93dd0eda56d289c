// The planner's toolbar in Chromium: the panel icons fold into the compact
// strip when the window narrows and come back when it widens by more than
// the hysteresis, the "More panels" badge counts a panel the strip hides,
// and the card-view popover stays inside the window near either edge.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "novel-1",
  planners: [{ id: "novel-1", name: "Novel", slotIds: [-1, -1], chapterTitles: ["Act One", null], titles: ["Opening", "Duel"] }],
};

let pages;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});

after(() => pages?.close());

async function openProject(width) {
  const page = await pages.browser.newPage({ viewport: { width, height: 900 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  return page;
}

const compactBar = "[data-toolbar][data-compact]";
const fullBar = "[data-toolbar]:not([data-compact])";

test("narrowing folds the panel icons into the strip; widening by more than 56 px unfolds them", async () => {
  const page = await openProject(1900);
  await page.locator(fullBar).waitFor();
  assert.equal(await page.locator("[data-panel-icon]").count(), 15);

  await page.setViewportSize({ width: 1100, height: 900 });
  await page.locator(compactBar).waitFor();
  const strip = await page.locator("[data-strip] [data-panel-icon]").evaluateAll((icons) => icons.map((i) => i.dataset.panelIcon));
  assert.deepEqual(strip.slice(-2), ["notes", "probe"]);
  const more = await page.locator("[data-more-panels]").boundingBox();
  const glance = await page.getByRole("button", { name: "Glance" }).boundingBox();
  const middle = (box) => box.y + box.height / 2;
  assert.ok(Math.abs(middle(more) - middle(glance)) <= 6, "the strip ends on the controls' line");
  assert.ok(strip.length > 2, "the strip shows more than notes and probe at this width");

  await page.setViewportSize({ width: 1130, height: 900 });
  await page.locator(compactBar).waitFor();
  await page.setViewportSize({ width: 1900, height: 900 });
  await page.locator(fullBar).waitFor();
  await page.close();
});

test("the More panels badge counts the Story Timeline the strip hides", async () => {
  const page = await openProject(900);
  await page.locator(compactBar).waitFor();
  const more = page.locator("[data-more-panels]");
  assert.equal(await more.locator("[data-badge]").count(), 0);
  await more.click();
  await page.locator('[data-more-tile="timeline"]').click();
  assert.equal(await more.locator("[data-badge]").textContent(), "1");
  await page.close();
});

test("the card-view popover opens under its button and stays inside the window", async () => {
  for (const width of [1900, 900, 420]) {
    const page = await openProject(width);
    const button = page.getByRole("button", { name: /^View/ });
    await button.click();
    const popover = page.getByRole("menu", { name: "Card View" });
    const box = await popover.boundingBox();
    const anchor = await button.boundingBox();
    assert.ok(box.x >= 12 && box.x <= Math.max(12, width - 396), `left edge ${box.x} at width ${width}`);
    assert.ok(Math.abs(box.y - (anchor.y + anchor.height + 6)) < 1, "6 px under the button");
    await popover.getByTitle("Mini · Fanned").click();
    assert.equal(await popover.count(), 0);
    await page.close();
  }
});
