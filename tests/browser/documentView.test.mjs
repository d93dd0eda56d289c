// The manuscript view in Chromium over the real planner page: the scenes in
// chapter order with the outline and counts, typing saved to the card on
// close, Enter making paragraphs, a cleaned paste, find and replace, focus
// and typewriter modes, the type settings, the sprint bar and the screen
// without chapters.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/planner.vite.config.mjs", import.meta.url).pathname;

const long = (word, n) => `<p>${Array.from({ length: n }, () => word).join(" ")}</p>`.repeat(6);

// Chapter 2 comes first in the chapter order; "Chapter 1" lists slot 2 before slot 0. Slot 3 is research.
const project = {
  version: 1,
  activeId: "novel-1",
  planners: [
    {
      id: "novel-1",
      name: "Salt & Stone",
      slotIds: [-1, -1, -1, -1, -1, -1, -1],
      titles: ["Opening", "Storm", "Harbour", "Notes", "Long one", "Long two", "Long three"],
      notes: ["<p>The storm came early.</p>", "Rain fell.\nThe storm broke.", "<p>Quiet water.</p>", "research only", long("sea", 60), long("salt", 60), long("wind", 60)],
      slotChapterTags: ["Chapter 1", "Chapter 2", "Chapter 1", "Chapter 1", "Chapter 3", "Chapter 3", "Chapter 3"],
      slotModes: ["writing", "writing", "writing", "research", "writing", "writing", "writing"],
      slotSynopses: [null, "The storm hits the harbour.", null, null, null, null, null],
      chapterOrder: ["Chapter 2", "Chapter 1", "Chapter 3"],
      chapterSlotOrder: { "Chapter 1": [2, 0] },
      targetWordCount: 4000,
    },
  ],
};

let pages;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "PLANNER_FIXTURE_OUT" } });
});

after(() => pages?.close());

async function openManuscript(file = project) {
  const page = await pages.browser.newPage({ viewport: { width: 1600, height: 900 } });
  await page.goto(pages.origin);
  await page.getByText("Welcome to Quillarc").waitFor();
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.getByText("Open…").click()]);
  await chooser.setFiles({ name: "Novel.qlrc", mimeType: "application/json", buffer: Buffer.from(JSON.stringify(file)) });
  await page.locator("#scene-card-1 [data-scene-card]").waitFor();
  await page.locator('[data-tour="view-controls"] button', { hasText: "Manuscript" }).click();
  await page.locator("[data-document-view]").waitFor();
  return page;
}

const notes = (page) => page.evaluate(() => window.planner.get().board.slotNotes);
const pageOf = (page, beatId) => page.locator(`[data-doc-beat="${beatId}"] [data-doc-page]`);

/** Puts the caret at the end of a page. */
async function caretAtEnd(page, beatId) {
  await pageOf(page, beatId).evaluate((el) => {
    el.focus();
    getSelection().selectAllChildren(el);
    getSelection().collapseToEnd();
  });
}

describe("listing and counts", () => {
  test("shows the scenes in chapter order with headings, the outline and the progress", async () => {
    const page = await openManuscript();
    const view = page.locator("[data-document-view]");
    assert.deepEqual(await view.locator("[data-doc-manuscript] h2").allTextContents(), ["Chapter 2", "Chapter 1", "Chapter 3"]);
    assert.deepEqual(await view.locator("[data-doc-beat]").evaluateAll((els) => els.map((e) => e.dataset.docBeat)), [
      "b-Chapter 2-1", "b-Chapter 1-2", "b-Chapter 1-0", "b-Chapter 3-4", "b-Chapter 3-5", "b-Chapter 3-6",
    ]);
    // The plain note is shown as paragraphs; the research note is not shown at all.
    assert.equal(await pageOf(page, "b-Chapter 2-1").innerHTML(), "<p>Rain fell.</p><p>The storm broke.</p>");
    assert.equal(await view.getByText("research only").count(), 0);
    const total = 4 + 5 + 2 + 3 * 360;
    assert.equal(await view.locator("[data-doc-total]").textContent(), `${total.toLocaleString()} / 4,000 words · ${Math.round((total / 4000) * 100)}%`);
    assert.match(await view.locator("[data-doc-outline]").textContent(), /3 chapters · 6 beats/);
    assert.equal(await view.locator('[data-outline-row="b-Chapter 2-1"]').getAttribute("data-active"), "true");
    assert.match(await view.locator("[data-doc-outline]").textContent(), /The storm hits the harbour\./);
    await page.close();
  });

  test("pressing an outline row brings its page to the top, and scrolling makes its row the active one", async () => {
    const page = await openManuscript();
    await page.locator('[data-outline-row="b-Chapter 3-5"]').click();
    await page.waitForFunction(() => {
      const col = document.querySelector("[data-doc-manuscript]");
      const block = document.querySelector('[data-doc-beat="b-Chapter 3-5"]');
      return Math.abs(block.getBoundingClientRect().top - col.getBoundingClientRect().top) < 2;
    });
    await page.locator("[data-doc-manuscript]").evaluate((el) => el.scrollBy(0, 1));
    await page.locator('[data-outline-row="b-Chapter 3-5"][data-active]').waitFor();
    assert.equal(await page.locator("[data-outline-row][data-active]").count(), 1);
    await page.close();
  });
});

describe("editing", () => {
  test("typing and closing at once keeps the text on the card; Enter makes paragraphs", async () => {
    const page = await openManuscript();
    await caretAtEnd(page, "b-Chapter 1-2");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Gulls cried.");
    await page.getByRole("button", { name: "Planner", exact: true }).click();
    await page.locator("[data-document-view]").waitFor({ state: "detached" });
    const note = (await notes(page))[2];
    assert.match(note, /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span><p>Quiet water\.<\/p><p>Gulls cried\.<\/p>$/);
    await page.close();
  });

  test("select all and retype keeps the beat's id", async () => {
    const marked = '<span data-beat-id="beat-42" style="display:none"></span><p>Old words.</p>';
    const file = structuredClone(project);
    file.planners[0].notes[0] = marked;
    const page = await openManuscript(file);
    await pageOf(page, "b-Chapter 1-0").click();
    await page.keyboard.press("Control+A");
    await page.keyboard.type("New words.");
    await page.keyboard.press("Escape");
    await page.locator("[data-document-view]").waitFor({ state: "detached" });
    assert.equal((await notes(page))[0], '<span data-beat-id="beat-42" style="display:none"></span><p>New words.</p>');
    await page.close();
  });

  test("a paste from a web page loses its image, handlers and classes", async () => {
    const page = await openManuscript();
    await caretAtEnd(page, "b-Chapter 1-0");
    await pageOf(page, "b-Chapter 1-0").evaluate((el) => {
      const data = new DataTransfer();
      data.setData("text/html", '<p class="x" onclick="alert(1)">Pasted <b>bold</b><img src="http://example.invalid/t.png" onerror="window.hit=1"></p>');
      data.setData("text/plain", "Pasted bold");
      el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    const html = await pageOf(page, "b-Chapter 1-0").innerHTML();
    assert.match(html, /Pasted <b>bold<\/b>/);
    assert.doesNotMatch(html, /img|onerror|onclick|class=/);
    await page.getByRole("button", { name: "Planner", exact: true }).click();
    assert.doesNotMatch((await notes(page))[0], /img|onerror|onclick|class=/);
    await page.close();
  });
});

describe("find and replace", () => {
  test("finds across pages, replaces one and then all, and writes the notes", async () => {
    const page = await openManuscript();
    await page.keyboard.press("Control+f");
    const find = page.getByPlaceholder("Find…");
    await find.fill("STORM");
    await find.press("Enter");
    const count = page.locator("[data-doc-find-count]");
    assert.equal(await count.textContent(), "1 of 2");
    await find.press("Enter");
    assert.equal(await count.textContent(), "2 of 2");
    await find.press("Shift+Enter");
    assert.equal(await count.textContent(), "1 of 2");
    await page.getByPlaceholder("Replace with…").fill("gale");
    await page.getByRole("button", { name: "Replace", exact: true }).click();
    assert.equal(await count.textContent(), "1 of 1");
    await page.getByRole("button", { name: "Replace all", exact: true }).click();
    const [opening, storm] = await notes(page);
    assert.match(storm, /<p>The gale broke\.<\/p>$/);
    assert.match(opening, /<p>The gale came early\.<\/p>$/);
    await find.fill("storm");
    await find.press("Enter");
    assert.equal(await count.textContent(), "No matches");
    // Escape in the bar closes the bar only; the next closes the view.
    await find.press("Escape");
    await page.locator("[data-doc-find]").waitFor({ state: "detached" });
    assert.equal(await page.locator("[data-document-view]").count(), 1);
    assert.equal(await page.locator("mark").count(), 0);
    await page.close();
  });
});

describe("modes and settings", () => {
  test("focus mode hides the outline and parts beats with stars; typewriter centres the typed page", async () => {
    const page = await openManuscript();
    await page.getByRole("button", { name: "Focus", exact: true }).click();
    assert.equal(await page.locator("[data-doc-outline]").count(), 0);
    assert.equal(await page.getByText("* * *").count(), 3);
    await page.getByRole("button", { name: "Focus", exact: true }).click();
    await page.getByRole("button", { name: "Typewriter", exact: true }).click();
    const column = page.locator("[data-doc-manuscript]");
    assert.equal(await column.evaluate((el) => el.scrollTop), 0);
    await caretAtEnd(page, "b-Chapter 3-6");
    await page.keyboard.type(" more");
    await page.waitForFunction(() => {
      const col = document.querySelector("[data-doc-manuscript]");
      const box = document.querySelector('[data-doc-beat="b-Chapter 3-6"] [data-doc-page]').getBoundingClientRect();
      const view = col.getBoundingClientRect();
      return Math.abs(box.top + box.height / 2 - (view.top + view.height / 2)) <= 41 || col.scrollTop + col.clientHeight >= col.scrollHeight - 1;
    });
    assert.ok((await column.evaluate((el) => el.scrollTop)) > 0);
    await page.close();
  });

  test("line spacing stops at 3.0 and the size at 12, both kept for the next opening", async () => {
    const page = await openManuscript();
    const spacing = page.locator("[data-doc-line-spacing]");
    const plus = page.getByTitle("Looser lines");
    for (let i = 0; i < 8; i++) await plus.click();
    assert.equal(await spacing.textContent(), "3.0");
    const smaller = page.getByTitle("Smaller text");
    for (let i = 0; i < 6; i++) await smaller.click();
    assert.equal(await page.locator("[data-doc-font-size]").textContent(), "12");
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem("doc-view-lineSpacing"), localStorage.getItem("doc-view-fontSize")]), ["3.0", "12"]);
    assert.equal(await pageOf(page, "b-Chapter 1-0").evaluate((el) => [el.style.lineHeight, el.style.fontSize].join()), "3,12px");
    await page.close();
  });

  test("the sprint button shows the sprint bar at the foot of the view and hides it again", async () => {
    const page = await openManuscript();
    const view = page.locator("[data-document-view]");
    await view.getByTitle("Sprint timer").click();
    await view.locator("[data-sprint-bar]").waitFor();
    await view.getByTitle("Sprint timer").click();
    await view.locator("[data-sprint-bar]").waitFor({ state: "detached" });
    await page.close();
  });

  test("without chapters the view says so, and Back returns to the board", async () => {
    const file = structuredClone(project);
    file.planners[0].slotChapterTags = [null, null, null, null, null, null, null];
    file.planners[0].chapterOrder = [];
    const page = await openManuscript(file);
    await page.getByText("There are no chapters here yet.", { exact: false }).waitFor();
    await page.getByRole("button", { name: "Back", exact: true }).click();
    await page.locator("[data-document-view]").waitFor({ state: "detached" });
    await page.close();
  });
});
