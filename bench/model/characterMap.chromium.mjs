// The Character Map with 150 characters, 400 relationships and 20 groups on
// a board of 2,000 slots, in Debian's Chromium: the frame intervals while a
// node is dragged and while the wheel zooms, and the time from the press on
// "Auto-arrange" to the next painted frame. The page is the board fixture of
// the browser tests (the real planner page on a stand-in shell). The frame
// interval at rest, with only the arrowheads moving, is the baseline.
//   node bench/model/characterMap.chromium.mjs [--runs 5] [--steps 60]
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "5" }, steps: { type: "string", default: "60" } } });
const runs = Number(values.runs);
const steps = Number(values.steps);
const slots = 2000;
const cast = Array.from({ length: 150 }, (_, i) => `Character ${i + 1}`);

function castSeed() {
  const seed = longBoardSeed({ slots, tracks: 20 });
  const stored = JSON.parse(seed.local["pv-planners-v1"]);
  // Each slot holds three characters, so pairs share scenes and weigh in "Auto-arrange".
  stored.planners[0].sceneChars = Array.from({ length: slots }, (_, s) => [0, 7, 31].map((k) => cast[(s + k * (s % 5)) % cast.length]));
  seed.local["pv-planners-v1"] = JSON.stringify(stored);
  return JSON.stringify(seed);
}

const types = ["familial", "romantic", "professional", "antagonistic", "mentor", "other"];
const relTree = {
  relationships: Array.from({ length: 400 }, (_, i) => ({
    id: `r${i}`,
    chars: i % 10 === 9 ? [cast[i % 150], cast[(i * 7 + 1) % 150], cast[(i * 13 + 2) % 150]] : [cast[i % 150], cast[(i * 7 + 1) % 150]],
    label: `Relationship number ${i} between them`,
    type: types[i % types.length],
    ...(i % 4 === 0 ? { directed: true } : {}),
  })),
  charTitles: Object.fromEntries(cast.slice(0, 50).map((n) => [n, "The Title"])),
  nodePositions: {},
  clusters: Array.from({ length: 20 }, (_, g) => ({ id: `cl-${g}`, name: `Group ${g + 1}`, color: "#6366f1", chars: cast.slice(g * 7, g * 7 + 5) })),
};

const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const page = await pages.browser.newPage({ viewport: { width: 1600, height: 1000 } });
const seed = castSeed();
await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
await page.goto(pages.origin);
await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
await page.evaluate((tree) => {
  const { store } = window.boardFixture;
  store.set((s) => ({ records: { ...s.records, relTree: tree } }));
  window.dispatchEvent(new CustomEvent("vantry-cmm-tree"));
}, relTree);
await page.locator(`[data-node="${cast[149]}"]`).waitFor({ timeout: 120_000 });
await page.waitForTimeout(1000);

const startFrames = () =>
  page.evaluate(() => {
    window.frameTimes = [];
    const tick = (t) => {
      window.frameTimes.push(t);
      if (window.frameTimes !== null) window.frameLoop = requestAnimationFrame(tick);
    };
    window.frameLoop = requestAnimationFrame(tick);
  });
const stopFrames = () =>
  page.evaluate(() => {
    cancelAnimationFrame(window.frameLoop);
    const t = window.frameTimes;
    return t.slice(1).map((v, i) => v - t[i]);
  });

const canvas = await page.locator("[data-map-canvas]").boundingBox();
const rest = [];
const drag = [];
const zoom = [];
const arrange = [];
for (let r = 0; r < runs; r++) {
  // The moving arrowheads of the directed relationships repaint the map even while nothing else moves.
  await startFrames();
  await page.waitForTimeout(1000);
  rest.push(...(await stopFrames()));

  const node = await page.locator(`[data-node="${cast[r]}"] rect`).first().boundingBox();
  const from = { x: node.x + node.width / 2, y: node.y + node.height / 2 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await startFrames();
  for (let i = 1; i <= steps; i++) await page.mouse.move(from.x + i * 3, from.y + i * 2);
  drag.push(...(await stopFrames()));
  await page.mouse.up();

  await page.mouse.move(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  await startFrames();
  for (let i = 0; i < steps; i++) await page.mouse.wheel(0, i < steps / 2 ? -100 : 100);
  zoom.push(...(await stopFrames()));

  arrange.push(
    await page.evaluate(
      () =>
        new Promise((ok) => {
          const button = [...document.querySelectorAll("button")].find((b) => b.textContent === "Auto-arrange");
          const t0 = performance.now();
          button.click();
          requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0)));
        }),
    ),
  );
  await page.waitForTimeout(500);
}

const row = (list) => ({ median: Math.round(median(list) * 10) / 10, max: Math.round(Math.max(...list)) });
console.log(`${slots} slots, ${cast.length} characters, ${relTree.relationships.length} relationships, ${relTree.clusters.length} groups (ms)`);
console.table({
  "frame interval at rest": row(rest),
  "frame interval while dragging a node": row(drag),
  "frame interval while zooming with the wheel": row(zoom),
  "Auto-arrange to the next painted frame": row(arrange),
});
await pages.close();
