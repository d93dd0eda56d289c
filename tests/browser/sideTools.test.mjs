// Probe and the Story Timeline in Chromium: the real planner page on the
// board fixture. Ctrl+K opens Probe with its input focused; typing, ArrowDown
// and Enter go to a scene of the other board; Escape closes Probe. A zone
// added in the timeline takes a scene assigned from its row. A note made in
// the notes panel and linked to a scene shows on that card. File › Snapshots
// saves a snapshot that restores after an edit; File › History lists it.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { until } from "../e2e/harness.mjs";
import { boardFixture, boardSeed, openBoardPage, openPages } from "./pages.mjs";


const main = {
  id: "board-main",
  name: "Main",
  slotIds: [-1, -1, -1],
  titles: ["Opening", "Harbour watch", "Rest"],
  chapterTitles: ["Track 1", null, null],
  slotDateValues: [null, "2025-03-03", null],
};
const second = {
  id: "board-second",
  name: "Second",
  slotIds: [-1, -1, -1, -1],
  titles: ["Lighthouse keeper", "Storm", "Lighthouse dark", "Calm"],
  chapterTitles: ["Track 1", null, null, null],
};
const seed = boardSeed([main, second]);

let pages;
before(async () => {
  pages = await openPages({ fixture: boardFixture });
});
after(() => pages?.close());

const openBoard = () => openBoardPage(pages, seed, { viewport: { width: 2200, height: 1000 } });

describe("side tools in Chromium", () => {
  test("Ctrl+K opens Probe focused; ArrowDown and Enter go to a scene of the other board; Escape closes", async () => {
    const page = await openBoard();
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("Control+k");
    const input = page.getByRole("textbox", { name: "Probe search" });
    await input.waitFor();
    await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Probe search");
    await page.keyboard.type("lighthouse");
    const rows = page.locator("[data-probe-scene]");
    assert.deepEqual(await rows.evaluateAll((r) => r.map((e) => e.dataset.probeScene)), ["board-second:0", "board-second:2"]);
    assert.deepEqual(await page.locator("[data-probe-board]").allTextContents(), ["Second", "Second"]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.locator("[data-probe]").waitFor({ state: "detached" });
    await page.waitForFunction(() => window.boardFixture.store.get().activeId === "board-second");
    await page.locator("#scene-card-2").waitFor();

    await page.keyboard.press("Escape");
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("Control+k");
    await input.waitFor();
    await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Probe search");
    await page.keyboard.type("nothing like it");
    await page.getByText('No results for "nothing like it"').waitFor();
    await page.keyboard.press("Escape");
    await page.locator("[data-probe]").waitFor({ state: "detached" });
    await page.close();
  });

  test("a zone added in the Story Timeline takes a scene assigned from its row, with its date", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="timeline"]').click();
    const panel = page.locator('[data-side-panel="timeline"]');
    await panel.getByText("No zones yet. Switch to the Zones tab to add date zones, then assign beats here.").waitFor();
    await panel.getByRole("button", { name: "zones" }).click();
    await panel.getByText("+ Add date zone").click();
    await panel.getByRole("textbox", { name: "New zone name" }).fill("  First day ");
    await page.keyboard.press("Enter");
    await panel.locator('[data-zone-line="First day"]').waitFor();
    await panel.getByRole("button", { name: "timeline" }).click();
    await panel.locator('[data-timeline-row="1"]').click();
    await panel.getByRole("menu", { name: "Assign to zone" }).getByRole("menuitem", { name: "First day" }).click();
    const zone = panel.locator('[data-zone="First day"]');
    await zone.getByText("Harbour watch").waitFor();
    await zone.getByText("Monday 3 March 2025").waitFor();
    const stored = await page.evaluate(() => {
      const { board, records } = window.boardFixture.store.get();
      return { slotDates: board.slotDates, zones: records.storyDateZones.map((z) => [z.name, z.color, z.sortKey]) };
    });
    assert.deepEqual(stored.zones, [["First day", "#6366f1", 10]]);
    assert.equal(stored.slotDates[1], (await page.evaluate(() => window.boardFixture.store.get().records.storyDateZones[0].id)));
    await page.close();
  });

  test("a new note with a category and a scene link shows on that card", async () => {
    const page = await openBoard();
    await page.locator('[data-panel-icon="notes"]').click();
    const panel = page.locator("[data-notes-panel]");
    await panel.getByText("Click New Note to start capturing ideas, todos or reminders").waitFor();
    await panel.getByText("New Note", { exact: true }).click();
    const editor = page.getByRole("dialog", { name: "Edit note" });
    await editor.getByRole("button", { name: "Theme" }).click();
    await editor.getByLabel("Scene").selectOption("1:");
    await editor.getByLabel("Note text").fill("Foreshadow the storm");
    await editor.getByRole("button", { name: "Done", exact: true }).click();
    const tile = panel.locator("[data-sticky-note]");
    assert.match(await tile.innerText(), /THEME|Theme/);
    assert.match(await tile.innerText(), /#02 Harbour watch/);
    assert.equal(await panel.locator("[data-notes-counts]").innerText(), "1 open · 0 done");
    const note = await page.evaluate(() => window.boardFixture.store.get().board.stickyNotes[0]);
    const uid = await page.evaluate(() => window.boardFixture.store.get().board.slots[1].uid);
    assert.deepEqual([note.category, note.slotIndex, note.stackPos, note.text], ["theme", 1, null, "Foreshadow the storm"]);
    await page.waitForFunction((u) => window.boardFixture.store.get().board.stickyNotes[0].cardUid === u, uid);
    await panel.getByText("✕ Close Notes panel").click();
    await page.locator("#scene-card-1").getByText("1 Note", { exact: true }).waitFor();
    await page.close();
  });

  test("File › Snapshots saves a snapshot that restores after an edit; File › History lists the edit", async () => {
    const page = await openBoard();
    const fileMenu = async (item) => {
      await page.getByRole("button", { name: "File ▾" }).click();
      await page.getByRole("menuitem", { name: new RegExp(`^${item}`) }).click();
    };
    await fileMenu("Snapshots");
    const panel = page.locator("[data-snapshots-panel]");
    await panel.getByText("No snapshots yet.").waitFor();
    await panel.getByPlaceholder("e.g. After Act II restructure…").fill("  Before the storm ");
    await page.keyboard.press("Enter");
    await panel.locator('[data-snapshot="Before the storm"]').waitFor();
    assert.match(await panel.locator('[data-snapshot="Before the storm"]').innerText(), /7 scenes · 2 threads/);

    await page.evaluate(() => {
      const { store } = window.boardFixture;
      store.set((s) => ({ board: { ...s.board, slotTitles: ["Changed", ...s.board.slotTitles.slice(1)] } }));
    });
    await panel.getByRole("button", { name: "Restore" }).click();
    const question = page.getByRole("alertdialog", { name: "Restore snapshot" });
    await question.getByText('Restore "Before the storm"? Your current arc will be replaced. This cannot be undone.').waitFor();
    await question.getByRole("button", { name: "Restore" }).click();
    await page.waitForFunction(() => window.boardFixture.store.get().board.slotTitles[0] === "Opening");

    await page.evaluate(() => {
      const { store } = window.boardFixture;
      store.set((s) => ({ board: { ...s.board, slotTitles: ["Edited", ...s.board.slotTitles.slice(1)] } }));
    });
    await page.locator("[data-snapshots-panel]").getByRole("button", { name: "Close" }).click();
    // The history records an edit once the board has settled.
    const list = page.locator("[data-history-list]");
    await until(async () => {
      await fileMenu("History");
      await list.waitFor();
      if ((await list.locator("[data-history-entry]").count()) > 0) return true;
      await list.getByRole("button", { name: "Close" }).click();
      return false;
    }, "the history to list the edit");
    const newest = list.locator("[data-history-entry]").first();
    assert.match(await newest.innerText(), /Just now/);
    // Restoring an entry puts it back on the board and closes the list.
    await page.evaluate(() => {
      const { store } = window.boardFixture;
      store.set((s) => ({ board: { ...s.board, slotTitles: ["Later", ...s.board.slotTitles.slice(1)] } }));
    });
    await newest.hover();
    await newest.getByRole("button", { name: "Restore" }).click();
    await page.waitForFunction(() => window.boardFixture.store.get().board.slotTitles[0] !== "Later");
    await list.waitFor({ state: "detached" });
    await page.close();
  });
});
