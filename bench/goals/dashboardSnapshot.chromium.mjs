// The dashboard's time to take in and draw one snapshot of a large project
// (50 characters, 30 locations with 1 MB photos, 300 scenes), since a busy
// planner sends one every 200 ms: from the message being posted on the
// channel to the next painted frame with it drawn, in Debian's Chromium. The
// page is the goals fixture of the browser tests (the real dashboard page).
// Measured twice: the whole snapshot (the answer to "request-state", and
// the first one of a project) and the usual one, whose unchanged project
// records are left out.
//   node bench/goals/dashboardSnapshot.chromium.mjs [--runs 10]
//
// Recorded on the shared 8-core build machine under load, Chromium 156 headless.
// With the word-count panel alone, 10 runs:
//   whole snapshot: median 2794 ms, worst 4917 ms (the copy of 30 MB of photos through the channel)
//   usual snapshot: median 41 ms, worst 227 ms
// With all six panels (the two engines drawing 50 characters and 30 photos),
// 2 runs of each did not finish within 7 minutes: the location profiles here
// lacked their answers list, the Location Engine threw on it and the page
// was left blank, waiting. With profiles of the stored shape (and the
// dashboard now reading every record as storage is read), 10 runs:
//   whole snapshot: median 4058 ms, worst 6871 ms
//   usual snapshot: median 108 ms, worst 272 ms
import { parseArgs } from "node:util";
import { openPages } from "../../tests/browser/pages.mjs";
import { median } from "../board/measure.mjs";

const { values } = parseArgs({ options: { runs: { type: "string", default: "10" } } });
const runs = Number(values.runs);

const config = new URL("../../tests/browser/fixtures/goals.vite.config.mjs", import.meta.url).pathname;
const pages = await openPages({ fixture: { config, outVar: "GOALS_FIXTURE_OUT" } });

/** Builds the snapshot in the page, posts it `runs` times with a new first title, and answers each time in ms. */
const measureScript = `
  const [runs] = arguments;
  const slots = 300;
  const photo = "data:image/jpeg;base64," + "A".repeat(1024 * 1024);
  const chars = Array.from({ length: 50 }, (_, i) => "Character " + (i + 1));
  const places = Array.from({ length: 30 }, (_, i) => "Place " + (i + 1));
  const entry = (i) => ({ id: "e" + i, text: "A fact about the character that runs for a line or two.", sceneRefs: [i % slots] });
  const base = {
    type: "state", ns: "bench-project", boardId: "bench-board",
    storyQuestions: Array.from({ length: 40 }, (_, i) => ({ id: "sq-" + i, text: "Question " + i, status: "open" })),
    plantPayoffs: Array.from({ length: 40 }, (_, i) => ({ id: "pp-" + i, name: "Plant " + i, status: "open" })),
    knowledgeItems: Array.from({ length: 40 }, (_, i) => ({ id: "kn-" + i, name: "Secret " + i, status: "open" })),
    charProfiles: Object.fromEntries(chars.map((c) => [c, Array.from({ length: 20 }, (_, i) => entry(i))])),
    charColors: Object.fromEntries(chars.map((c, i) => [c, "#" + (0x100000 + i * 4099).toString(16).slice(0, 6)])),
    charNotes: Object.fromEntries(chars.map((c) => [c, "Notes about " + c + ". ".repeat(200)])),
    locationProfiles: Object.fromEntries(places.map((p) => [p, { notes: "A place.", photo, entries: [] }])),
    allChars: chars, allLocations: places,
    slotTitles: Array.from({ length: slots }, (_, i) => "Scene " + (i + 1)),
    stackTitles: Array.from({ length: slots }, (_, i) => (i % 5 === 0 ? ["Aside", "Echo"] : null)),
    slotWordCounts: Array.from({ length: slots }, (_, i) => (i % 3 === 0 ? 1500 : null)),
    stackWordCounts: Array.from({ length: slots }, (_, i) => (i % 5 === 0 ? [300, null] : null)),
    slotActualWordCounts: Array.from({ length: slots }, (_, i) => 900 + i),
    stackActualWordCounts: Array.from({ length: slots }, (_, i) => (i % 5 === 0 ? [120, 80] : null)),
    targetWordCount: 90000,
    chapterGroups: Array.from({ length: 10 }, (_, t) => ({ chapterIdx: t * 30, title: "Part " + (t + 1), slotIndices: Array.from({ length: 30 }, (_, i) => t * 30 + i), isCollapsed: false })),
    slotLocations: Array.from({ length: slots }, (_, i) => places[i % 30]),
    slotMotivations: Array.from({ length: slots }, () => null),
    nonNullMask: Array.from({ length: slots }, () => true),
    activeCharFilters: [], activeLocationFilter: null,
  };
  const channel = new BroadcastChannel("planner-dashboard");
  const nextFrame = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
  const records = ["storyQuestions", "plantPayoffs", "knowledgeItems", "charProfiles", "charColors", "charNotes", "locationProfiles"];
  const usual = Object.fromEntries(Object.entries(base).filter(([field]) => !records.includes(field)));
  const measure = async (message) => {
  const times = [];
  for (let run = 0; run <= runs; run++) {
    const marker = "Opening take " + run;
    const shown = new Promise((ok) => {
      const seen = new MutationObserver(() => {
        if (!document.querySelector('[data-wc-scene="0"]')?.textContent.includes(marker)) return;
        seen.disconnect();
        ok();
      });
      seen.observe(document.body, { childList: true, subtree: true, characterData: true });
    });
    const snapshot = { ...message, slotTitles: [marker, ...base.slotTitles.slice(1)] };
    await nextFrame();
    const t0 = performance.now();
    channel.postMessage(snapshot);
    await shown;
    await nextFrame();
    // The first run warms the page up.
    if (run > 0) times.push(performance.now() - t0);
  }
  return times;
  };
  const whole = await measure(base);
  const times = { whole, usual: await measure(usual) };
  channel.close();
  return times;
`;

try {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 900 } });
  // An error in the page would leave the snapshot undrawn and the run waiting for ever: it ends the run.
  const failed = new Promise((_, fail) => page.on("pageerror", fail));
  await page.goto(`${pages.origin}/dashboard`);
  await page.waitForSelector("[data-dashboard-status]");
  const times = await Promise.race([page.evaluate(`(async (...arguments) => { ${measureScript} })(${runs})`), failed]);
  for (const [kind, list] of Object.entries(times)) {
    const worst = Math.max(...list);
    console.log(`${kind} snapshot, 50 characters, 30 locations with 1 MB photos, 300 scenes: median ${median(list).toFixed(1)} ms, worst ${worst.toFixed(1)} ms over ${runs} runs`);
  }
} finally {
  await pages.close();
}
