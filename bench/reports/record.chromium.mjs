// The Writing Record report over a record of 20,000 entries (writing
// sessions and development work across two years), in Debian's Chromium:
// the time from the Reports menu's event to the painted view, and to the
// painted verdict of the chain's verification; and the page's JavaScript heap.
// The page is the board fixture of the browser tests on the small reports project.
//   node bench/reports/record.chromium.mjs [--entries 20000] [--runs 5]
import { createHash } from "node:crypto";
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { boardId, reportsSeed } from "../../tests/browser/fixtures/board/reportsSeed.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { entries: { type: "string", default: "20000" }, runs: { type: "string", default: "5" } } });
const count = Number(values.entries);
const runs = Number(values.runs);

function record() {
  const createdAt = Date.now() - 730 * 86_400_000;
  const step = (730 * 86_400_000) / count;
  let prevHash = "0".repeat(64);
  const entries = Array.from({ length: count }, (_, seq) => {
    const ts = Math.round(createdAt + seq * step);
    const payload =
      seq % 3 === 0
        ? { activeSec: 120, changes: 4, kinds: { "plant-paid": seq % 2 } }
        : { start: ts, end: ts + 900_000, activeSec: 900, keystrokes: 2400, inserts: 2200, deletes: 200, pasteCount: 0, pasteChars: 0, cadence: [3, 20, 40, 55, 30, 12, 6, 2] };
    const type = seq % 3 === 0 ? "dev" : "session";
    const hash = createHash("sha256").update(JSON.stringify({ seq, ts, type, payload, prevHash })).digest("hex");
    const entry = { seq, ts, type, payload, prevHash, hash };
    prevHash = hash;
    return entry;
  });
  return { v: 1, createdAt, entries, projectPath: null, tracking: true };
}

const seed = reportsSeed();
seed.files = { ...seed.files, [`pv-record-v1-${boardId}.json`]: JSON.stringify(record()) };
const body = JSON.stringify(seed);

const config = new URL("../../tests/browser/fixtures/board.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
const heapMb = (page) => page.evaluate(() => Math.round(performance.memory.usedJSHeapSize / 1e5) / 10);

const view = [];
const verified = [];
let heap;
for (let run = 0; run < runs; run++) {
  const page = await pages.browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await page.waitForFunction(() => window.boardFixture?.firstBoardFrame != null, null, { timeout: 300_000, polling: 100 });
  // The record comes back from the project's working copy after the board shows; opened once
  // until its sessions are listed, then closed, so the timed opening measures the view alone.
  await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "record" })));
  await page.locator(".report-overlay [data-sessions]").waitFor({ timeout: 300_000 });
  await page.keyboard.press("Escape");
  await page.locator(".report-overlay").waitFor({ state: "detached" });
  await page.waitForTimeout(1000);
  const before = await heapMb(page);
  const [shown, checked] = await page.evaluate(
    () =>
      new Promise((ok) => {
        const t0 = performance.now();
        let shownAt = null;
        window.dispatchEvent(new CustomEvent("vantry-open-reports", { detail: "record" }));
        const painted = () =>
          requestAnimationFrame(() =>
            setTimeout(() => {
              if (shownAt === null && document.querySelector(".report-overlay [data-sessions]")) shownAt = performance.now() - t0;
              if (document.querySelector('.report-overlay [data-verdict="good"]')) ok([shownAt, performance.now() - t0]);
              else painted();
            }),
          );
        painted();
      }),
  );
  view.push(shown);
  verified.push(checked);
  heap ??= { "board shown": before, "record open": await heapMb(page) };
  await page.close();
}
const row = (list) => ({ median: Math.round(median(list)), max: Math.round(Math.max(...list)) });
console.log(`Writing Record of ${count} entries (ms from the menu's event to the painted frame)`);
console.table({ "view with the session log": row(view), "verdict: chain intact": row(verified) });
console.table({ "JS heap, MB": heap });
await pages.close();
