// The Location Engine on the planner page in Chromium: a PNG dropped on a
// location's photo zone is stored scaled to 800 × 200 WebP; a board card
// dragged over the zone is neither taken nor refused.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { deflateSync } from "node:zlib";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const project = {
  version: 1,
  activeId: "b1",
  planners: [{ id: "b1", name: "Main", slotIds: [-1, -1], chapterTitles: ["Act One", null], titles: ["Dawn", "Duel"], slotLocations: ["Harbour", null] }],
};

/** A one-colour PNG of the given size. */
function png(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length);
    head.write(type, 4, "ascii");
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const row = Buffer.alloc(1 + width * 3, 0);
  for (let x = 0; x < width; x++) row.set([40, 120, 200], 1 + x * 3);
  const raw = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header), chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}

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
