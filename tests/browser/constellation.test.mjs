// The technique constellation in Chromium against the stand-in service:
// the star map loads, a click on a star opens the detail panel, and
// "Open full card →" opens the full card.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, webDir } from "./pages.mjs";
import { skipReason } from "../e2e/harness.mjs";
import { servicePath, servicePort, serviceSkipReason, signIn, startService, stopService } from "../e2e/service.mjs";

const skip = existsSync(servicePath) ? await serviceSkipReason() : skipReason(`the stand-in service is not built (${servicePath})`);

/** Where on the graph's canvas a star of one of the colours is drawn, in page pixels; null when none is. */
const findStar = (page, colours) =>
  page.evaluate((hex) => {
    const canvas = [...document.querySelectorAll("[data-graph-area] canvas")].find((c) => !c.hasAttribute("data-starfield") && c.width > 0);
    if (!canvas) return null;
    const wanted = new Set(hex.map((h) => h.toLowerCase()));
    const { data, width, height } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const box = canvas.getBoundingClientRect();
    const toHex = (i) => "#" + [data[i], data[i + 1], data[i + 2]].map((v) => v.toString(16).padStart(2, "0")).join("");
    // A star's centre: the pixel and its four neighbours three pixels away all in the star's colour.
    for (let y = 4; y < height - 4; y += 2) {
      for (let x = 4; x < width - 4; x += 2) {
        const at = (dx, dy) => ((y + dy) * width + (x + dx)) * 4;
        const colour = toHex(at(0, 0));
        if (data[at(0, 0) + 3] !== 255 || !wanted.has(colour)) continue;
        if ([at(3, 0), at(-3, 0), at(0, 3), at(0, -3)].every((i) => data[i + 3] === 255 && toHex(i) === colour)) {
          return { x: box.left + (x * box.width) / width, y: box.top + (y * box.height) / height };
        }
      }
    }
    return null;
  }, colours);

describe("the technique constellation", { skip }, () => {
  let distDir;
  let dataDir;
  let service;
  let pages;

  before(async () => {
    // The service takes its port first, before the long build; pages are read from the folder as they are asked for.
    distDir = mkdtempSync(join(tmpdir(), "constellation-dist-"));
    pages = await openPages({ dir: distDir });
    dataDir = mkdtempSync(join(tmpdir(), "constellation-service-"));
    service = await startService(dataDir, ["--allow-origin", pages.origin]);
    const built = spawnSync("npx", ["--no-install", "vite", "build", "--bypass-lock", "--outDir", distDir, "--emptyOutDir", "--logLevel", "warn"], {
      cwd: webDir,
      env: { ...process.env, VITE_SERVICE_URL: `http://127.0.0.1:${servicePort}` },
      stdio: "inherit",
    });
    assert.equal(built.status, 0, "building the interface failed");
  });

  // The pages close last: closing fails with their faults, after everything else is cleaned up.
  after(async () => {
    await stopService(service);
    for (const dir of [distDir, dataDir]) if (dir) rmSync(dir, { recursive: true, force: true });
    await pages?.close();
  });

  test("loads the star map; a click on a star opens the detail panel and Open full card the full card", { timeout: 240_000 }, async () => {
    const token = await signIn(dataDir);
    const page = await pages.browser.newPage({ viewport: { width: 1400, height: 900 } });
    page.setDefaultTimeout(60_000);
    await page.addInitScript((t) => localStorage.setItem("auth-token", t), token);
    const graph = page.waitForResponse((r) => r.url().endsWith("/api/techniques/graph"));
    await page.goto(`${pages.origin}/constellation`);
    // A first visit opens with the notes on what is new.
    await page.getByRole("button", { name: "Got it" }).click();
    const { nodes, links } = await (await graph).json();
    await page.getByText(`${nodes.length} techniques · ${links.length} connections`).waitFor();
    await page.getByText("Click any node to explore · Scroll to zoom · Drag to pan").waitFor();

    // The layout moves the stars until it comes to rest; a star found twice at the same place is clicked.
    const colours = [...new Set(nodes.map((n) => n.lensColor).filter((c) => /^#[0-9a-f]{6}$/i.test(c)))];
    let star = null;
    for (let tries = 0; tries < 120; tries++) {
      const first = await findStar(page, colours);
      await page.waitForTimeout(500);
      const again = await findStar(page, colours);
      if (first && again && Math.hypot(first.x - again.x, first.y - again.y) < 1) {
        star = again;
        break;
      }
    }
    assert.ok(star, "no star came to rest on the canvas");
    await page.mouse.move(star.x, star.y);
    await page.mouse.click(star.x, star.y);
    const panel = page.locator("[data-detail-panel]");
    await panel.getByRole("button", { name: "Open full card →" }).waitFor();
    const name = await panel.locator("h2").textContent();
    assert.ok(nodes.some((n) => n.name === name), `the panel shows a technique of the graph: ${name}`);
    await panel.getByRole("button", { name: "Open full card →" }).click();
    const card = page.locator("[data-technique-modal] [data-technique-card]");
    await card.waitFor();
    assert.equal(await card.locator("h2").textContent(), name);
    await page.close();
  });
});
