// The guided tour in Chromium over the planner page: Take a Tour loads the
// tour example, the spotlight follows its element when the window is
// resized, the palette below the board is found for its step, and the
// arrows reach step 34; in the default window with the template library
// open, the tour closes it and finds its targets.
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

test("the tour runs over The Glass Key and its spotlight follows the element as the window changes", async () => {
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

/** Every step's id, and whether a spotlight is drawn once the step has been measured on the next frames. */
async function walkTour(page) {
  const seen = [];
  for (let i = 0; i < 34; i++) {
    const id = await page.locator("[data-guided-tour]").getAttribute("data-step");
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    seen.push({ id, lit: (await page.locator("[data-tour-spotlight]").count()) === 1 });
    if (i < 33) {
      await page.keyboard.press("ArrowRight");
      await page.waitForFunction((was) => document.querySelector("[data-guided-tour]")?.getAttribute("data-step") !== was, id);
    }
  }
  return seen;
}

test("in a 1280-pixel window with the template library open, the tour closes it and spotlights its targets, a folded icon's through More panels", async () => {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  await page.getByText("+ New Project").click();
  await page.getByRole("button", { name: "Create Project" }).click();
  await page.locator("[data-slot]").first().waitFor();
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-tmpl-structures")));
  await page.locator("[data-template-library]").waitFor();
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-view-notes")));
  await page.locator("[data-notes-overlay]").waitFor();

  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-tour")));
  await page.locator('[data-guided-tour][data-step="welcome"]').waitFor();
  await page.locator("[data-starter-beats]").waitFor();
  assert.equal(await page.locator("[data-template-library]").count(), 0);
  assert.equal(await page.locator("[data-notes-overlay]").count(), 0);
  await page.screenshot({ path: "/tmp/shot-tour-centred.png" });

  const steps = await walkTour(page);
  const dark = steps.filter((s) => !s.lit).map((s) => s.id);
  // The starter bar shows four tool cards; the steps that name a card it does not show have no target.
  assert.deepEqual(dark, ["welcome", "starter-pov", "starter-monologue", "starter-dialogue", "done"]);

  // The templates icon is folded into More panels at this width; its step lights that button.
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  await page.locator('[data-guided-tour][data-step="templates"]').waitFor();
  const more = await page.locator("[data-more-panels]").boundingBox();
  await page.waitForFunction(([x, w]) => {
    const r = document.querySelector("[data-tour-spotlight]");
    return r && Math.abs(Number(r.getAttribute("x")) - (x - 10)) < 1 && Math.abs(Number(r.getAttribute("width")) - (w + 20)) < 1;
  }, [more.x, more.width]);
  await page.screenshot({ path: "/tmp/shot-tour-more.png" });
  await page.close();
});
