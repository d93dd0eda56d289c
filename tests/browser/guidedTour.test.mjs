// The guided tour in Chromium over the planner page: Take a Tour loads the
// tour example, the spotlight follows its element when the window is
// resized, the palette below the board is found for its step, and the
// arrows reach step 34.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});
after(() => pages?.close());

const spotlightBox = (page) =>
  page.locator("[data-tour-spotlight]").evaluate((r) => ({ x: Number(r.getAttribute("x")), width: Number(r.getAttribute("width")) }));

test("the tour runs over The Glass Key and its spotlight follows the element as the window changes", { timeout: 120_000 }, async () => {
  const page = await pages.browser.newPage({ viewport: { width: 1900, height: 1000 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  await page.getByText("+ New Project").click();
  await page.getByRole("button", { name: "Create Project" }).click();
  await page.locator("[data-slot]").first().waitFor();
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Take a Tour").click();
  await page.locator('[data-guided-tour][data-step="welcome"]').waitFor();
  await page.locator('[aria-label="Title"]').first().waitFor();
  assert.ok(await page.locator('input[aria-label="Title"]').evaluateAll((inputs) => inputs.some((i) => i.value === "The Body in the Glasshouse")));

  // Step 10 points at the technique palette below the board.
  for (let i = 1; i < 10; i++) await page.keyboard.press("ArrowRight");
  await page.locator('[data-guided-tour][data-step="scene-cards"]').waitFor();
  await page.locator("[data-tour-spotlight]").waitFor();
  // Step 13 points at the story wave, which spans the window's width.
  for (let i = 10; i < 13; i++) await page.keyboard.press("ArrowRight");
  await page.locator('[data-guided-tour][data-step="waveform"]').waitFor();
  await page.locator("[data-tour-spotlight]").waitFor();
  const wide = await spotlightBox(page);
  await page.setViewportSize({ width: 1300, height: 1000 });
  await page.waitForFunction((w) => Number(document.querySelector("[data-tour-spotlight]")?.getAttribute("width")) < w, wide.width);
  const narrow = await spotlightBox(page);
  assert.ok(narrow.width < wide.width, `${narrow.width} < ${wide.width}`);

  for (let i = 13; i < 40; i++) await page.keyboard.press("ArrowRight");
  await page.getByText("34 / 34").waitFor();
  assert.equal(await page.getByRole("button", { name: "Get Started" }).count(), 1);
  await page.close();
});
