// The Location Engine on the planner page in Chromium: a PNG dropped on a
// location's photo zone is stored scaled to 800 × 200 WebP; a board card
// dragged over the zone is neither taken nor refused.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";
import { png } from "./pngFixture.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "b1",
  planners: [{ id: "b1", name: "Main", slotIds: [-1, -1], chapterTitles: ["Act One", null], titles: ["Dawn", "Duel"], slotLocations: ["Harbour", null] }],
};

/** A one-colour PNG of the given size. */

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openHarbour() {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(project)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  await page.locator('[data-panel-icon="location"]').click();
  await page.locator('[data-location-row="Harbour"]').click();
  await page.locator('[data-location-detail="Harbour"]').waitFor();
  return page;
}

test("a 4000 × 1000 PNG dropped on the photo zone is stored as 800 × 200 WebP", async () => {
  const page = await openHarbour();
  const over = await page.evaluate((base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], "wide.png", { type: "image/png" }));
    const zone = document.querySelector("[data-photo-drop]");
    const dragOver = new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true });
    zone.dispatchEvent(dragOver);
    zone.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    return dragOver.defaultPrevented;
  }, png(4000, 1000).toString("base64"));
  assert.equal(over, true);
  const photo = await page.waitForFunction(() => window.planner.get().records.locProfiles.Harbour?.photo).then((h) => h.jsonValue());
  assert.match(photo, /^data:image\/webp;base64,/);
  const size = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, photo);
  assert.deepEqual(size, [800, 200]);
  await page.locator('[data-location-photo] img').waitFor();
  await page.close();
});

test("a board card dragged over the photo zone is not taken and shows no error", async () => {
  const page = await openHarbour();
  const zone = page.locator("[data-photo-drop]");
  await page.locator("#scene-card-1 [data-scene-card]").dragTo(zone);
  assert.equal(await zone.textContent(), "Drop photo or click · JPG or PNG · max 6 MB");
  assert.equal(await page.getByRole("alert").count(), 0);
  const claimed = await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.setData("text/plain", "card");
    const dragOver = new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true });
    document.querySelector("[data-photo-drop]").dispatchEvent(dragOver);
    return dragOver.defaultPrevented;
  });
  assert.equal(claimed, false);
  const state = await page.evaluate(() => ({ titles: window.planner.get().board.slotTitles.slice(0, 2), profile: window.planner.get().records.locProfiles.Harbour ?? null }));
  assert.deepEqual(state, { titles: ["Dawn", "Duel"], profile: null });
  await page.close();
});
