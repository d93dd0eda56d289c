// The beat writer in Chromium: a fixture page holds beats the way the planner
// page does and opens the writer on them; the tests type into the real
// editable page and read what the writer hands back to the page.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/beatWriter.vite.config.mjs", import.meta.url).pathname;
const MARKER = /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span>/;

let pages;
let browser;
let origin;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BEAT_WRITER_FIXTURE_OUT" } });
  ({ browser, origin } = pages);
});

after(() => pages?.close());

/** The fixture page with the writer open on a slot; the editor has the caret at its end. */
async function openWriter(slot = 1, options = {}, page = null) {
  page ??= await browser.newPage({ viewport: { width: 1280, height: 800 } });
  if (page.url() === "about:blank") await page.goto(origin);
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate(([s, o]) => window.bw.open(s, o), [slot, options]);
  const editor = page.locator("[data-beat-editor]");
  // The caret goes to the end without a key, since every key-down is counted.
  await editor.evaluate((el) => {
    el.focus();
    getSelection().selectAllChildren(el);
    getSelection().collapseToEnd();
  });
  return { page, editor };
}

const bw = (page) => page.evaluate(() => JSON.parse(JSON.stringify({ ...window.bw, state: window.bw.state })));
const close = (page) => page.getByRole("button", { name: "Close", exact: true }).click();

describe("opening and closing", () => {
  test("a plain note comes back as paragraphs with a marker, an empty note stays empty, and no session is kept", async () => {
    const { page } = await openWriter(0);
    await close(page);
    await openWriter(1, {}, page);
    await close(page);
    const { notes, sessions, closed } = await bw(page);
    assert.equal(closed, 2);
    assert.equal(notes.length, 2);
    assert.equal(notes[0][0], 0);
    assert.match(notes[0][1], MARKER);
    assert.equal(notes[0][1].replace(MARKER, ""), "<p>First line</p><br><p>Second line</p>");
    assert.deepEqual(notes[1], [1, ""]);
    assert.deepEqual(sessions, []);

    // Reopened, the note keeps its beat id and its content.
    await openWriter(0, {}, page);
    await close(page);
    const again = await bw(page);
    assert.equal(again.notes[2][1], notes[0][1]);
    await page.close();
  });

  test("Escape closes the find bar first and then the writer", async () => {
    const { page } = await openWriter(1);
    await page.keyboard.press("Control+f");
    await page.getByPlaceholder("Find…").waitFor();
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("[data-find-bar]").count(), 0);
    assert.equal((await bw(page)).closed, 0);
    await page.keyboard.press("Escape");
    assert.equal((await bw(page)).closed, 1);
    await page.close();
  });
});

describe("editing keys", () => {
  const cases = [
    ["two hyphens become an em dash", (k) => k.type("a--b"), "<p>a—b</p>"],
    ["a hyphen after a letter stays", (k) => k.type("a-b -"), "<p>a-b -</p>"],
    ["quotes open at the start, after a space and after a bracket, and close after a letter", (k) => k.type('"Hi" ("x"'), "<p>“Hi” (“x”</p>"],
  ];
  for (const [name, typing, html] of cases) {
    test(name, async () => {
      const { page } = await openWriter(1);
      await typing(page.keyboard);
      await close(page);
      // What the card holds at the close: a slow machine may have handed over part of the typing at a pause before.
      const [, note] = (await bw(page)).notes.at(-1);
      assert.equal(note.replace(MARKER, ""), html);
      await page.close();
    });
  }

  test("with smart quotes off a straight quote stays straight", async () => {
    const { page } = await openWriter(1, { smartQuotes: false });
    await page.keyboard.type('"Hi"');
    await close(page);
    assert.equal((await bw(page)).notes.at(-1)[1].replace(MARKER, ""), '<p>"Hi"</p>');
    await page.close();
  });

  test("in script mode Tab cycles the block's class both ways and the direct keys toggle it; outside it Tab does not", async () => {
    const { page, editor } = await openWriter(1, { writingStyle: "script" });
    await page.keyboard.type("INT. HALL");
    const blockClass = () => editor.evaluate((el) => el.firstElementChild?.getAttribute("class") ?? "");
    await page.keyboard.press("Tab");
    assert.equal(await blockClass(), "s-slug");
    await page.keyboard.press("Tab");
    assert.equal(await blockClass(), "s-action");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await blockClass(), "");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await blockClass(), "s-trans");
    await page.keyboard.press("Control+Shift+Digit3");
    assert.equal(await blockClass(), "s-char");
    await page.keyboard.press("Control+Shift+Digit3");
    assert.equal(await blockClass(), "");

    await page.keyboard.press("Alt+Shift+KeyB");
    assert.deepEqual((await bw(page)).styles, ["book"]);
    assert.equal(await editor.evaluate((el) => el.classList.contains("book-mode")), true);
    await editor.click();
    await page.keyboard.press("Tab");
    assert.equal(await blockClass(), "");
    await page.close();
  });
});

describe("writing sessions", () => {
  test("count keys from the opening, leave out a pause of 20 seconds and fill the cadence counters", async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.clock.install({ time: new Date("2026-03-01T09:00:00Z") });
    await page.goto(origin);
    // The clock runs while the page loads, which can take long on a busy
    // machine: pause well ahead of it, since only differences are checked.
    await page.clock.pauseAt(new Date("2026-03-01T10:00:00Z"));
    await page.waitForFunction(() => !!window.bw);
    await page.evaluate(() => window.bw.open(1));
    const editor = page.locator("[data-beat-editor]");
    await editor.click();
    await page.clock.fastForward(100);
    await page.keyboard.press("a");
    await page.clock.fastForward(20_000);
    await page.keyboard.press("b");
    await page.clock.fastForward(500);
    await page.keyboard.press("Backspace");
    await close(page);
    const [session] = (await bw(page)).sessions;
    assert.equal(session.end - session.start, 20_600);
    assert.deepEqual(
      { ...session, start: 0, end: 0 },
      { start: 0, end: 0, activeSec: 1, keystrokes: 3, inserts: 2, deletes: 1, pasteCount: 0, pasteChars: 0, cadence: [0, 1, 0, 0, 1, 0, 0, 1] },
    );
    await page.close();
  });

  test("one session spans a move to the next beat, which saves the current beat first", async () => {
    const { page } = await openWriter(0);
    await page.keyboard.type(" more");
    await page.getByRole("button", { name: "Next beat" }).click();
    await page.locator("[data-beat-editor]").click();
    await page.keyboard.type("New");
    await close(page);
    const { notes, sessions } = await bw(page);
    // Each beat's last prose, in the order the beats were first written (a pause may have handed over part of the typing before).
    const last = new Map(notes.map(([slot, note]) => [slot, note.replace(MARKER, "")]));
    assert.deepEqual([...last], [
      [0, "<p>First line</p><br><p>Second line more</p>"],
      [1, "<p>New</p>"],
    ]);
    assert.equal(sessions.length, 1);
    assert.equal(sessions[0].keystrokes, 8);
    await page.close();
  });
});

describe("paste, find and the recount", () => {
  test("a pasted image with a handler never reaches the page; the paste is counted", async () => {
    const { page, editor } = await openWriter(1);
    await editor.evaluate((el) => {
      const data = new DataTransfer();
      data.setData("text/html", '<p style="color:#fff">Hi<img src="x" onerror="window.pwned=1"></p>');
      data.setData("text/plain", "Hi");
      el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction((el) => el.textContent.includes("Hi"), await editor.elementHandle());
    assert.equal(await editor.locator("img").count(), 0);
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    await close(page);
    const { notes, sessions } = await bw(page);
    assert.doesNotMatch(notes[0][1], /img|onerror/);
    assert.match(notes[0][1], /Hi/);
    assert.equal(sessions[0].pasteCount, 1);
    assert.equal(sessions[0].pasteChars, 2);
    await page.close();
  });

  test("names outside ASCII are highlighted and counted, and find and replace works on them", async () => {
    const { page, editor } = await openWriter(0);
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Delete");
    await page.keyboard.type("Zoë met Élise.");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Zoëlle waved at zoë");
    await page.locator("[data-word-count]").filter({ hasText: "7 words" }).waitFor();

    await page.getByRole("button", { name: "Characters" }).click();
    assert.deepEqual(await editor.locator("span.char-hi").allTextContents(), ["Zoë", "Élise", "zoë"]);

    await page.getByRole("button", { name: "Find & Replace" }).click();
    await page.getByPlaceholder("Find…").fill("zoë");
    assert.equal(await page.locator("[data-find-counter]").textContent(), "1 / 3");
    await page.getByPlaceholder("Find…").press("Enter");
    assert.equal(await page.locator("[data-find-counter]").textContent(), "2 / 3");
    await page.getByPlaceholder("Replace with…").fill("Ana");
    await page.getByRole("button", { name: "Replace", exact: true }).click();
    assert.equal(await page.locator("[data-find-counter]").textContent(), "2 / 2");
    await page.getByRole("button", { name: "All", exact: true }).click();
    await close(page);
    // The writer hands its prose over while it is open too: the last note is the closed writer's.
    const [, note] = (await bw(page)).notes.at(-1);
    assert.equal(note.replace(MARKER, ""), "<p>Ana met Élise.</p><p>Analle waved at Ana</p>");
    await page.close();
  });
});

describe("the note reaches the page before anything saves or changes the board", () => {
  test("prose typed and then File › Save is saved, and the writer stays open", async () => {
    const { page } = await openWriter(1);
    await page.keyboard.type("Saved words");
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-file-save")));
    const { saved, closed } = await bw(page);
    assert.equal(closed, 0);
    assert.equal(saved.length, 1);
    assert.match(saved[0][1], MARKER);
    assert.equal(saved[0][1].replace(MARKER, ""), "<p>Saved words</p>");
    await page.close();
  });

  test("prose is kept when the page closes the writer itself, and a closed writer flushes nothing", async () => {
    const { page } = await openWriter(1);
    await page.keyboard.type("Kept");
    await page.evaluate(() => window.bw.drop());
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-file-save")));
    const { notes, saved, sessions } = await bw(page);
    assert.deepEqual(notes.map(([slot, note]) => [slot, note.replace(MARKER, "")]), [[1, "<p>Kept</p>"]]);
    assert.equal(saved[0][1].replace(MARKER, ""), "<p>Kept</p>");
    assert.equal(sessions.length, 1);
    await page.close();
  });

  for (const follow of [false, true]) {
    test(`the note lands on its own card after a card is inserted before it (${follow ? "request moved" : "request kept"})`, async () => {
      const { page } = await openWriter(0);
      await page.keyboard.type(" typed");
      await page.evaluate((f) => window.bw.insertBefore(0, f), follow);
      await page.keyboard.type(" after");
      await close(page);
      const { state } = await bw(page);
      assert.equal(state.beats[0].uid, "u-new-2");
      assert.equal(state.beats[0].note, null);
      assert.equal(state.beats[1].note.replace(MARKER, ""), "<p>First line</p><br><p>Second line typed after</p>");
      await page.close();
    });
  }
});
