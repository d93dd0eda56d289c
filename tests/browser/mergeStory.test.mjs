// Merge Story… in Chromium: the real planner page on the stand-in shell (the
// board fixture). The owner saves a collaboration copy, the collaborator's
// edits are written into it, and the copy chosen in Merge Story lists them by
// group; the count, the partly ticked group boxes, Select all and
// None follow the ticks, and Merge applies the ticked items only.
import { writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

const ownBoard = { id: "b1", name: "Saga", slotIds: [-1, -1], titles: ["Harbour", "Storm"], chapterTitles: ["Track 1", null] };
const seed = {
  local: { "pv-planners-v1": JSON.stringify({ planners: [ownBoard], activeId: "b1" }), "pv-project-key-v1": "b1" },
  session: { "pv-planner-mounted": "1" },
};
const copyPath = "/home/writer/Documents/From Robin.qlrc";

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

/** Opens Merge Story on a copy with the collaborator's edits and chooses it; `chosen` waits for what the choice shows. */
async function openMerge(edit = (copy) => {
  copy.planners[0].titles[1] = "Storm, by Robin";
  copy.planners.push({ id: "b2", name: "Sequel", slotIds: [-1], titles: ["Later"], chapterTitles: ["Track 1"] });
  copy.charProfiles = { ...copy.charProfiles, Cleo: [] };
  copy.storyQuestions = [...copy.storyQuestions, { id: "q1", question: "Will the <b>ship</b> sail?" }, { id: "q2", question: "Who lit the lamp?" }];
  copy.collaborator = { ...copy.collaborator, sessionNotes: "Rewrote the storm." };
}, { prepare = async () => {}, chosen = (dialog) => dialog.locator("[data-merge-count]").waitFor() } = {}) {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 900 } });
  await prepare(page);
  const body = JSON.stringify(seed);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  // The owner saves the copy, and the collaborator's edits come back in it.
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Save for Collaboration…").click();
  await page.getByLabel("Your name").fill("Robin");
  await page.evaluate((path) => window.boardFixture.shell.dialogs.answer(path), copyPath);
  await page.getByRole("button", { name: "Save File…" }).click();
  await page.getByRole("dialog", { name: "Save for Collaboration" }).waitFor({ state: "detached" });
  await page.evaluate(([path, editText]) => {
    const { fs, dialogs } = window.boardFixture.shell;
    const copy = JSON.parse(fs.read(path));
    new Function("copy", `(${editText})(copy)`)(copy);
    fs.write(path, JSON.stringify(copy));
    dialogs.answer(path);
  }, [copyPath, edit.toString()]);
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Merge Story…").click();
  const dialog = page.getByRole("dialog", { name: "Merge Story" });
  await dialog.getByText("Choose a collaboration .qlrc file to compare against your current project.").waitFor();
  await dialog.getByRole("button", { name: "Choose File..." }).click();
  await chosen(dialog);
  return { page, dialog };
}

describe("the Merge Story dialog", () => {
  test("lists the changes by group and counts the ticks; group boxes tick their items", async () => {
    const { page, dialog } = await openMerge();
    await dialog.getByText("Changes by Robin · ", { exact: false }).waitFor();
    assert.equal(await dialog.getByText("Note from Robin").count(), 1);
    assert.deepEqual(await dialog.locator("[data-merge-item]").evaluateAll((items) => items.map((i) => i.dataset.mergeItem)), [
      "char-new", "sq-new", "sq-new", "slot-changed", "board-new",
    ]);
    assert.equal(await dialog.locator("[data-merge-count]").textContent(), "0 of 5 selected");
    assert.equal(await dialog.getByText("New boards are added whole. Boards you both worked on show only the scenes that changed.").count(), 1);
    assert.equal(await dialog.getByText("Entire board will be added to your project (1 scene)").count(), 1);
    assert.equal(await dialog.getByRole("button", { name: "Merge", exact: true }).isDisabled(), true);

    await dialog.locator('[data-merge-item="sq-new"]').first().getByRole("checkbox").check();
    const storyBox = dialog.getByRole("checkbox", { name: "Story Elements" });
    assert.equal(await storyBox.evaluate((box) => box.indeterminate), true);
    assert.equal(await dialog.locator("[data-merge-count]").textContent(), "1 of 5 selected");
    await storyBox.click();
    assert.equal(await storyBox.evaluate((box) => box.checked && !box.indeterminate), true);
    assert.equal(await dialog.getByRole("button", { name: "Merge (2)" }).count(), 1);
    await dialog.getByRole("button", { name: "Select all" }).click();
    assert.equal(await dialog.locator("[data-merge-count]").textContent(), "5 of 5 selected");
    await dialog.getByRole("button", { name: "None" }).click();
    assert.equal(await dialog.locator("[data-merge-count]").textContent(), "0 of 5 selected");
    await page.close();
  });

  test("Merge applies only the ticked items, the active board's scene included", async () => {
    const { page, dialog } = await openMerge();
    await dialog.locator('[data-merge-item="sq-new"]').nth(1).getByRole("checkbox").check();
    await dialog.locator('[data-merge-item="slot-changed"]').getByRole("checkbox").check();
    await dialog.getByRole("button", { name: "Merge (2)" }).click();
    await dialog.waitFor({ state: "detached" });
    const state = await page.waitForFunction(() => {
      const s = window.boardFixture.store.get();
      return s.board.slotTitles[1] === "Storm, by Robin"
        ? { questions: s.records.storyQuestions.map((q) => q.id), boards: s.planners.map((b) => b.id), chars: Object.keys(s.records.charProfiles), unsaved: s.unsaved }
        : null;
    });
    assert.deepEqual(await state.jsonValue(), { questions: ["q2"], boards: ["b1"], chars: [], unsaved: true });
    await page.close();
  });

  test("lists the collaborator's new scenes as added and adds them after the board's last scene; one undo takes the merge back", async () => {
    const { page, dialog } = await openMerge((copy) => {
      const board = copy.planners[0];
      for (const field of Object.keys(board)) if (Array.isArray(board[field]) && board[field].length === board.slotIds.length) board[field].push(null);
      board.slotIds[2] = -1;
      board.titles[2] = "Wreck";
    });
    const added = dialog.locator('[data-merge-item="slot-added"]');
    await added.getByText('"Saga": 1 scene added').waitFor();
    assert.equal(await added.getByText("A new scene goes after the last scene of this board — nothing of yours changes. Scene: 3").count(), 1);
    assert.equal(await dialog.locator("[data-merge-item]").count(), 1);
    await added.getByRole("checkbox").check();
    await dialog.getByRole("button", { name: "Merge (1)" }).click();
    await dialog.waitFor({ state: "detached" });
    const title = (slot) => page.locator(`#scene-card-${slot}`).getByLabel("Title");
    await page.waitForFunction(() => document.querySelector("#scene-card-2 input[aria-label=Title]")?.value === "Wreck");
    // The full track keeps its spare slot after the new scene.
    await page.locator("#scene-card-3").waitFor();
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("Control+z");
    await page.waitForFunction(() => !document.querySelector("#scene-card-3"));
    assert.equal(await title(1).inputValue(), "Storm");
    await page.close();
  });

  test("reads a 50 MB copy off the page's thread: the dialog's dots move and the page answers until its changes are listed", async () => {
    // The copy's worker is held back, so the read is seen under way; the page is probed meanwhile.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    const workers = [];
    const { page, dialog } = await openMerge(
      (copy) => {
        const slots = 2000;
        const prose = `<p>${"The tide came in over the harbour wall. ".repeat(660)}</p>`;
        const fill = (value) => Array.from({ length: slots }, () => value);
        copy.planners.push({ id: "b9", name: "Long Sequel", slotIds: fill(-1), titles: fill("Tide"), notes: fill(prose), chapterTitles: ["Track 1", ...fill(null).slice(1)] });
      },
      {
        prepare: async (page) => {
          page.on("worker", (worker) => workers.push(worker.url()));
          await page.route("**/collaborationCopyWorker*", async (route) => {
            await held;
            await route.continue();
          });
        },
        chosen: (dialog) => dialog.getByText("Reading file...").waitFor(),
      },
    );
    const size = await page.evaluate((path) => window.boardFixture.shell.fs.read(path).length, copyPath);
    assert.ok(size > 50 * 1024 * 1024, `the copy is ${size} characters`);
    const dots = dialog.locator("[data-reading-dots] span");
    assert.equal(await dots.count(), 3);
    assert.equal(await dots.first().evaluate((dot) => getComputedStyle(dot).animationName), "pv-bounce");
    // The page draws frames while the copy is read.
    assert.equal(await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))), true);
    writeFileSync(join(tmpdir(), "quillarc-merge-reading.png"), await page.screenshot());

    release();
    await dialog.locator("[data-merge-count]").waitFor();
    assert.ok(workers.some((url) => url.includes("collaborationCopyWorker")), "read in the worker");
    assert.equal(await dialog.getByText("Reading file...").count(), 0);
    assert.equal(await dialog.getByText("Entire board will be added to your project (2000 scenes)").count(), 1);
    await page.close();
  });
});
