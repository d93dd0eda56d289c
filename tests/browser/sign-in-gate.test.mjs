// The built interface in Chromium: a page that needs a user sends a
// signed-out user to the sign-in page, replacing itself in the history.
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, webDir } from "./pages.mjs";

const distDir = join(webDir, "dist");

let pages;
let browser;
let origin;

before(async () => {
  if (!existsSync(join(distDir, "index.html"))) {
    const built = spawnSync("npx", ["vite", "build"], { cwd: webDir, stdio: "inherit" });
    assert.equal(built.status, 0, "building the interface failed");
  }
  pages = await openPages({ dir: distDir });
  ({ browser, origin } = pages);
});

after(() => pages?.close());

test("a signed-out user who opens the clinic lands on the sign-in page, with no history entry for the clinic", async () => {
  const page = await browser.newPage();
  const asked = [];
  // The service refuses the session, as it does without a token.
  await page.route(
    (url) => url.pathname === "/api/auth/me",
    (route) => {
      asked.push(route.request().url());
      return route.fulfill({
        status: 401,
        contentType: "application/json",
        headers: { "Access-Control-Allow-Origin": origin, "Access-Control-Allow-Credentials": "true" },
        body: JSON.stringify({ error: "Not signed in" }),
      });
    },
  );

  await page.goto(`${origin}/clinic`);
  await page.waitForURL((url) => url.pathname === "/login");

  const url = new URL(page.url());
  assert.equal(url.pathname + url.search, "/login?from=clinic&redirect=/clinic");
  assert.equal(asked.length, 1);
  assert.notEqual(new URL(asked[0]).origin, origin, "the session question goes to the service, not the page's origin");
  assert.ok(await page.locator("#vantry-drag-region").isVisible(), "the layout's title bar is shown");

  // Replaced, not pushed: going back leaves the site instead of reaching the clinic.
  await page.goBack();
  assert.equal(page.url(), "about:blank");
  await page.close();
});
