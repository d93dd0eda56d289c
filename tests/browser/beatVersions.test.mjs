// Beat versions and track changes in Chromium: the beat writer fixture page
// over the stand-in desktop program, so versions land in working files.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { boardFixture, boardSeed, openBoardPage, openPages } from "./pages.mjs";

const config = new URL("./fixtures/beatVersions.vite.config.mjs", import.meta.url).pathname;

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BEAT_VERSIONS_FIXTURE_OUT" } });
});
after(() => pages?.close());

async function openWriter(page, slot) {
  if (page.url() === "about:blank") await page.goto(pages.origin);
  await page.waitForFunction(() => !!window.bw);
  await page.evaluate((s) => window.bw.open(s), slot);
  const editor = page.locator("[data-beat-editor]");
  await editor.evaluate((el) => {
    el.focus();
    getSelection().selectAllChildren(el);
    getSelection().collapseToEnd();
  });
  return editor;
}

const close = (page) => page.getByRole("button", { name: "Close", exact: true }).click();
const beatIdOf = (page, slot) => page.evaluate((s) => /data-beat-id="([^"]+)"/.exec(window.bw.state.beats[s].note ?? "")?.[1] ?? null, slot);
/** The versions file of a beat once it holds `count` versions. */
async function versionsFile(page, beatId, count) {
  const handle = await page.waitForFunction(
    ([id, n]) => {
      const text = window.shell.fs.read(`${window.shell.dirs.appLocalData}/pv-beat-snaps-v1-${id}.json`);
      const list = text ? JSON.parse(text) : [];
      return list.length === n ? list : null;
    },
    [beatId, count],
  );
  return handle.jsonValue();
}

describe("versions", () => {
  test("closing after an edit keeps the prose before it; Restore brings it back; Save now, rename and delete are stored", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await openWriter(page, 0);
    await close(page);
    const beatId = await beatIdOf(page, 0);
    // The plain note's first close keeps it as it was.
    const [first] = await versionsFile(page, beatId, 1);
    assert.equal(first.html, "First line\n\nSecond line");

    await openWriter(page, 0);
    await page.keyboard.type(" typed");
    await close(page);
    const list = await versionsFile(page, beatId, 2);
    assert.match(list[0].label, /^Before edits · /);
    assert.equal(list[0].auto, true);
    assert.equal(list[0].html, "<p>First line</p><br><p>Second line</p>");

    const editor = await openWriter(page, 0);
    await page.getByRole("button", { name: "Versions" }).click();
    const rows = page.locator("[data-version-row]");
    assert.equal(await rows.count(), 2);
    await rows.first().hover();
    await rows.first().getByRole("button", { name: "Restore" }).click();
    assert.equal(await page.locator("[data-versions-popup]").count(), 0);
    assert.equal(await editor.evaluate((el) => el.innerText.includes("typed")), false);

    await page.getByRole("button", { name: "Versions" }).click();
    await page.getByRole("button", { name: "+ Save now" }).click();
    await page.locator("[data-version-row]").first().getByTitle("Click to rename").click();
    const name = page.getByRole("textbox", { name: "Snapshot name" });
    await name.fill("Draft one");
    await name.press("Enter");
    const named = await page.waitForFunction(
      (id) => {
        const list = JSON.parse(window.shell.fs.read(`${window.shell.dirs.appLocalData}/pv-beat-snaps-v1-${id}.json`) ?? "[]");
        return list[0]?.label === "Draft one" ? list : null;
      },
      beatId,
    );
    const saved = await named.jsonValue();
    assert.equal(saved.length, 3);
    assert.equal(saved[0].html.includes("typed"), false);
    assert.equal(saved[0].html.includes("sense-hi"), false);

    const row = page.locator("[data-version-row]").first();
    await row.hover();
    await row.getByTitle("Delete snapshot").click();
    await versionsFile(page, beatId, 2);
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("[data-versions-popup]").count(), 0);
    assert.equal(await page.locator("[data-beat-editor]").count(), 1);
    await page.close();
  });
});

describe("a duplicated beat", () => {
  test("the copy opened takes a new beat id with a copy of the versions, and each list then goes its own way", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(pages.origin);
    await page.waitForFunction(() => !!window.bw);
    const marked = '<span data-beat-id="b-shared" style="display:none"></span><p>Same prose.</p>';
    await page.evaluate((note) => {
      window.shell.fs.write(`${window.shell.dirs.appLocalData}/pv-beat-snaps-v1-b-shared.json`, JSON.stringify([{ ts: 1, label: "Snapshot 09:00", html: "<p>Old.</p>" }]));
      window.bw.setNote(0, note);
      window.bw.setNote(1, note);
    }, marked);
    await openWriter(page, 1);
    await page.keyboard.type(" Changed.");
    await close(page);
    const copyId = await beatIdOf(page, 1);
    assert.notEqual(copyId, "b-shared");
    assert.equal(await beatIdOf(page, 0), "b-shared");
    const copied = await versionsFile(page, copyId, 2);
    assert.deepEqual(copied.map((v) => v.html), ["<p>Same prose.</p>", "<p>Old.</p>"]);
    assert.equal((await versionsFile(page, "b-shared", 1))[0].html, "<p>Old.</p>");
    await page.close();
  });
});

describe("duplicating a beat on the board", () => {
  let boardPages;
  before(async () => {
    boardPages = await openPages({ fixture: boardFixture });
  });
  after(() => boardPages?.close());

  test("the copy's note takes a new beat id and its versions start as a copy of the source's", async () => {
    const board = {
      id: "board-dup",
      name: "Harbour",
      slotIds: [-1],
      titles: ["Dock"],
      notes: ['<span data-beat-id="b-dup" style="display:none"></span><p>The dock at dawn.</p>'],
      chapterTitles: ["Track 1"],
    };
    const old = [{ ts: 1, label: "Snapshot 09:00", html: "<p>Old.</p>" }];
    const seed = boardSeed([board]);
    seed.files = { "pv-beat-snaps-v1-b-dup.json": JSON.stringify(old) };
    const page = await openBoardPage(boardPages, seed);
    await page.getByTitle("Duplicate stack").first().click();
    const notes = await page.waitForFunction(() => {
      const { board } = window.boardFixture.store.get();
      return board.slotTitles[1] === "Dock (copy)" ? board.slotNotes.slice(0, 2) : null;
    });
    const [source, copy] = await notes.jsonValue();
    const idOf = (note) => /data-beat-id="([^"]+)"/.exec(note)?.[1];
    assert.equal(idOf(source), "b-dup");
    assert.notEqual(idOf(copy), "b-dup");
    assert.equal(copy.replace(/<span[^>]*><\/span>/, ""), "<p>The dock at dawn.</p>");
    const copied = await page.waitForFunction(
      (id) => {
        const { shell } = window.boardFixture;
        return shell.fs.read(`${shell.dirs.appLocalData}/pv-beat-snaps-v1-${id}.json`) ?? null;
      },
      idOf(copy),
    );
    assert.deepEqual(JSON.parse(await copied.jsonValue()), old);
    await page.close();
  });
});

describe("track changes", () => {
  test("an untouched plain note shows no change; a typed word is marked inserted; Revert to original restores the note", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(pages.origin);
    await page.waitForFunction(() => !!window.bw);
    await page.evaluate(() => window.bw.setNote(1, "Plain one\nPlain two"));
    const editor = await openWriter(page, 1);
    await page.getByRole("button", { name: "Changes" }).click();
    await page.getByText("No changes yet — start writing then click").waitFor();
    await page.getByRole("button", { name: "Hide diff" }).click();

    await editor.evaluate((el) => el.focus());
    await page.keyboard.type(" extra");
    await page.getByRole("button", { name: "Changes" }).click();
    const view = page.locator("[data-changes-view]");
    assert.deepEqual((await view.locator("ins").allInnerTexts()).map((t) => t.trim()), ["extra"]);
    assert.equal(await view.locator("del").count(), 0);
    assert.equal(await editor.isVisible(), false);

    await page.getByRole("button", { name: "Revert to original" }).click();
    assert.equal(await view.count(), 0);
    assert.equal(await editor.evaluate((el) => el.innerHTML), "<p>Plain one</p><p>Plain two</p>");
    await page.close();
  });
});

describe("micro-revision", () => {
  test("the keys step through the sentences, an edit lands on its own copy of a repeated sentence, and typing pauses play", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(pages.origin);
    await page.waitForFunction(() => !!window.bw);
    await page.evaluate(() => window.bw.setNote(1, "<p>He nodded. She left.</p><p>He nodded.</p>"));
    const editor = await openWriter(page, 1);
    await page.getByRole("button", { name: "Micro-Revision" }).click();
    const overlay = page.getByRole("dialog", { name: "Micro-Revision" });
    const position = overlay.locator("[data-mr-position]");
    const sentence = overlay.getByRole("textbox", { name: "Current sentence" });
    assert.equal(await position.innerText(), "1 / 3");

    // The arrows move only while the text area does not have focus; a move gives it the focus.
    const pressAway = async (key) => {
      await sentence.evaluate((el) => el.blur());
      await page.keyboard.press(key);
    };
    await pressAway("ArrowRight");
    await page.keyboard.press("ArrowRight");
    assert.equal(await position.innerText(), "2 / 3");
    await pressAway("ArrowDown");
    assert.equal(await position.innerText(), "3 / 3");
    await sentence.fill("He shrugged.");
    await pressAway("ArrowUp");
    assert.equal(await position.innerText(), "2 / 3");
    assert.equal(await editor.evaluate((el) => el.innerHTML), "<p>He nodded. She left.</p><p>He shrugged.</p>");

    // Typing while playing pauses, so the sentence being edited stays on screen.
    await pressAway("ArrowLeft");
    await overlay.getByRole("button", { name: "Play" }).click();
    await sentence.press("End");
    await sentence.type(" Slowly.");
    await overlay.getByRole("button", { name: "Play" }).waitFor();
    assert.equal(await position.innerText(), "1 / 3");

    // Escape keeps the edit and closes the overlay, not the writer.
    await page.keyboard.press("Escape");
    assert.equal(await overlay.count(), 0);
    assert.equal(await editor.evaluate((el) => el.innerHTML), "<p>He nodded. Slowly. She left.</p><p>He shrugged.</p>");
    await page.close();
  });
});

describe("split view", () => {
  test("opens a second beat beside the first; File › Save and closing write its text to that beat; moving onto it closes the split first", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1400, height: 800 } });
    await page.goto(pages.origin);
    await page.waitForFunction(() => !!window.bw);
    await page.evaluate(() => window.bw.setNote(1, "Plain first\nPlain second"));
    await openWriter(page, 0);
    await page.getByRole("button", { name: "Split View" }).click();
    const picker = page.locator("[data-split-picker]");
    await picker.getByText("Choose a scene to open").waitFor();
    assert.deepEqual(await picker.locator("[data-split-beat]").allInnerTexts(), ["2\nDeparture"]);
    await picker.locator("[data-split-beat]").click();

    const pane = page.getByRole("textbox", { name: "Split pane text" });
    assert.equal(await pane.evaluate((el) => el.innerHTML), "<p>Plain first</p><p>Plain second</p>");
    await pane.evaluate((el) => {
      el.focus();
      getSelection().selectAllChildren(el);
      getSelection().collapseToEnd();
    });
    await page.keyboard.type(" and more");
    await page.evaluate(() => window.dispatchEvent(new CustomEvent("vantry-file-save")));
    const saved = (await bw(page)).saved.at(-1);
    assert.match(saved[1], /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span><p>Plain first<\/p><p>Plain second and more<\/p>$/);

    // The next beat is the one in the split: it closes, handing its text over, and the main pane shows that text.
    await page.getByRole("button", { name: "Next beat" }).click();
    assert.equal(await page.locator("[data-split-pane]").count(), 0);
    assert.match(await page.locator("[data-beat-editor]").innerText(), /Plain second and more/);
    await page.close();
  });

  test("a beat opened in the second pane whose id another note carries takes a new id with a copy of the versions", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1400, height: 800 } });
    await page.goto(pages.origin);
    await page.waitForFunction(() => !!window.bw);
    const marked = '<span data-beat-id="b-split" style="display:none"></span><p>Same prose.</p>';
    await page.evaluate((note) => {
      window.shell.fs.write(`${window.shell.dirs.appLocalData}/pv-beat-snaps-v1-b-split.json`, JSON.stringify([{ ts: 1, label: "Snapshot 09:00", html: "<p>Old.</p>" }]));
      window.bw.insertBefore(0, false);
      window.bw.setNote(1, note);
      window.bw.setNote(2, note);
    }, marked);
    await openWriter(page, 0);
    await page.getByRole("button", { name: "Split View" }).click();
    await page.locator("[data-split-picker] [data-split-beat]", { hasText: "Departure" }).click();
    const pane = page.getByRole("textbox", { name: "Split pane text" });
    await pane.evaluate((el) => {
      el.focus();
      getSelection().selectAllChildren(el);
      getSelection().collapseToEnd();
    });
    await page.keyboard.type(" Changed.");
    await page.getByTitle("Close split pane").click();
    const copyId = await beatIdOf(page, 2);
    assert.notEqual(copyId, "b-split");
    assert.equal(await beatIdOf(page, 1), "b-split");
    const copied = await versionsFile(page, copyId, 2);
    assert.deepEqual(copied.map((v) => v.html), ["<p>Same prose.</p>", "<p>Old.</p>"]);
    assert.equal((await versionsFile(page, "b-split", 1))[0].html, "<p>Old.</p>");
    await page.close();
  });
});

const bw = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.bw)));
