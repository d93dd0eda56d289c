// Merge Story on a 50 MB collaborator's copy (a new board of 2,000 scenes
// with 2,000 words of notes each) in Debian's Chromium, on the board fixture
// of the browser tests (the real planner page over the stand-in shell): the
// time from the press on "Choose File..." to the listed changes, and the
// longest gap between two animation frames meanwhile (how long the window
// stood still), with the copy read in its worker and with the worker refused
// (the page reads the copy itself, as every read did before).
//   node bench/model/mergeCopy.chromium.mjs [--runs 3]
//
// At a load average of 3 (8 cores): in the worker, 52.9 MB listed in 2.9 s
// (median of 3, 2.3–3.6 s), the longest frame gap 1.1 s (0.9–1.3 s); on the
// page, listed in 1.9 s (1.8–2.1 s), the longest frame gap 1.0 s
// (1.0–1.2 s). Chromium parses 53 MB in about a second, so the longest gap
// with the worker is the stand-in shell's read of the file in the page
// (which the program's shell does on its own thread) and the copy of the
// text handed to the worker.
//
// At a load average of 46–62 (five other sessions and a suite run beside it,
// every frame gap 0.3–1.3 s even with the page idle): in the worker, listed
// in 37.7 s (37.4–44.6 s), the longest frame gap 4.7 s (4.1–7.7 s); on the
// page, listed in 22.8 s (12.7–23.7 s), the longest frame gap 15.0 s
// (9.1–16.0 s): under load the parse, the check and the fingerprint are what
// stop the window, and the worker takes them off it.
//
// The same copy in the program itself (its web view, load 3–8, measured once
// with a frame loop in the page, two runs each): in the worker, listed in
// 2.9–4.0 s, the longest frame gap 1.3–2.2 s; on the page, listed in 2.5–2.7 s,
// the longest gap 1.1–1.4 s. With the worker the longest gap is the bridge's
// answer of the 53 MB text reaching the page (1.3–2.2 s, before the worker is
// sent anything); the text's copy to the worker took 0.07–0.4 s and the
// copy's way back 0.2 s.

import { parseArgs } from "node:util";
import { boardFixture, boardShown, openPages } from "../../tests/browser/pages.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "3" } } });
const runs = Number(values.runs);
const copyPath = "/home/writer/Documents/From Robin.qlrc";
const seed = JSON.stringify({
  local: {
    "pv-planners-v1": JSON.stringify({ planners: [{ id: "b1", name: "Saga", slotIds: [-1, -1], titles: ["Harbour", "Storm"], chapterTitles: ["Track 1", null] }], activeId: "b1" }),
    "pv-project-key-v1": "b1",
  },
  session: { "pv-planner-mounted": "1" },
});

/** One merge on a fresh page; answers { ms, longestGap, bytes }. */
async function mergeOnce(pages, inWorker) {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: seed }));
  if (!inWorker) await page.route("**/collaborationCopyWorker*", (route) => route.abort());
  await page.goto(pages.origin);
  await boardShown(page);
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Save for Collaboration…").click();
  await page.getByLabel("Your name").fill("Robin");
  await page.evaluate((path) => window.boardFixture.shell.dialogs.answer(path), copyPath);
  await page.getByRole("button", { name: "Save File…" }).click();
  await page.getByRole("dialog", { name: "Save for Collaboration" }).waitFor({ state: "detached" });
  const bytes = await page.evaluate((path) => {
    const { fs, dialogs } = window.boardFixture.shell;
    const copy = JSON.parse(fs.read(path));
    const fill = (value) => Array.from({ length: 2000 }, () => value);
    const prose = `<p>${"The tide came in over the harbour wall. ".repeat(660)}</p>`;
    copy.planners.push({ id: "b9", name: "Long Sequel", slotIds: fill(-1), titles: fill("Tide"), notes: fill(prose), chapterTitles: ["Track 1", ...fill(null).slice(1)] });
    const text = JSON.stringify(copy);
    fs.write(path, text);
    dialogs.answer(path);
    return text.length;
  }, copyPath);
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Merge Story…").click();
  const dialog = page.getByRole("dialog", { name: "Merge Story" });
  await dialog.getByRole("button", { name: "Choose File..." }).waitFor();
  const result = await page.evaluate(
    () =>
      new Promise((resolve) => {
        let last = performance.now();
        let longestGap = 0;
        const t0 = last;
        const frame = () => {
          const now = performance.now();
          longestGap = Math.max(longestGap, now - last);
          last = now;
          if (document.querySelector("[data-merge-count]")) resolve({ ms: now - t0, longestGap });
          else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
        [...document.querySelectorAll("[role=dialog] button")].find((b) => b.textContent.trim() === "Choose File...").click();
      }),
  );
  await page.close();
  return { ...result, bytes };
}

const pages = await openPages({ fixture: boardFixture });
try {
  for (const inWorker of [true, false]) {
    const results = [];
    for (let i = 0; i < runs; i++) results.push(await mergeOnce(pages, inWorker));
    const ms = results.map((r) => r.ms);
    const gaps = results.map((r) => r.longestGap);
    console.log(
      `${inWorker ? "in the worker" : "on the page  "}: ${(results[0].bytes / 1e6).toFixed(1)} MB listed in ${median(ms).toFixed(0)} ms (median of ${runs}, ${Math.min(...ms).toFixed(0)}–${Math.max(...ms).toFixed(0)}), longest frame gap ${median(gaps).toFixed(0)} ms (${Math.min(...gaps).toFixed(0)}–${Math.max(...gaps).toFixed(0)})`,
    );
  }
} finally {
  await pages.close();
}
