// Compile Manuscript in Chromium: the real planner page on the board
// fixture. File › Export… opens it through the Compile Manuscript entry; a
// chapter's tick is mixed while one of its beats is unticked; a pasted image
// with a handler leaves nothing but text in the page designer; a PNG cover
// is stored as a JPEG; the save dialog's three answers keep the dialog open
// on cancel and failure and close it once written.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { boardFixture, boardSeed, openBoardPage, openPages } from "./pages.mjs";
import { png } from "./pngFixture.mjs";

const main = {
  id: "board-main",
  name: "Salt Road",
  slotIds: [-1, -1, -1, -1],
  titles: ["Dock", "Gulls", "Storm", "Charts"],
  notes: ["<p>The dock was quiet at dawn.</p>", "<p>Gulls wheeled <b>over</b> the masts.</p>", "<p>Rain came in sideways.</p>", "<p>Research only.</p>"],
  chapterTitles: ["Track 1", null, null, null],
  slotChapterTags: ["Harbour", "Harbour", "Open Sea", "Open Sea"],
  slotModes: [null, null, null, "research"],
};
const seed = boardSeed([main]);

let pages;
before(async () => {
  pages = await openPages({ fixture: boardFixture });
});
after(() => pages?.close());

async function openCompile() {
  const page = await openBoardPage(pages, seed, { viewport: { width: 1800, height: 1000 } });
  await page.getByRole("button", { name: "File ▾" }).click();
  await page.getByRole("menuitem", { name: /^Export…/ }).click();
  await page.getByRole("button", { name: /^Compile Manuscript/ }).click();
  const dialog = page.getByRole("dialog", { name: "Compile Manuscript" });
  await dialog.waitFor();
  return { page, dialog };
}

const summary = (dialog) => dialog.locator("[data-compile-summary]").innerText();

describe("Compile Manuscript in Chromium", () => {
  test("ticks: a chapter is mixed while one beat is out, research never counts", async () => {
    const { page, dialog } = await openCompile();
    assert.equal(await summary(dialog), "15 words · 3 beats");
    const harbour = dialog.getByRole("checkbox", { name: "Include Harbour" });
    assert.equal(await harbour.isChecked(), true);
    await dialog.locator('[data-compile-beat="1:-1"] input').uncheck();
    assert.equal(await harbour.evaluate((el) => el.indeterminate), true);
    assert.equal(await summary(dialog), "10 words · 2 beats");
    await harbour.click();
    assert.equal(await harbour.evaluate((el) => el.indeterminate), false);
    assert.equal(await summary(dialog), "15 words · 3 beats");
    assert.equal(await dialog.locator('[data-compile-beat="3:-1"] input').isDisabled(), true);
    assert.match(await dialog.locator('[data-compile-beat="3:-1"]').innerText(), /RESEARCH/);
    await page.close();
  });

  test("the page designer keeps only clean text of a paste; a PNG cover is stored as a JPEG", async () => {
    const { page, dialog } = await openCompile();
    await dialog.getByRole("tab", { name: "Front & Back Matter" }).click();
    await dialog.locator('[data-matter-list="front"]').getByRole("button", { name: "+ Add" }).click();
    await dialog.getByRole("button", { name: "Dedication" }).click();
    const preview = dialog.locator("[data-matter-preview]");
    await preview.click();
    await preview.evaluate((el) => {
      getSelection().selectAllChildren(el);
      const data = new DataTransfer();
      data.setData("text/html", '<p>For <b>Mara</b><img src="x" onerror="window.pasted=1"></p>');
      data.setData("text/plain", "For Mara");
      el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await dialog.getByRole("textbox", { name: "Page title" }).click();
    const stored = await page.waitForFunction(() => {
      const pages = window.boardFixture.store.get().board.compileMeta?.pages ?? [];
      return pages[0]?.html.includes("Mara") ? pages[0].html : null;
    });
    const html = await stored.jsonValue();
    assert.doesNotMatch(html, /onerror|<img/);
    assert.equal(await page.evaluate(() => window.pasted), undefined);

    await dialog.locator("[data-compile-cover-input]").setInputFiles({ name: "cover.png", mimeType: "image/png", buffer: png(3200, 2400) });
    await dialog.getByRole("img", { name: "EPUB cover preview" }).waitFor();
    const cover = await page.waitForFunction(() => {
      const { shell } = window.boardFixture;
      const text = shell.fs.read(`${shell.dirs.appLocalData}/pv-compile-cover-v1-board-main.json`);
      return text ? JSON.parse(text) : null;
    });
    assert.match(await cover.jsonValue(), /^data:image\/jpeg;base64,/);
    assert.equal(await dialog.getByRole("button", { name: "Replace image" }).count(), 1);
    await page.close();
  });

  test("a cancelled or failed save keeps the dialog with its ticks; a written one closes it", async () => {
    const { page, dialog } = await openCompile();
    await dialog.locator('[data-compile-beat="2:-1"] input').uncheck();
    await dialog.getByRole("button", { name: "EPUB" }).click();
    const compile = dialog.getByRole("button", { name: "Compile", exact: true });

    await page.evaluate(() => window.boardFixture.shell.dialogs.answer(null));
    await compile.click();
    await page.waitForFunction(() => window.boardFixture.shell.dialogs.pending() === 0);
    await compile.waitFor();
    assert.equal(await dialog.locator('[data-compile-beat="2:-1"] input').isChecked(), false);

    await page.evaluate(() => window.boardFixture.shell.dialogs.answer("/home/writer/no such folder/salt-road.epub"));
    await compile.click();
    await dialog.getByRole("alert").getByText("The manuscript could not be written.").waitFor();
    assert.equal(await dialog.locator('[data-compile-beat="2:-1"] input').isChecked(), false);

    await page.evaluate(() => window.boardFixture.shell.dialogs.answer("/home/writer/salt-road.epub"));
    await compile.click();
    await dialog.waitFor({ state: "detached" });
    const size = await page.evaluate(() => window.boardFixture.shell.fs.read("/home/writer/salt-road.epub")?.length ?? 0);
    assert.ok(size > 1000);
    await page.close();
  });
});
