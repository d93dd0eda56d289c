// The manuscript view in the real program: opened from the view switch on a
// project with chapters, it shows the scenes in chapter order; text typed
// with real keys (Enter included) and saved at once with Ctrl+S is in the
// file in paragraphs; a paste is cleaned; the edit is on the card after the
// view closes and after a reload; the outline counts the words the compile
// dialog counts, and the OPML export on disk keeps each paragraph apart.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, until, waitInPage } from "./harness.mjs";
import { answerSaveDialog } from "./nativeDialogs.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [-1, -1, -1, null],
      chapterTitles: ["Track 1", null, null, null],
      titles: ["Harbour", "Mill", "Chapel", null],
      notes: ["<p>The boats came in.</p>", null, "<p>Bells rang &mdash; twice.</p>", null],
      slotChapterTags: ["Storm", "Arrival", "Arrival", null],
      chapterOrder: ["Arrival", "Storm"],
    },
  ],
  activeId: "b1",
});

const find = (driver, script) => waitInPage(driver, script);

// The release notes of this version count as seen, so their dialog never comes up over the view.

const openManuscript = async (driver) => {
  await driver.executeScript("[...document.querySelectorAll('[data-tour=\"view-controls\"] button')].find((b) => b.textContent.startsWith('Manuscript')).click()");
  await find(driver, "return !!document.querySelector('[data-document-view] [data-doc-page]')");
};

const pageSelector = (beatId) => `[data-doc-beat="${beatId}"] [data-doc-page]`;

/** Gives the page the caret at its end, so the keys the X server sends land there. */
const caretAtEnd = (driver, beatId) =>
  driver.executeScript(
    `const el = document.querySelector(arguments[0]);
     el.focus();
     getSelection().selectAllChildren(el);
     getSelection().collapseToEnd();`,
    pageSelector(beatId),
  );

describe("the manuscript view in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let novel;
  let window;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText));
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await find(driver, "return !!document.querySelector('#scene-card-1 [data-chapter-row]')");
    window = execFileSync("xdotool", ["search", "--sync", "--onlyvisible", "--name", "Novel.qlrc"], { encoding: "utf8" }).trim().split("\n")[0];
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  /** The slot's note in the project file once it matches. */
  const savedNote = (slot, pattern) =>
    until(() => {
      const note = JSON.parse(readFileSync(novel, "utf8")).planners[0].notes?.[slot];
      return note && pattern.test(note) && note;
    }, `the saved file to hold the note of slot ${slot} matching ${pattern}`);

  const keys = (...args) => {
    execFileSync("xdotool", ["windowfocus", "--sync", window]);
    execFileSync("xdotool", [...args]);
  };

  it("shows the scenes in chapter order, and typed text saved at once is in the file in paragraphs", async () => {
    const { driver } = app;
    await openManuscript(driver);
    const order = await driver.executeScript("return [...document.querySelectorAll('[data-doc-beat]')].map((b) => b.dataset.docBeat)");
    assert.deepEqual(order, ["b-Arrival-1", "b-Arrival-2", "b-Storm-0"]);

    await caretAtEnd(driver, "b-Arrival-1");
    keys("type", "--delay", "20", "Gulls");
    keys("key", "Return");
    keys("type", "--delay", "20", "cried");
    await find(driver, `return document.querySelector(${JSON.stringify(pageSelector("b-Arrival-1"))}).textContent === "Gullscried"`);
    keys("key", "--clearmodifiers", "ctrl+s");
    assert.match(await savedNote(1, /./), /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span><p>Gulls<\/p><p>cried<\/p>$/);
  });

  it("cleans a paste, keeps the edit on the card when the view closes and after a reload", async () => {
    const { driver } = app;
    await caretAtEnd(driver, "b-Storm-0");
    await driver.executeScript(
      `const el = document.querySelector(arguments[0]);
       const data = new DataTransfer();
       data.setData("text/html", '<p class="x" style="font-family: Comic Sans">Rope <img src="http://example.invalid/t.png" onerror="window.hit = 1">held</p>');
       data.setData("text/plain", "Rope held");
       el.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));`,
      pageSelector("b-Storm-0"),
    );
    await find(driver, `return document.querySelector(${JSON.stringify(pageSelector("b-Storm-0"))}).textContent.includes("Rope held")`);
    const html = await driver.executeScript("return document.querySelector(arguments[0]).innerHTML", pageSelector("b-Storm-0"));
    assert.doesNotMatch(html, /img|onerror|class=|Comic/);

    keys("key", "Escape");
    await find(driver, "return !document.querySelector('[data-document-view]')");
    // Saved after the view closed, the file holds what the closing wrote to the card.
    keys("key", "--clearmodifiers", "ctrl+s");
    await savedNote(0, /Rope held/);
    await driver.navigate().refresh();
    await find(driver, "return !!document.querySelector('#scene-card-1 [data-chapter-row]')");
    await openManuscript(driver);
    const texts = await driver.executeScript(
      "return [arguments[0], arguments[1]].map((s) => document.querySelector(s).innerHTML)",
      pageSelector("b-Arrival-1"),
      pageSelector("b-Storm-0"),
    );
    assert.equal(texts[0], "<p>Gulls</p><p>cried</p>");
    assert.match(texts[1], /^<p>The boats came in\..*Rope held/);
    assert.doesNotMatch(texts[1], /img|onerror|class=|Comic/);
  });

  it("counts the words the compile dialog counts, and writes an OPML file whose notes keep their paragraphs apart", async () => {
    const { driver } = app;
    const total = await find(driver, "return document.querySelector('[data-doc-total]')?.textContent");
    const words = Number(/^([\d,]+) words$/.exec(total)[1].replaceAll(",", ""));
    assert.ok(words > 0, total);
    await driver.executeScript("document.querySelector('[title^=\"Compile a submission-ready manuscript\"]').click()");
    const footer = await find(driver, "return [...document.querySelectorAll('[role=dialog] *')].map((e) => e.textContent).find((t) => /^[\\d,]+ words · /.test(t))");
    assert.match(footer, new RegExp(`^${words} words · 3 beats`));
    await driver.executeScript("[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === '×' || b.getAttribute('aria-label') === 'Close').click()");
    await find(driver, "return !document.getElementById('compile-title')");

    const target = join(home, "Documents", "Draft.opml");
    await driver.executeScript("document.querySelector('[title=\"Export to Scrivener via OPML\"]').click()");
    answerSaveDialog(target);
    await until(() => existsSync(target), "the OPML export to be written");
    assert.match(readFileSync(target, "utf8"), /<outline text="Mill" _note="Gulls&#10;&#10;cried"\/>/);
  });
});
