// Import Scrivener Project… in Chromium: the real planner page on the
// stand-in shell (the board fixture). A small hand-made package is chosen in
// the open dialog; the routing dialog's depth, manual chapters and Skip
// change what it will import, and Import replaces the project with its
// boards, each card with text keeping an "Imported" version in its beat's list.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

const oldBoard = { id: "old-board", name: "Old Story", slotIds: [-1, -1], titles: ["Kept until import", null], chapterTitles: ["Track 1", null] };
const seed = {
  local: { "pv-planners-v1": JSON.stringify({ planners: [oldBoard], activeId: oldBoard.id }), "pv-project-key-v1": oldBoard.id },
  session: { "pv-planner-mounted": "1" },
};

const item = (uuid, type, title, children) =>
  `<BinderItem UUID="${uuid}" Type="${type}"><Title>${title}</Title>${children ? `<Children>${children.join("")}</Children>` : ""}</BinderItem>`;
const doc = (uuid, title) => item(uuid, "Text", title);
const folder = (uuid, title, children) => item(uuid, "Folder", title, children);
const binder = `<?xml version="1.0" encoding="UTF-8"?><ScrivenerProject><Binder>${[
  item("D", "DraftFolder", "Manuscript", [
    folder("P1", "Part One", [folder("C1", "Ch 1", [doc("S1", "Arrival"), doc("S2", "Storm")]), folder("C2", "Ch 2", [doc("S3", "Wreck")])]),
    folder("P2", "Part Two", [folder("C3", "Ch 3", [doc("S4", "Rescue")])]),
  ]),
  item("R", "ResearchFolder", "Research", [doc("R1", "Ships")]),
  folder("K", "Characters", [doc("K1", "Mara")]),
  // A document with text of its own and a sub-document below it.
  folder("L", "Letters", [folder("L1", "Bundle", [doc("L2", "First"), item("L3", "Text", "Second", [doc("L4", "Postscript")])])]),
].join("")}</Binder></ScrivenerProject>`;
const rtf = (text) => `{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0 Times;}\\pard ${text}\\par}`;
const packagePath = "/home/writer/Documents/Novel.scriv";
const packageFiles = {
  "Novel.scrivx": binder,
  "Files/Data/S1/content.rtf": rtf("She said, \\'93Don\\uc0\\u8217 t.\\'94 \\emdash  Caf\\'e9."),
  "Files/Data/S4/content.rtf": rtf("{\\b Found} them."),
  "Files/Data/K1/content.rtf": rtf("A sailor."),
  "Files/Data/L3/content.rtf": rtf("Dear Mara."),
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openImportDialog() {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 900 } });
  const body = JSON.stringify(seed);
  await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body }));
  await page.goto(pages.origin);
  await boardShown(page);
  await page.evaluate(
    ([path, files]) => {
      for (const [name, text] of Object.entries(files)) window.boardFixture.shell.fs.write(`${path}/${name}`, text);
      window.boardFixture.shell.dialogs.answer(path);
    },
    [packagePath, packageFiles],
  );
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByText("Import Scrivener Project…").click();
  const dialog = page.getByRole("dialog", { name: "Import from Scrivener" });
  await dialog.waitFor();
  return { page, dialog };
}

const groupBox = (dialog, index) => dialog.locator(`[data-group-box="${index}"]`);
const counts = (dialog, index) => groupBox(dialog, index).locator("[data-counts]").textContent();

describe("the Scrivener routing dialog", () => {
  test("routes groups by their roles and counts the chapters of the suggested depth; − and + move it", async () => {
    const { page, dialog } = await openImportDialog();
    assert.equal(await dialog.getByLabel("Route Manuscript").inputValue(), "main");
    assert.equal(await dialog.getByLabel("Route Research").inputValue(), "skip");
    assert.equal(await dialog.getByLabel("Route Characters").inputValue(), "other");
    assert.equal(await groupBox(dialog, 0).locator("[data-depth]").textContent(), "2");
    assert.equal(await counts(dialog, 0), "3 chapters · 4 scenes");
    assert.equal(await groupBox(dialog, 1).locator("[data-counts]").count(), 0, "a skipped group has no counts");
    assert.equal(await dialog.locator("[data-chapter]").count(), 4);
    assert.equal(await counts(dialog, 3), "1 chapter · 3 scenes, including 1 parent document's own text");
    assert.match(await dialog.locator('[data-binder-row="3/0"]').textContent(), /Bundle· 3$/);

    await groupBox(dialog, 0).getByRole("button", { name: "Shallower" }).click();
    assert.equal(await counts(dialog, 0), "2 chapters · 4 scenes");
    assert.equal(await groupBox(dialog, 0).getByRole("button", { name: "Shallower" }).isDisabled(), true);
    await groupBox(dialog, 0).getByRole("button", { name: "Deeper" }).click();
    assert.equal(await counts(dialog, 0), "3 chapters · 4 scenes");
    assert.equal(await groupBox(dialog, 0).getByRole("button", { name: "Deeper" }).isDisabled(), true);
    await page.close();
  });

  test("in manual mode the clicked folders are the chapters; every group on Skip disables Import", async () => {
    const { page, dialog } = await openImportDialog();
    await dialog.getByRole("button", { name: "Select manually" }).click();
    await dialog.getByText("click a folder to mark").waitFor();
    assert.equal(await groupBox(dialog, 0).getByText("Chapter depth").count(), 0);
    assert.equal(await counts(dialog, 0), "0 chapters · 4 scenes");
    await dialog.locator('[data-binder-row="0/0/0"]').click();
    assert.equal(await counts(dialog, 0), "1 chapter · 4 scenes");
    assert.match(await dialog.locator('[data-binder-row="0/0/0"]').textContent(), /Ch 1· 2$/);
    await dialog.locator('[data-binder-row="0/0"]').click();
    assert.equal(await counts(dialog, 0), "1 chapter · 4 scenes", "the part holds the chapter: its documents are its scenes");

    const importButton = dialog.getByRole("button", { name: "Import", exact: true });
    assert.equal(await importButton.isDisabled(), false);
    await dialog.getByLabel("Route Manuscript").selectOption("skip");
    await dialog.getByLabel("Route Characters").selectOption("skip");
    await dialog.getByLabel("Route Letters").selectOption("skip");
    assert.equal(await importButton.isDisabled(), true);
    await dialog.getByLabel("Route Characters").selectOption("main");
    assert.equal(await importButton.isDisabled(), false);
    await page.close();
  });

  test("Import replaces the project with a board per routed target, the text intact and an Imported version per card", async () => {
    const { page, dialog } = await openImportDialog();
    await dialog.getByRole("button", { name: "+ Add" }).click();
    await dialog.getByLabel("Board 3 name").fill("Cast");
    await dialog.getByLabel("Route Characters").selectOption({ label: "Cast" });
    await dialog.getByRole("button", { name: "Import", exact: true }).click();
    await page.waitForFunction(() => window.boardFixture.store.get().planners.some((b) => b.name === "Manuscript") && window.boardFixture.store.get().loaded);
    await page.locator('[data-slot]').first().waitFor();

    const state = await page.evaluate(() => {
      const s = window.boardFixture.store.get();
      const { titles, stackTitles, stackNotes } = s.planners.find((b) => b.name === "Manuscript");
      const cast = s.planners.find((b) => b.name === "Cast");
      const other = s.planners.find((b) => b.name === "Other");
      return { names: s.planners.map((b) => b.name), board: { titles, stackTitles, stackNotes }, other: { titles: cast.titles }, letters: other.stackNotes[0] };
    });
    assert.deepEqual(state.names, ["Manuscript", "Other", "Cast"]);
    // The parent document's own text is the beat before its sub-document.
    assert.equal(state.letters.length, 3);
    assert.match(state.letters[1], /<p>Dear Mara\.<\/p>/);
    assert.deepEqual(state.board.titles.slice(0, 3), ["Ch 1", "Ch 2", "Ch 3"]);
    assert.deepEqual(state.board.stackTitles.slice(0, 3), [["Arrival", "Storm"], ["Wreck"], ["Rescue"]]);
    const arrival = state.board.stackNotes[0][0];
    assert.match(arrival, /<p>She said, \u201CDon\u2019t\.\u201D \u2014 Caf\u00e9\.<\/p>/);
    assert.match(state.board.stackNotes[2][0], /<p><strong>Found<\/strong> them\.<\/p>/);
    assert.equal(state.board.stackNotes[0][1], null);
    assert.equal(state.other.titles[0], "Mara");
    assert.equal(await page.getByText("Kept until import").count(), 0);

    const beatId = /data-beat-id="([^"]+)"/.exec(arrival)[1];
    const versions = await page.waitForFunction(
      (id) => {
        const text = window.boardFixture.shell.fs.read(`/home/writer/.local/share/app.quillarc.desktop/pv-beat-snaps-v1-${id}.json`);
        return text ? JSON.parse(text) : null;
      },
      beatId,
    );
    const [version] = await versions.jsonValue();
    assert.equal(version.label, "Imported");
    assert.match(version.html, /Don\u2019t/);
    await page.close();
  });
});
