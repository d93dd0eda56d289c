// The technique constellation in Debian's Chromium with a generated graph of
// 720 techniques in the shape of "/api/techniques/graph": the time from the
// graph's answer until the layout comes to rest (the graph's canvas stops
// changing), and the mean frame time in space mode once it rests (and, for
// comparison, in light mode, without the moving sky). The real
// interface is built and served; the service's answers are given by the page's
// request routing.
//   node bench/library/constellation.chromium.mjs [--nodes 720] [--runs 3]
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { openPages, webDir } from "../../tests/browser/pages.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { nodes: { type: "string", default: "720" }, runs: { type: "string", default: "3" } } });
const count = Number(values.nodes);
const runs = Number(values.runs);
const colours = ["#92400e", "#ca8a04", "#65a30d", "#166534", "#0ea5e9", "#7c3aed", "#db2777", "#0d9488"];
const stages = ["Development", "Structure", "Refining", "Polishing"];

/** Clusters of 6 to 30 techniques, each linked within its cluster about twice per node; a fixed seed. */
function generatedGraph() {
  let seed = 7;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  const nodes = [];
  const links = [];
  let start = 0;
  while (start < count) {
    const size = Math.min(count - start, 6 + Math.floor(random() * 25));
    for (let i = 0; i < size; i++) {
      const id = start + i + 1;
      nodes.push({
        id,
        name: `Technique ${id}`,
        techniqueNumber: `T-${String(id).padStart(3, "0")}`,
        categoryName: `Category ${Math.floor(start / 60)}`,
        storyStage: stages[id % 4],
        lensColor: colours[Math.floor(start / 30) % colours.length],
        val: 1 + Math.floor(random() * 8),
      });
      if (i > 0) links.push({ source: id, target: start + 1 + Math.floor(random() * i) });
      if (i > 1 && random() < 0.8) links.push({ source: id, target: start + 1 + Math.floor(random() * i) });
    }
    start += size;
  }
  return { nodes, links };
}

const distDir = mkdtempSync(join(tmpdir(), "constellation-bench-"));
const built = spawnSync("npx", ["--no-install", "vite", "build", "--bypass-lock", "--outDir", distDir, "--emptyOutDir", "--logLevel", "warn"], {
  cwd: webDir,
  env: { ...process.env, VITE_SERVICE_URL: "http://service.invalid" },
  stdio: "inherit",
});
if (built.status !== 0) throw new Error("building the interface failed");
const pages = await openPages({ dir: distDir });
const graph = generatedGraph();
const user = { user: { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" } };

// Samples the graph's canvas each frame; resolves with the time since `t0` of the last change, once nothing has changed for two seconds.
const restScript = `
  const t0 = window.__graphAnswered;
  const small = document.createElement("canvas");
  small.width = 96; small.height = 64;
  const ctx = small.getContext("2d", { willReadFrequently: true });
  let last = "", lastChange = performance.now();
  return new Promise((ok) => {
    const sample = () => {
      const canvas = [...document.querySelectorAll("[data-graph-area] canvas")].find((c) => !c.hasAttribute("data-starfield"));
      if (canvas) {
        ctx.clearRect(0, 0, 96, 64);
        ctx.drawImage(canvas, 0, 0, 96, 64);
        const data = ctx.getImageData(0, 0, 96, 64).data;
        let hash = 0;
        for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) | 0;
        const key = String(hash);
        if (key !== last) { last = key; lastChange = performance.now(); }
      }
      if (performance.now() - lastChange > 2000) ok(lastChange - t0);
      else requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });`;
const frameScript = `
  return new Promise((ok) => {
    const times = [];
    let previous = performance.now();
    const frame = (now) => {
      times.push(now - previous);
      previous = now;
      if (times.length < 300) requestAnimationFrame(frame);
      else ok(times.slice(1).reduce((a, b) => a + b, 0) / (times.length - 1));
    };
    requestAnimationFrame(frame);
  });`;
const run = (page, script) => page.evaluate((text) => new (Object.getPrototypeOf(async () => {}).constructor)(text)(), script);

const rests = [];
const frames = [];
const lightFrames = [];
for (let i = 0; i < runs; i++) {
  const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.addInitScript(() => localStorage.setItem("auth-token", "bench"));
  await page.route("http://service.invalid/**", (route) => {
    const path = new URL(route.request().url()).pathname;
    const body = path === "/api/auth/me" ? user : path === "/api/techniques/graph" ? graph : {};
    return route.fulfill({ contentType: "application/json", body: JSON.stringify(body), headers: { "Access-Control-Allow-Origin": pages.origin, "Access-Control-Allow-Credentials": "true" } });
  });
  page.on("response", (response) => {
    if (response.url().endsWith("/api/techniques/graph")) void page.evaluate(() => (window.__graphAnswered = performance.now())).catch(() => {});
  });
  await page.goto(`${pages.origin}/constellation`);
  await page.getByText(`${graph.nodes.length} techniques · ${graph.links.length} connections`).waitFor({ timeout: 120_000 });
  await page.waitForFunction(() => window.__graphAnswered !== undefined, null, { timeout: 60_000 });
  rests.push(await run(page, restScript));
  frames.push(await run(page, frameScript));
  await page.evaluate(() => document.querySelector('[title="Switch to light mode"]').click());
  lightFrames.push(await run(page, frameScript));
  await page.close();
}

console.log(`${graph.nodes.length} techniques, ${graph.links.length} links; ${runs} runs`);
console.table({
  "graph answered → layout at rest (ms)": { median: Math.round(median(rests)), max: Math.round(Math.max(...rests)) },
  "mean frame time in space mode at rest (ms)": { median: Number(median(frames).toFixed(1)), max: Number(Math.max(...frames).toFixed(1)) },
  "mean frame time in light mode at rest (ms)": { median: Number(median(lightFrames).toFixed(1)), max: Number(Math.max(...lightFrames).toFixed(1)) },
});
await pages.close();
rmSync(distDir, { recursive: true, force: true });
