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
import { freePort, servicePath, signIn, startService, stopService } from "../e2e/service.mjs";

const skip = existsSync(servicePath) ? false : skipReason(`the stand-in service is not built (${servicePath})`);

/**
 * Where on the graph's canvas a star of one of the colours is drawn, in page
 * pixels; null when none is. Runs in the page.
 */
function starOnCanvas(hex) {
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
}

/** The technique the graph names beside the pointer (its hover label), when it is one of `names`. Runs in the page. */
function namedUnderPointer(names) {
  const label = document.querySelector("[data-graph-area] .float-tooltip-kap")?.textContent?.trim();
  return label && names.includes(label) ? label : null;
}

describe("the technique constellation", { skip }, () => {
  let distDir;
  let dataDir;
  let service;
  let pages;
  let serviceUrl;

  before(async () => {
    // The interface is built to call this test's own service, on a port of its own; pages are read from the folder as they are asked for.
    const port = await freePort();
    serviceUrl = `http://127.0.0.1:${port}`;
    distDir = mkdtempSync(join(tmpdir(), "constellation-dist-"));
    pages = await openPages({ dir: distDir, serviceUrl });
    dataDir = mkdtempSync(join(tmpdir(), "constellation-service-"));
    service = await startService(dataDir, ["--allow-origin", pages.origin], { port });
    const built = spawnSync("npx", ["--no-install", "vite", "build", "--bypass-lock", "--outDir", distDir, "--emptyOutDir", "--logLevel", "warn"], {
      cwd: webDir,
      env: { ...process.env, VITE_SERVICE_URL: serviceUrl },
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

  test("loads the star map; a click on a star opens the detail panel and Open full card the full card", async () => {
    const token = await signIn(dataDir, serviceUrl);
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

    // The stars move until the layout comes to rest, and the graph finds what is under the pointer from
    // a picture of the stars it draws now and then. A star is clicked once the graph names it under
    // the pointer; a click that came too soon is a click on the background, and another star is tried.
    const colours = [...new Set(nodes.map((n) => n.lensColor).filter((c) => /^#[0-9a-f]{6}$/i.test(c)))];
    const names = nodes.map((n) => n.name);
    const panel = page.locator("[data-detail-panel]");
    for (let tries = 1; (await panel.count()) === 0; tries++) {
      assert.ok(tries <= 60, "no click on a star opened the detail panel");
      const star = await (await page.waitForFunction(starOnCanvas, colours, { polling: 250 })).jsonValue();
      await page.mouse.move(star.x, star.y);
      const named = await page.waitForFunction(namedUnderPointer, names, { polling: "raf", timeout: 5_000 }).catch(() => null);
      if (!named) continue;
      await page.mouse.click(star.x, star.y);
      await panel.waitFor({ timeout: 5_000 }).catch(() => {});
    }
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
