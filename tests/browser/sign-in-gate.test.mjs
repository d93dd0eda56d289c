// The built interface in Chromium: a page that needs a user sends a
// signed-out user to the sign-in page, replacing itself in the history.
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize, sep } from "node:path";
import { after, before, test } from "node:test";
import assert from "node:assert/strict";

const webDir = new URL("../../web/", import.meta.url).pathname;
const distDir = join(webDir, "dist");
const { chromium } = createRequire(join(webDir, "package.json"))("playwright-core");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".json": "application/json",
};

// Serves the built interface; a path with no file gets index.html, as the
// desktop program answers an address that matches no asset.
function serveDist() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = normalize(join(distDir, path));
    const inside = file.startsWith(distDir + sep);
    const target = inside && existsSync(file) && extname(file) ? file : join(distDir, "index.html");
    res.writeHead(200, { "Content-Type": TYPES[extname(target)] ?? "application/octet-stream" });
    res.end(readFileSync(target));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let browser;
let origin;

before(async () => {
  if (!existsSync(join(distDir, "index.html"))) {
    const built = spawnSync("npx", ["vite", "build"], { cwd: webDir, stdio: "inherit" });
    assert.equal(built.status, 0, "building the interface failed");
  }
  server = await serveDist();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--no-first-run",
      "--disable-sync",
    ],
  });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
});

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
