// The beat writer's settings and surfaces in Chromium, on the beat writer
// fixture page: the dialog's changes apply to the editor at once, are stored
// clamped and survive the writer's reopening; the surface button cycles.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/beatVersions.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BEAT_VERSIONS_FIXTURE_OUT" } });
});
after(() => pages?.close());

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("bw_writing_settings") ?? "null"));
const editorStyle = (page) =>
  page.locator("[data-beat-editor]").evaluate((el) => {
    const style = getComputedStyle(el);
    return { font: style.fontFamily, size: style.fontSize, background: style.backgroundColor, color: getComputedStyle(el.querySelector("p") ?? el).color };
  });

test("Writing Settings change the font and size at once, clamp what is typed, and are kept for the next opening", async () => {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pages.origin);
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate(() => window.bw.open(0));
  await page.getByRole("button", { name: "Writing Settings" }).click();
  const dialog = page.getByRole("dialog", { name: "Writing Settings" });
  await dialog.getByLabel("Body font").selectOption({ label: "Courier New" });
  const size = dialog.getByLabel("Size (px)").first();
  await size.fill("30");
  await dialog.getByLabel("Sensory warning threshold").fill("5");
  const settings = await stored(page);
  assert.deepEqual([settings.bodyFont, settings.bodySize, settings.sensoryThreshold], ["Courier New, Courier, monospace", 20, 50]);
  const applied = await editorStyle(page);
  assert.match(applied.font, /Courier New/);
  assert.equal(applied.size, "20px");

  // A press outside closes the dialog; the next opening reads the stored settings.
  await page.mouse.click(5, 5);
  assert.equal(await dialog.count(), 0);
  await page.getByRole("button", { name: "Close", exact: true }).click();
  await page.reload();
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate(() => window.bw.open(0));
  assert.equal((await editorStyle(page)).size, "20px");

  await page.getByRole("button", { name: "Writing Settings" }).click();
  await dialog.getByRole("button", { name: "Reset to defaults" }).click();
  assert.equal((await stored(page)).bodySize, 15);
  // Escape closes the dialog, and only the dialog.
  await page.keyboard.press("Escape");
  assert.equal(await dialog.count(), 0);
  assert.equal(await page.locator("[data-beat-editor]").count(), 1);
  await page.close();
});

test("the surface button cycles Light, Dark and Sepia with their colours forced on the prose", async () => {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pages.origin);
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate(() => {
    window.bw.setNote(1, '<p><span style="color:#000000">Inked</span></p>');
    window.bw.open(1);
  });
  const surface = page.locator("[data-tools-row] [data-surface]");
  assert.equal(await surface.getAttribute("title"), "Switch to Dark mode");
  await surface.click();
  assert.equal(await surface.getAttribute("data-surface"), "Dark");
  const dark = await page.locator("[data-beat-editor] span").evaluate((el) => getComputedStyle(el).color);
  assert.equal(dark, "rgb(200, 200, 212)");
  assert.equal((await editorStyle(page)).background, "rgb(19, 19, 26)");
  await surface.click();
  assert.equal((await editorStyle(page)).background, "rgb(245, 238, 222)");
  assert.equal(await surface.getAttribute("title"), "Switch back to Light mode");

  // The surface stays for the next opening while the page lives.
  await page.getByRole("button", { name: "Close", exact: true }).click();
  await page.evaluate(() => window.bw.open(1));
  assert.equal(await page.locator("[data-tools-row] [data-surface]").getAttribute("data-surface"), "Sepia");

  await page.getByRole("button", { name: "Focus", exact: true }).click();
  assert.equal(await page.locator("[data-tools-row]").isVisible(), false);
  await page.getByRole("button", { name: "Exit focus" }).click();
  assert.equal(await page.locator("[data-tools-row]").isVisible(), true);
  await page.close();
});
