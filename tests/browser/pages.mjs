// What the browser tests share: Debian's Chromium, started the way this
// machine allows, and a static server for a built folder that answers a path
// with no file with index.html, as the desktop program does, under the
// program's own content policy. Every page reports what that policy refused
// and every uncaught error from its start, and closing the pages fails with
// them, so any test that meets one fails.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import tailwindcss from "@tailwindcss/vite";
import { build } from "vite";
import { patienceMs } from "../e2e/harness.mjs";

export const webDir = new URL("../../web/", import.meta.url).pathname;
const policyTool = process.env.QUILLARC_CONTENT_POLICY_BIN ?? join(webDir, "../build/content-policy");

/**
 * The content policy the program serves its pages under, as the program's
 * build prints it; with `serviceUrl`, for pages built to call that service.
 */
function contentPolicy(serviceUrl) {
  if (!existsSync(policyTool)) throw new Error(`${policyTool} is missing: build the program first (scripts/build)`);
  const printed = spawnSync(policyTool, serviceUrl ? [serviceUrl] : [], { encoding: "utf8" });
  if (printed.status !== 0 || !printed.stdout.trim()) throw new Error(`${policyTool} failed: ${printed.stderr}`);
  return printed.stdout.trim();
}

/**
 * One module of the interface built into a script that sets `window[name]` to
 * its exports, with the styles it imports; `addSample` puts it into a page.
 */
export async function sampleScript(entry, name) {
  const result = await build({
    configFile: false,
    logLevel: "silent",
    root: webDir,
    plugins: [tailwindcss()],
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: { write: false, minify: false, lib: { entry, formats: ["iife"], name, fileName: "samples" } },
  });
  const output = (Array.isArray(result) ? result[0] : result).output;
  const code = output.find((file) => file.type === "chunk").code;
  const css = output.filter((file) => file.type === "asset" && file.fileName.endsWith(".css")).map((file) => String(file.source)).join("\n");
  return { name, code, css };
}

/** Puts a sample of `sampleScript` into the page: its styles, then its script, as files of the page's own origin. */
export async function addSample(page, { name, code, css }) {
  const base = new URL(`/samples/${name}`, page.url()).href;
  await page.route(`${base}.*`, (route) =>
    route.request().url().endsWith(".css")
      ? route.fulfill({ contentType: "text/css", body: css })
      : route.fulfill({ contentType: "text/javascript", body: code }),
  );
  if (css) await page.addStyleTag({ url: `${base}.css` });
  await page.addScriptTag({ url: `${base}.js` });
}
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

function serve(dir, policy) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = normalize(join(dir, path));
    const target = file.startsWith(dir + sep) && existsSync(file) && extname(file) ? file : join(dir, "index.html");
    let body;
    try {
      body = readFileSync(target);
    } catch {
      // A page still closing may ask for a file after its test has removed the folder.
      return res.writeHead(404).end();
    }
    res.writeHead(200, { "Content-Type": TYPES[extname(target)] ?? "application/octet-stream", ...(policy && { "Content-Security-Policy": policy }) });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

/**
 * Waits until the page has drawn `count` frames more: whatever a change
 * asked of the page's next frames (its effects, its observers' callbacks)
 * has been done, so a test may then check that something did not happen.
 */
export async function framesDrawn(page, count = 2) {
  await page.evaluate((n) => {
    window.__framesLeft = n;
    const tick = () => --window.__framesLeft > 0 && requestAnimationFrame(tick);
    requestAnimationFrame(tick);
  }, count);
  await page.waitForFunction(() => window.__framesLeft <= 0);
}

/** Debian's Chromium, headless, started the way this machine allows. */
export function launchBrowser() {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync"],
  });
}

/** Makes every page of the browser's contexts report its refusals and uncaught errors into `faults`. */
function watchFaults(browser, faults) {
  const newContext = browser.newContext.bind(browser);
  // Pages of `browser.newPage` come from here as well.
  browser.newContext = async (options) => {
    const context = await newContext(options);
    // The tests' one deadline for every wait and action of the page.
    context.setDefaultTimeout(patienceMs);
    await context.exposeBinding("__reportPageFault", ({ page }, text) => faults.push(`${page.url()}: ${text}`));
    await context.addInitScript(() =>
      document.addEventListener(
        "securitypolicyviolation",
        (e) => {
          // Chromium also reports the handler attributes of markup parsed
          // outside the page (the sanitisers' inert documents), where no
          // handler can run; the program's web view reports none of them.
          if (e.effectiveDirective === "script-src-attr" && e.target === document) return;
          window.__reportPageFault(`refused by ${e.effectiveDirective}: ${e.blockedURI || "inline"} at ${e.sourceFile}:${e.lineNumber} ${e.sample}`);
        },
        true,
      ),
    );
    context.on("page", (page) => page.on("pageerror", (error) => faults.push(`${page.url()}: uncaught ${error.stack || error.message}`)));
    return context;
  };
}

/**
 * Serves `dir` (or, with `fixture`, a folder built first with
 * `vite build --config fixture.config`, its output folder named by the
 * environment variable `fixture.outVar`) and starts Chromium. The pages are
 * served under the program's content policy (for pages built to call the
 * service at `serviceUrl`, when given); `policy: false` serves them without
 * one, for documents the program hands to other applications.
 * Returns { browser, origin, close() }; `close()` fails with the pages' faults.
 */
export async function openPages({ dir, fixture, policy = true, serviceUrl }) {
  let outDir = dir;
  if (fixture) {
    outDir = mkdtempSync(join(tmpdir(), "page-fixture-"));
    // Test files run side by side, each building its own fixture into its own
    // folder; Vite's lock would otherwise refuse every build but the first.
    const built = spawnSync("npx", ["--no-install", "vite", "build", "--bypass-lock", "--config", fixture.config], {
      cwd: webDir,
      env: { ...process.env, [fixture.outVar]: outDir },
      stdio: "inherit",
    });
    if (built.status !== 0) throw new Error(`building ${fixture.config} failed`);
  }
  const server = await serve(outDir, policy && contentPolicy(serviceUrl));
  const browser = await launchBrowser();
  const faults = [];
  watchFaults(browser, faults);
  return {
    browser,
    origin: `http://127.0.0.1:${server.address().port}`,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      if (fixture) rmSync(outDir, { recursive: true, force: true });
      if (faults.length) throw new Error(`the pages met refused content or uncaught errors:\n${faults.join("\n")}`);
    },
  };
}

/** The build configuration of the board fixture: the real planner page over the stand-in shell. */
export const boardFixture = { config: new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname, outVar: "BOARD_FIXTURE_OUT" };

/** What the board fixture starts from: these boards (the first one open), more local keys, no files. */
export function boardSeed(planners, local = {}) {
  return {
    local: { "pv-planners-v1": JSON.stringify({ planners, activeId: planners[0].id }), "pv-project-key-v1": planners[0].id, ...local },
    session: { "pv-planner-mounted": "1" },
    files: {},
  };
}

/** Waits until the board fixture has painted its first board frame. */
export const boardShown = (page) => page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null);

/** A new page of the board fixture loaded from `seed`, once its first board frame is painted. */
export async function openBoardPage(pages, seed, { viewport = { width: 1600, height: 1000 }, query = "" } = {}) {
  const page = await pages.browser.newPage({ viewport });
  const body = JSON.stringify(seed);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(`${pages.origin}/${query}`);
  await boardShown(page);
  return page;
}
