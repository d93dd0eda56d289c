// Scene cards in Chromium: a fixture page mounts cards with the page's kind
// of state, and the tests edit them and measure where their popups open.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/cards.vite.config.mjs", import.meta.url).pathname;

let pages;
let browser;
let origin;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "CARD_FIXTURE_OUT" } });
  ({ browser, origin } = pages);
});

after(() => pages?.close());

async function openFixture() {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(origin);
  await page.locator("#scene [data-scene-card]").waitFor();
  return page;
}

const logged = (page, name) => page.evaluate((n) => window.cardLog.filter(([key]) => key === n).map(([, value]) => value), name);
const box = (locator) => locator.boundingBox();
const near = (actual, expected, label) => assert.ok(Math.abs(actual - expected) <= 1.5, `${label}: ${actual} is not ${expected}`);

test("a typed title reaches the page once after the pause, and leaving the field delivers at once", async () => {
  const page = await openFixture();
  const title = page.locator("#scene").getByLabel("Title");
  await title.fill("");
  // One input of the whole title: key by key, a busy machine could let the pause pass between two keys.
  await title.focus();
  // What emptying the field sent is not what this test counts.
  await page.evaluate(() => window.cardLog.splice(0));
  await page.keyboard.insertText("The Duel");
  await page.waitForFunction(() => window.cardLog.some(([key, value]) => key === "title" && value === "The Duel"));
  assert.deepEqual(await logged(page, "title"), ["The Duel"]);

  await title.pressSequentially(" at Dawn");
  await page.locator("#scene").getByLabel("Synopsis").click();
  assert.equal((await logged(page, "title")).at(-1), "The Duel at Dawn");
  await page.close();
});

test("characters are added on a comma and from the offered names", async () => {
  const page = await openFixture();
  const input = page.locator("#scene").getByLabel("Add character");
  await input.pressSequentially("Cleo,");
  await input.pressSequentially("b");
  await page.locator("#scene").getByRole("button", { name: "Bo", exact: true }).click();
  assert.deepEqual((await logged(page, "chars")).at(-1), ["Ann", "Cleo", "Bo"]);
  await input.pressSequentially("Ann\n");
  assert.equal((await logged(page, "chars")).length, 2);
  await page.close();
});

test("the stage menu opens 6 px under its pill, right-aligned, and research clears the stage", async () => {
  const page = await openFixture();
  const card = page.locator("#scene [data-scene-card]");
  await card.hover();
  const pill = card.locator("[data-stage-pill]");
  await pill.click();
  const pillBox = await box(pill);
  const menuBox = await box(page.getByRole("menu"));
  near(menuBox.y, pillBox.y + pillBox.height + 6, "menu top");
  near(menuBox.x, pillBox.x + pillBox.width - 126, "menu left");
  await page.getByRole("menuitem", { name: /^Draft 1/ }).click();
  assert.deepEqual(await logged(page, "status"), ["draft1"]);

  await pill.click();
  await page.getByRole("menuitem", { name: /^Research/ }).click();
  assert.deepEqual(await logged(page, "mode"), ["research"]);
  assert.deepEqual(await logged(page, "status"), ["draft1", null]);
  assert.equal(await pill.textContent(), "Research");
  await card.getByText("+ Add back").click();
  assert.deepEqual(await logged(page, "mode"), ["research", "writing"]);
  await page.close();
});

test("the colour popup stays 8 px inside the window beside a card at the right edge", async () => {
  const page = await openFixture();
  const card = page.locator("#edge [data-scene-card]");
  const dot = card.getByLabel("Set colour label");
  await dot.click();
  const popup = page.locator("[data-color-popup]");
  const popupBox = await box(popup);
  const dotBox = await box(dot);
  near(popupBox.x + popupBox.width, 1280 - 8, "popup right edge");
  near(popupBox.y, dotBox.y + dotBox.height + 6, "popup top");
  await popup.getByLabel("fill #0f172a").click();
  assert.deepEqual(await logged(page, "edge-color"), ["fill:#0f172a"]);
  assert.equal(await popup.count(), 0);
  const face = await card.evaluate((element) => getComputedStyle(element).backgroundColor);
  assert.equal(face, "rgb(15, 23, 42)");
  await page.close();
});

test("a card's question popup stays 8 px inside the window beside a card at the right edge, and a press outside closes it", async () => {
  const page = await openFixture();
  const card = page.locator("#edge [data-scene-card]");
  await card.getByTitle("Story questions").click();
  const popup = page.locator('[role="dialog"][data-sq-popup]');
  await popup.waitFor();
  const popupBox = await box(popup);
  assert.ok(popupBox.x + popupBox.width <= 1280 - 8 + 1.5, `popup right edge ${popupBox.x + popupBox.width}`);
  assert.ok(popupBox.y >= 8 && popupBox.y + popupBox.height <= 800 - 8 + 1.5, `popup ${popupBox.y}–${popupBox.y + popupBox.height}`);

  // A press inside keeps it; one on the page beside it closes it.
  await popup.locator("input").first().click();
  assert.equal(await popup.count(), 1);
  await page.mouse.click(10, 790);
  await popup.waitFor({ state: "detached" });
  await page.close();
});

test("chapter popups: the card's opens under its row and joins a used name typed and entered; the picker opens upwards", async () => {
  const page = await openFixture();
  const row = page.locator("#scene [data-chapter-row]");
  await row.getByText("+ chapter").click();
  const popup = page.locator("[data-chapter-popup]");
  near((await box(popup)).y, (await box(row)).y + (await box(row)).height + 4, "card popup top");
  await popup.getByPlaceholder("Chapter name…").fill("Dusk");
  await popup.getByPlaceholder("Chapter name…").press("Enter");
  assert.deepEqual(await logged(page, "conflict"), []);
  assert.deepEqual(await logged(page, "chapter"), ["Dusk"]);

  const chip = page.locator("#picker button");
  await chip.click();
  const chipBox = await box(chip);
  const pickerBox = await box(popup);
  near(pickerBox.y + pickerBox.height, chipBox.y - 4, "picker bottom");
  assert.ok(pickerBox.width >= 180 && pickerBox.width <= 320, `picker width ${pickerBox.width}`);
  await popup.getByText("Dawn").click();
  assert.deepEqual(await logged(page, "picker"), ["Dawn"]);
  assert.equal(await chip.textContent(), "Dawn");
  await page.close();
});

test("a photo is scaled to 700 px, framed and stored as JPEG; an unreadable picture is refused", async () => {
  const page = await openFixture();
  const png = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 1400;
    canvas.height = 700;
    const context = canvas.getContext("2d");
    context.fillStyle = "#3b82f6";
    context.fillRect(0, 0, 1400, 700);
    return canvas.toDataURL("image/png").split(",")[1];
  });
  const input = page.locator("#photo [data-photo-input]");
  await input.setInputFiles({ name: "wide.png", mimeType: "image/png", buffer: Buffer.from(png, "base64") });
  const dialog = page.getByRole("dialog", { name: "Frame photo" });
  await dialog.waitFor();

  const frame = dialog.locator("[data-frame]");
  const frameBox = await box(frame);
  await page.mouse.move(frameBox.x + 20, frameBox.y + 20);
  await page.mouse.down();
  await page.mouse.move(frameBox.x + frameBox.width + 400, frameBox.y + 20, { steps: 4 });
  await page.mouse.up();
  await frame.hover();
  await page.mouse.wheel(0, -100);
  await dialog.getByText("130% zoom").waitFor();
  await dialog.getByText("Set", { exact: true }).click();

  const stored = await page.evaluate(async () => {
    const photo = window.storedPhoto;
    const image = new Image();
    image.src = photo.dataUrl;
    await image.decode();
    return { cropX: photo.cropX, cropY: photo.cropY, scale: photo.scale, width: image.naturalWidth, height: image.naturalHeight, jpeg: photo.dataUrl.startsWith("data:image/jpeg") };
  });
  assert.deepEqual(stored, { cropX: 50, cropY: 0, scale: 1.3, width: 700, height: 350, jpeg: true });

  await input.setInputFiles({ name: "broken.png", mimeType: "image/png", buffer: Buffer.from("not a picture") });
  await page.locator("#photo [role=alert]").waitFor();
  assert.match(await page.locator("#photo [role=alert]").textContent(), /could not be read/);
  assert.equal((await logged(page, "photo")).length, 1);
  await page.close();
});
