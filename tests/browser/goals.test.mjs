// Writing goals in Chromium: the planner page and the dashboard page as two
// pages of one browser, talking over the broadcast channel as the program's
// two windows do; and the sprint timer on the planner page, with the page's
// clock under the test's control.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { framesDrawn, openPages } from "./pages.mjs";

const config = new URL("./fixtures/goals.vite.config.mjs", import.meta.url).pathname;
const boardId = "board-goals";

/** One board: scenes of 5 and 2 words, the second with two stacked cards of 3 and 0 words. */
const seed = {
  local: {
    "pv-planners-v1": JSON.stringify({
      planners: [
        {
          id: boardId,
          name: "Goals",
          slotIds: [-1, -1, null],
          titles: ["Opening", "Middle", null],
          slotStacks: [null, [-1, -1], null],
          stackTitles: [null, ["Aside", null], null],
          chapterTitles: ["Part One", null, null],
        },
      ],
      activeId: boardId,
    }),
    "pv-project-key-v1": boardId,
  },
  session: { "pv-planner-mounted": "1" },
  files: {
    [`pv-slotnotes-v1-${boardId}.json`]: JSON.stringify(["one two three four five", "six seven", null]),
    [`pv-stacknotes-v1-${boardId}.json`]: JSON.stringify([null, ["eight nine ten", null], null]),
  },
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "GOALS_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openContext({ broadcast = true } = {}) {
  const context = await pages.browser.newContext({ viewport: { width: 1500, height: 900 } });
  if (!broadcast) await context.addInitScript(() => delete window.BroadcastChannel);
  const body = JSON.stringify(seed);
  await context.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  return context;
}

async function openPlanner(context) {
  const page = await context.newPage();
  await page.goto(pages.origin);
  await page.waitForSelector("#scene-card-0");
  return page;
}

async function openDashboard(context) {
  const page = await context.newPage();
  await page.goto(`${pages.origin}/dashboard`);
  await page.waitForSelector("[data-dashboard-status]");
  return page;
}

/** Records the messages of the channel seen from a page. */
const recordChannel = (page) =>
  page.evaluate(() => {
    window.heard = [];
    const channel = new BroadcastChannel("planner-dashboard");
    channel.onmessage = (e) => window.heard.push(e.data);
  });
const heard = (page) => page.evaluate(() => window.heard);

const boardOf = (planner) => planner.evaluate(() => window.goalsFixture.store.get().board);

describe("the dashboard channel", () => {
  test("answers request-state with the planner's word counts, and a stacked card's target set in the dashboard reaches the planner and the next snapshot", async () => {
    const context = await openContext();
    try {
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await dashboard.getByText("Connected").waitFor();
      assert.equal(await dashboard.locator('[data-wc-figure="written"]').textContent(), "10words written");
      // The first slot and the first stacked card are listed like all others.
      assert.equal(await dashboard.locator('[data-wc-scene="0"]').count(), 1);
      assert.equal(await dashboard.locator('[data-wc-stack="1-0"]').textContent(), "↳ Aside3");
      assert.equal(await dashboard.locator('[data-wc-stack="1-1"]').textContent(), "↳ Sub-scene 2—");

      await recordChannel(dashboard);
      await dashboard.locator('[data-wc-stack="1-1"] input').fill("400");
      await planner.waitForFunction(() => window.goalsFixture.store.get().board.stackWordCounts[1]?.[1] === 400);
      assert.deepEqual((await boardOf(planner)).stackWordCounts[1], [null, 400]);
      await dashboard.waitForFunction(() => window.heard.some((m) => m.type === "state" && m.stackWordCounts[1]?.[1] === 400));
      await dashboard.locator('[data-wc-figure="target"]').getByText("/ 400").waitFor();
    } finally {
      await context.close();
    }
  });

  test("a location added in the dashboard joins the planner's extra locations and comes back in the next snapshot", async () => {
    const context = await openContext();
    try {
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await dashboard.getByText("Connected").waitFor();
      await recordChannel(dashboard);
      await dashboard.getByText("+ Add Location", { exact: true }).click();
      const name = dashboard.getByPlaceholder("Location name…");
      await name.fill("Lighthouse");
      await name.press("Enter");
      await planner.waitForFunction(() => window.goalsFixture.store.get().records.extraLocs.includes("Lighthouse"));
      await dashboard.waitForFunction(() => window.heard.some((m) => m.type === "state" && m.allLocations.includes("Lighthouse")));
    } finally {
      await context.close();
    }
  });

  test("a change in the planner reaches the dashboard in one snapshot", async () => {
    const context = await openContext();
    try {
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await dashboard.getByText("Connected").waitFor();
      await recordChannel(dashboard);
      await planner.evaluate(() => {
        const { store } = window.goalsFixture;
        for (const target of [100, 200, 300]) store.set({ board: { ...store.get().board, targetWordCount: target } });
      });
      await dashboard.waitForFunction(() => window.heard.some((m) => m.type === "state" && m.targetWordCount === 300));
      // Snapshots of the page's own upkeep may come too; the burst of targets came as one.
      const targets = (await heard(dashboard)).filter((m) => m.type === "state" && m.targetWordCount !== null);
      assert.deepEqual(targets.map((m) => m.targetWordCount), [300]);
      assert.equal(await dashboard.locator('input[aria-label="Project target"]').inputValue(), "300");
    } finally {
      await context.close();
    }
  });

  test("an edit made on project A's snapshot changes nothing in project B", async () => {
    const context = await openContext();
    try {
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await dashboard.getByText("Connected").waitFor();
      const projectA = await planner.evaluate(() => window.goalsFixture.store.get().projectKey);

      await planner.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-file-close")));
      await planner.getByText("Welcome to Quillarc").waitFor();
      await planner.locator("button", { hasText: "New Project" }).filter({ visible: true }).first().click();
      await planner.getByRole("button", { name: "Create Project" }).click();
      await planner.waitForFunction((a) => {
        const s = window.goalsFixture.store.get();
        return s.loaded && !s.startScreen && s.projectKey && s.projectKey !== a;
      }, projectA);
      const before = await boardOf(planner);

      // Sent in order from one sender: the stale edits, then a question for the state.
      const answer = await dashboard.evaluate(
        ([ns, board]) =>
          new Promise((done) => {
            const channel = new BroadcastChannel("planner-dashboard");
            channel.onmessage = (e) => e.data.type === "state" && done(e.data);
            channel.postMessage({ type: "wc-target", ns, board, value: 4321 });
            channel.postMessage({ type: "wc-slot", ns, board, index: 0, value: 99 });
            channel.postMessage({ type: "char-add", ns, name: "Stale" });
            channel.postMessage({ type: "request-state" });
          }),
        [projectA, boardId],
      );
      assert.notEqual(answer.ns, projectA);
      assert.equal(answer.targetWordCount, null);
      assert.ok(!answer.allChars.includes("Stale"));
      const afterwards = await boardOf(planner);
      assert.equal(afterwards.targetWordCount, before.targetWordCount);
      assert.deepEqual(afterwards.slotWordCounts, before.slotWordCounts);
    } finally {
      await context.close();
    }
  });

  test("a question added in the planner survives a dashboard edit that waits for its quiet time", async () => {
    const context = await openContext();
    try {
      // The clock of both pages moves only when the test moves it, once they are shown.
      const start = Date.now();
      await context.clock.install({ time: start });
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await dashboard.getByText("Connected").waitFor();
      await context.clock.pauseAt(start + 3_600_000);
      await recordChannel(planner);

      await dashboard.getByRole("button", { name: "+ Add Story Question Event" }).click();
      await planner.evaluate(() => {
        const { store } = window.goalsFixture;
        const { records } = store.get();
        const question = { id: "sq-planner", text: "Asked in the planner", type: "central", status: "open", stages: [], notes: {} };
        store.set({ records: { ...records, storyQuestions: [...records.storyQuestions, question] } });
      });
      // The planner's snapshot goes out; the dashboard's edit still waits.
      await context.clock.runFor(250);
      await dashboard.getByText("Asked in the planner").waitFor();
      assert.deepEqual((await heard(planner)).filter((m) => m.type === "sq-update"), []);

      await context.clock.runFor(400);
      await planner.waitForFunction(() => window.heard.some((m) => m.type === "sq-update"));
      const ids = await planner.evaluate(() => window.goalsFixture.store.get().records.storyQuestions.map((q) => q.id));
      assert.equal(ids.length, 2);
      assert.ok(ids.includes("sq-planner"));
    } finally {
      await context.close();
    }
  });

  test("without broadcast channels the dashboard stays empty and the planner still works", async () => {
    const context = await openContext({ broadcast: false });
    try {
      const planner = await openPlanner(context);
      const dashboard = await openDashboard(context);
      await planner.evaluate(() => {
        const { store } = window.goalsFixture;
        store.set({ board: { ...store.get().board, targetWordCount: 500 } });
      });
      // What the change would have sent has gone by the time both pages drew again.
      await framesDrawn(planner);
      await framesDrawn(dashboard);
      assert.equal(await dashboard.locator("[data-dashboard-status]").textContent(), "Waiting for main window…");
      await dashboard.getByText("Open this dashboard from the Plotvane planner to connect.").waitFor();
      assert.equal(await dashboard.evaluate(() => typeof window.BroadcastChannel), "undefined");
    } finally {
      await context.close();
    }
  });
});

describe("the word-count panel on the planner page", () => {
  test("View › Word Count shows the written total, today's words and the chart, and a target with a deadline gives the quota", async () => {
    const context = await openContext();
    try {
      const page = await openPlanner(context);
      await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-view-wc")));
      const panel = page.locator('[data-panel="wordcount"]');
      await panel.waitFor();
      assert.equal(await panel.locator('[data-wc-figure="written"]').textContent(), "10words written");
      assert.equal(await panel.locator("[data-wc-chart] > div").count(), 14);
      assert.equal(await panel.locator("[data-wc-today]").textContent(), "0 today");

      await panel.getByRole("button", { name: "Novel", exact: true }).click();
      // Ten days from today, counted in the page's own calendar.
      const deadline = await page.evaluate(() => {
        const d = new Date();
        const day = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 9);
        return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, "0")}-${String(day.getDate()).padStart(2, "0")}`;
      });
      await panel.getByLabel("Deadline", { exact: true }).fill(deadline);
      await panel.locator("[data-wc-quota]").getByText(/^8,999 words\/day for 10 days to finish on time$/).waitFor();
      assert.equal(await panel.locator("[data-wc-today]").textContent(), "0 today / 8,999 quota");
      assert.equal((await boardOf(page)).targetDeadline, deadline);

      await panel.getByRole("button", { name: "Close word count" }).click();
      await panel.waitFor({ state: "detached" });
    } finally {
      await context.close();
    }
  });
});

describe("the sprint timer on the planner page", () => {
  const start = new Date("2026-03-02T09:00:00Z");

  async function plannerWithClock() {
    const context = await openContext();
    const page = await context.newPage();
    await page.clock.install({ time: start });
    await page.goto(pages.origin);
    await page.waitForSelector("#scene-card-0");
    await page.clock.pauseAt(new Date(start.getTime() + 10 * 60_000));
    return { context, page };
  }

  const clock = (page) => page.locator("[data-pixel-clock-overlay] [role=timer]").getAttribute("aria-label");

  test("a goal of 5 words plays the fireworks once when the words are written", async () => {
    const { context, page } = await plannerWithClock();
    try {
      await page.evaluate(() => {
        window.fireworksShown = 0;
        new MutationObserver((records) => {
          for (const r of records) for (const n of r.addedNodes) if (n instanceof Element && n.matches("[data-sprint-fireworks]")) window.fireworksShown++;
        }).observe(document.body, { childList: true, subtree: true });
        window.dispatchEvent(new CustomEvent("vantry-view-pomodoro"));
      });
      await page.getByRole("button", { name: "START", exact: true }).waitFor();
      await page.getByLabel("Goal").fill("5");
      await page.getByRole("button", { name: "START", exact: true }).click();
      await page.getByText("0/5").waitFor();

      const write = (note) =>
        page.evaluate((text) => {
          const { store } = window.goalsFixture;
          const { board } = store.get();
          const slotNotes = [...board.slotNotes];
          slotNotes[2] = text;
          store.set({ board: { ...board, slotNotes } });
        }, note);
      await write("a b c d");
      await page.getByText("4/5").waitFor();
      assert.equal(await page.evaluate(() => window.fireworksShown), 0);
      await write("a b c d e");
      await page.getByText("5/5").waitFor();
      await page.waitForFunction(() => window.fireworksShown === 1);
      await write("a b c d e f g");
      await page.getByText("7/5").waitFor();
      // The show ends on its own clock.
      await page.clock.runFor(5000);
      await page.locator("[data-sprint-fireworks]").waitFor({ state: "detached" });
      assert.equal(await page.evaluate(() => window.fireworksShown), 1);
    } finally {
      await context.close();
    }
  });

  test("words typed in the beat writer reach the goal while the writer stays open", async () => {
    const { context, page } = await plannerWithClock();
    try {
      await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-view-pomodoro")));
      await page.getByLabel("Goal").fill("5");
      await page.getByRole("button", { name: "START", exact: true }).click();
      await page.locator("#scene-card-0").getByRole("button", { name: "Open Beat Writer" }).click();
      const editor = page.locator("[data-beat-editor]");
      await editor.waitFor();
      await page.clock.runFor(1000);
      await editor.press("End");
      await page.keyboard.type(" and five more words here");
      await page.clock.runFor(2000);
      // The writer's own strip shows the count; the page's bar under it, hidden while the writer covers it, follows too.
      await page.locator("[data-sprint-strip]").getByText("Sprint words: 5").waitFor();
      await page.getByText("5/5").waitFor({ state: "attached" });
      await page.locator("[data-sprint-fireworks]").waitFor({ state: "attached" });
      assert.equal(await editor.isVisible(), true);
    } finally {
      await context.close();
    }
  });

  test("the countdown keeps time while no timer fires, and a pause moves the end", async () => {
    const { context, page } = await plannerWithClock();
    try {
      await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-view-pomodoro")));
      await page.getByRole("button", { name: "Blitz 10m" }).click();
      await page.getByRole("button", { name: "START", exact: true }).click();
      assert.equal(await clock(page), "10:00");
      // A minimised window: the time passes but no timer runs until the window is shown again.
      await page.clock.setSystemTime(new Date(start.getTime() + 10 * 60_000 + 61_000));
      assert.equal(await clock(page), "10:00");
      await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
      await page.waitForFunction(() => document.querySelector("[data-pixel-clock-overlay] [role=timer]").getAttribute("aria-label") === "08:59");

      await page.getByRole("button", { name: "⏸ Pause" }).click();
      await page.clock.runFor(120_000);
      assert.equal(await clock(page), "08:59");
      await page.getByRole("button", { name: "▶ Resume" }).click();
      await page.clock.runFor(539_000);
      await page.getByText("Sprint complete — log your words ↓").waitFor();
      // View › Pomodoro Timer again hides the bar.
      await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-view-pomodoro")));
      await page.locator("[data-sprint-bar]").waitFor({ state: "detached" });
    } finally {
      await context.close();
    }
  });
});
