// Spell checking in Chromium: the beat writer fixture page with the real
// spelling worker and dictionaries. The Spell Check panel walks the beat's
// misspellings, and the inline marks follow its language switch.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/spellCheck.vite.config.mjs", import.meta.url).pathname;

let pages;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "SPELL_CHECK_FIXTURE_OUT" } });
});

after(() => pages?.close());

/** A fresh page with the writer open on an empty beat holding `text`, checking in `language`. */
async function writerWith(text, language = "en_GB") {
  const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pages.origin);
  await page.evaluate((lang) => localStorage.setItem("sc_lang", lang), language);
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate(() => window.bw.open(1, { recordWriting: false }));
  const editor = page.locator("[data-beat-editor]");
  await editor.evaluate((el, prose) => {
    el.focus();
    document.execCommand("insertText", false, prose);
  }, text);
  return { page, editor };
}

const marked = (page) => page.evaluate(() => [...(CSS.highlights.get("pv-spell") ?? [])].map((range) => range.toString()));
const shownWord = (page) => page.locator("[data-spell-word]").textContent();

async function openPanel(page) {
  await page.getByRole("button", { name: "Spell check" }).click();
  const panel = page.getByRole("dialog", { name: "Spell Check" });
  await panel.waitFor();
  return panel;
}

/** Waits for the panel to show the word with its suggestions fetched. */
async function showing(page, word) {
  await page.locator("[data-spell-word]", { hasText: word }).waitFor();
  await page.getByRole("listbox", { name: "Suggestions" }).getByRole("option").first().waitFor();
}

describe("the Spell Check panel", () => {
  test("three changes in a row visit each misspelling once and leave the others' text alone", async () => {
    const { page, editor } = await writerWith("Teh wrold was ‘bigg’ today.");
    const panel = await openPanel(page);
    const visited = [];
    for (const word of ["Teh", "wrold", "bigg"]) {
      await showing(page, word);
      visited.push(await shownWord(page));
      await panel.getByRole("button", { name: "Change" }).click();
    }
    await panel.getByText("All done").waitFor();
    assert.deepEqual(visited, ["Teh", "wrold", "bigg"]);
    assert.equal(await editor.textContent(), "The world was ‘big’ today.");
    await page.close();
  });

  test("Ignore all skips the word's later tokens; Enter performs Change; Escape closes the panel only", async () => {
    const { page, editor } = await writerWith("zorp and zorp, then a wrold");
    const panel = await openPanel(page);
    await showing(page, "zorp");
    await panel.getByRole("button", { name: "Ignore all" }).click();
    await showing(page, "wrold");
    await page.keyboard.press("Enter");
    await panel.getByText("All done").waitFor();
    assert.equal(await editor.textContent(), "zorp and zorp, then a world");
    await page.keyboard.press("Escape");
    await panel.waitFor({ state: "detached" });
    assert.equal(await page.locator("[data-beat-editor]").count(), 1);
    await page.close();
  });

  test("switching to US English stores en_US, and the inline marks follow once the panel closes", async () => {
    const { page } = await writerWith("The colour of it.");
    await page.waitForFunction(() => CSS.highlights.has("pv-spell"));
    assert.deepEqual(await marked(page), []);
    const panel = await openPanel(page);
    await panel.getByText("All done").waitFor();
    await panel.getByTitle("American English").click();
    await showing(page, "colour");
    assert.equal(await page.evaluate(() => localStorage.getItem("sc_lang")), "en_US");
    await panel.getByTitle("Close (Esc)").click();
    await page.waitForFunction(() => [...(CSS.highlights.get("pv-spell") ?? [])].some((range) => range.toString() === "colour"));
    await page.close();
  });
});

describe("the spelling menu", () => {
  test("a right-click on a marked word offers suggestions, and one replaces only that word", async () => {
    const { page, editor } = await writerWith("She said ‘teh’ and teh.");
    await page.waitForFunction(() => (CSS.highlights.get("pv-spell")?.size ?? 0) === 2);
    const box = await page.evaluate(() => {
      const rect = [...CSS.highlights.get("pv-spell")][0].getBoundingClientRect();
      return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
    });
    await page.mouse.click(box.x, box.y, { button: "right" });
    const menu = page.locator("[data-spelling-menu]");
    await menu.getByText("Spelling").waitFor();
    await menu.getByRole("menuitem", { name: "the", exact: true }).click();
    assert.equal(await editor.textContent(), "She said ‘the’ and teh.");
    await page.waitForFunction(() => CSS.highlights.get("pv-spell")?.size === 1);
    await page.close();
  });
});
