// Compile Manuscript over a generated 120,000-word manuscript in Debian's
// Chromium: the time of the beat collection, the Word, EPUB and plain-text
// writers, each file's size and the heap growth while writing (median of
// the runs); then, on the real planner page with the same manuscript, the
// time from the press on "Compile Manuscript" to the dialog's painted frame
// and the recount after one tick.
//   node bench/compile/compile.chromium.mjs [--runs 3]
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { openPages, sampleScript } from "../../tests/browser/pages.mjs";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "3" } } });
const runs = Number(values.runs);

const blank = mkdtempSync(join(tmpdir(), "compile-bench-"));
writeFileSync(join(blank, "index.html"), "<!doctype html><title>compile</title>");
const work = await openPages({ dir: blank });
const results = [];
try {
  const page = await work.browser.newPage();
  await page.goto(`${work.origin}/`);
  await page.addScriptTag({ content: await sampleScript(new URL("./compileWork.ts", import.meta.url).pathname, "compileWork") });
  for (let r = 0; r < runs; r++) results.push(await page.evaluate(() => window.compileWork.run()));
} finally {
  await work.close();
  rmSync(blank, { recursive: true, force: true });
}
const mid = (key) => median(results.map((r) => r[key]));
console.log(`manuscript: ${results[0].words.toLocaleString("en-US")} words`);
for (const key of ["collectMs", "docxMs", "epubMs", "textMs"]) console.log(`${key}: ${mid(key).toFixed(1)}`);
for (const key of ["docxBytes", "epubBytes", "textBytes", "heapGrowthBytes"]) console.log(`${key}: ${Math.round(mid(key)).toLocaleString("en-US")}`);

// The dialog on the planner page.
const beats = 240;
const seed = longBoardSeed({ slots: beats, tracks: 1 });
const stored = JSON.parse(seed.local["pv-planners-v1"]);
stored.planners[0].slotChapterTags = Array.from({ length: beats }, (_, b) => `Chapter ${Math.floor((b * 40) / beats) + 1}`);
seed.local["pv-planners-v1"] = JSON.stringify(stored);
const paragraph = (b, p) => `<p>${Array.from({ length: 50 }, (_, w) => `word${(b * 13 + p * 31 + w * 7) % 997}`).join(" ")}</p>`;
seed.files[Object.keys(seed.files)[0]] = JSON.stringify(Array.from({ length: beats }, (_, b) => Array.from({ length: 10 }, (_, p) => paragraph(b, p)).join("")));
const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
try {
  const opens = [];
  const recounts = [];
  for (let r = 0; r < runs; r++) {
    const page = await pages.browser.newPage({ viewport: { width: 1800, height: 1000 } });
    await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(seed) }));
    await page.goto(pages.origin);
    await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000 });
    await page.getByRole("button", { name: "File ▾" }).click();
    await page.getByRole("menuitem", { name: /^Export…/ }).click();
    const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));
    opens.push(
      await page.evaluate(async (frame) => {
        const next = new Function(`return ${frame}`)();
        const entry = [...document.querySelectorAll("button")].find((b) => b.textContent.startsWith("Compile Manuscript"));
        const t0 = performance.now();
        entry.click();
        await new Promise((ok) => {
          const check = () => (document.querySelectorAll("[data-compile-chapter]").length === 40 ? ok() : requestAnimationFrame(check));
          check();
        });
        return next(t0);
      }, nextFrame.toString()),
    );
    recounts.push(
      await page.evaluate(async (frame) => {
        const next = new Function(`return ${frame}`)();
        const box = document.querySelector('[data-compile-beat="0:-1"] input');
        const t0 = performance.now();
        box.click();
        return next(t0);
      }, nextFrame.toString()),
    );
    await page.close();
  }
  console.log(`dialog open to painted frame (ms): ${median(opens).toFixed(1)}`);
  console.log(`recount after one tick (ms): ${median(recounts).toFixed(1)}`);
} finally {
  await pages.close();
}
