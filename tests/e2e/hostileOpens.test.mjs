// Hostile and huge project files opened in the real program: a named pipe
// nobody writes to or a link to a device, chosen as a project or an outline or standing in a
// Scrivener package, is refused at once with a message naming it and a Save
// right after is written; a project whose
// photos are self-expanding SVG drawings opens at once without them, with a
// notice and the rest of the project as saved; a project file, or a
// collaborator's copy, above the size bound is refused with a message that
// names the bound and nothing of it is read; and a large file under the
// bound opens behind the veil, and a large copy is read for Merge Story
// behind the dialog's moving dots, while the page goes on answering.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, symlinkSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();
const find = (driver, script) => waitInPage(driver, script);

const board = (fields) => ({ id: "b1", name: "Old Story", slotIds: [-1, -10], chapterTitles: ["Part 1", null], titles: ["Harbour", "Storm"], ...fields });
const projectText = JSON.stringify({ version: 1, planners: [board({})], activeId: "b1" });

// Nine levels of ten entities each: a billion "lol"s once expanded.
const laughs = `<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY lol "lol">${Array.from(
  { length: 9 },
  (_, n) => `<!ENTITY lol${n + 1} "${`&lol${n === 0 ? "" : n};`.repeat(10)}">`,
).join("")}]><svg xmlns="http://www.w3.org/2000/svg"><text>&lol9;</text></svg>`;
const svgPhoto = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(laughs)}`;
const jpegPhoto = "data:image/jpeg;base64,/9j/4AAQSkZJRgABAQ==";

const pipeMessage = (name) => `"${name}" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.`;
const mkfifo = (path) => execFileSync("mkfifo", [path]);

const titlesScript = "return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].map((t) => t.value).filter(Boolean).join(' | ')";
const boundMessage = "This project file is larger than 64 MB, more than Quillarc can open.";
const copyBoundMessage = "This file is larger than 64 MB, more than a merge can take.";

describe("hostile and huge project files in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let answers;
  let documents;

  const answerNextDialog = (path) => writeFileSync(answers, `${path}\n`);
  const nextAlert = (driver) => find(driver, "return window.__alerts.length > 0 && window.__alerts.shift()");
  const drawsAFrame = (driver) => driver.executeAsyncScript("requestAnimationFrame(() => arguments[0](true))");
  const menuEvent = (driver, name) => driver.executeScript(`window.dispatchEvent(new CustomEvent(${JSON.stringify(name)}))`);
  const openFile = async (driver, name, text) => {
    const path = join(documents, name);
    writeFileSync(path, text);
    answerNextDialog(path);
    await menuEvent(driver, "vantry-file-open");
  };
  /** Opens the plain project again, so each test starts from it. */
  const reset = async (driver) => {
    await driver.executeScript("[...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Cancel')?.click()");
    await find(driver, "return !document.querySelector('[role=dialog]')");
    await openFile(driver, "Novel.qlrc", projectText);
    await find(driver, `return document.title === 'Novel.qlrc — Quillarc' && !document.querySelector('[data-loading-overlay]') && (${titlesScript.slice(7)}) === 'Harbour | Storm'`);
    await driver.executeScript("window.__alerts = []");
  };

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    documents = join(home, "Documents");
    mkdirSync(documents);
    answers = join(home, "dialog-answers.txt");
    const novel = join(documents, "Novel.qlrc");
    writeFileSync(novel, projectText);
    app = await startProgram({ home, args: [novel], env: { QUILLARC_DIALOG_ANSWERS: answers } });
    const { driver } = app;
    const token = await signIn(dataDir);
    await find(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.executeScript("localStorage.setItem('qc-whats-new-seen', arguments[0])", appVersion);
    await driver.get("quillarc://localhost/planner");
    await find(driver, `return document.title === 'Novel.qlrc — Quillarc' && ${titlesScript.slice(7)} === 'Harbour | Storm'`);
    // Alerts are kept for the test rather than shown natively.
    await driver.executeScript("window.__alerts = []; window.alert = (message) => window.__alerts.push(String(message));");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  const clickFileMenuItem = async (driver, text) => {
    const fileButton = await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'File ▾')");
    await driver.executeScript("arguments[0].click()", fileButton);
    const entry = await find(driver, `return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].find((b) => b.textContent.includes(${JSON.stringify(text)}))`);
    await driver.executeScript("arguments[0].click()", entry);
  };
  const pipes = [
    ["a project file that is a named pipe", "Piped.qlrc", (path) => mkfifo(path), "Piped.qlrc", (driver) => menuEvent(driver, "vantry-file-open")],
    ["an outline that is a named pipe", "Piped.opml", (path) => mkfifo(path), "Piped.opml", (driver) => menuEvent(driver, "vantry-file-import")],
    ["a project file linked to a device that reads for ever", "Zero.qlrc", (path) => symlinkSync("/dev/zero", path), "Zero.qlrc", (driver) => menuEvent(driver, "vantry-file-open")],
    [
      "a Scrivener package whose document is a named pipe",
      "Piped.scriv",
      (path) => {
        mkdirSync(join(path, "Files", "Data", "SC-1"), { recursive: true });
        writeFileSync(join(path, "Piped.scrivx"), '<ScrivenerProject><Binder><BinderItem UUID="SC-1" Type="Text"><Title>Arrival</Title></BinderItem></Binder></ScrivenerProject>');
        mkfifo(join(path, "Files", "Data", "SC-1", "content.rtf"));
      },
      "Files/Data/SC-1/content.rtf",
      (driver) => clickFileMenuItem(driver, "Import Scrivener Project…"),
    ],
  ];
  for (const [name, file, make, named, start] of pipes) {
    it(`refuses ${name} at once with a message naming it, and a Save right after is written`, async () => {
      const { driver } = app;
      await reset(driver);
      const path = join(documents, file);
      make(path);
      answerNextDialog(path);
      await start(driver);
      assert.equal(await nextAlert(driver), pipeMessage(named));
      assert.equal(await drawsAFrame(driver), true);
      assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
      assert.equal(await driver.executeScript("return document.title"), "Novel.qlrc — Quillarc");
      writeFileSync(join(tmpdir(), `quillarc-hostile-pipe-${file}.png`), Buffer.from(await driver.takeScreenshot(), "base64"));
      // Nothing holds the file thread: Save writes the project, as the program writes it, two spaces indented.
      await menuEvent(driver, "vantry-file-save");
      await until(() => readFileSync(join(documents, "Novel.qlrc"), "utf8").startsWith('{\n  "version"'), "the project saved after the refusal");
      assert.deepEqual(await driver.executeScript("return window.__alerts"), []);
    });
  }

  it("opens a project whose photos are expanding SVG drawings without them, says so, and keeps the rest", async () => {
    const { driver } = app;
    await reset(driver);
    const text = JSON.stringify({
      version: 1,
      planners: [board({ name: "Drawn Story", titles: ["Quay", "Gale"], notes: ["<p>The tide turned.</p>", null], slotPhotos: [null, { dataUrl: svgPhoto, cropX: 0, cropY: 0, scale: 1, subtitle: null }] })],
      activeId: "b1",
      charProfiles: { Ann: [] },
      charNotes: { Ann: "Keeps the lighthouse" },
      charPhotos: { Ann: svgPhoto, Bo: jpegPhoto },
    });
    await openFile(driver, "Drawn.qlrc", text);
    assert.equal(await nextAlert(driver), "2 photos in this file were left out: Quillarc shows only JPEG, PNG, WebP and GIF pictures. Everything else opened as it was saved.");
    await find(driver, `return document.title === 'Drawn.qlrc — Quillarc' && ${titlesScript.slice(7)} === 'Quay | Gale'`);
    assert.equal(await drawsAFrame(driver), true);
    assert.equal(await driver.executeScript("return [...document.images].filter((i) => i.src.startsWith('data:image/svg')).length"), 0);
    // The Photo Card stands empty, ready for a picture.
    assert.equal(await driver.executeScript("return document.querySelector('[data-card-photo]')?.textContent.includes('Drop or click')"), true);
    const key = await driver.executeScript("return localStorage.getItem('pv-project-key-v1')");
    assert.deepEqual(JSON.parse(await driver.executeScript("return localStorage.getItem('pv-char-notes-v1-' + arguments[0])", key)), { Ann: "Keeps the lighthouse" });
    // The character photos are kept in their working file.
    const photos = await until(() => {
      try {
        return JSON.parse(readFileSync(join(app.dataDir, `pv-char-photos-v1-${key}.json`), "utf8"));
      } catch {
        return null;
      }
    }, "the character photos' working file");
    assert.deepEqual(photos, { Bo: jpegPhoto });
    writeFileSync(join(tmpdir(), "quillarc-hostile-svg-open.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
  });

  const overBound = [
    ["a project file", "Huge.qlrc", (driver) => menuEvent(driver, "vantry-file-open"), (driver) => nextAlert(driver), boundMessage],
    [
      "a collaborator's copy",
      "Huge_Copy.qlrc",
      async (driver) => {
        await menuEvent(driver, "vantry-file-merge");
        const choose = await find(driver, "return [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Choose File...')");
        await driver.executeScript("arguments[0].click()", choose);
      },
      (driver) =>
        find(driver, `return document.getElementById('merge-story-title')?.closest('[role=dialog]')?.textContent.includes(${JSON.stringify(copyBoundMessage)}) && ${JSON.stringify(copyBoundMessage)}`),
      copyBoundMessage,
    ],
  ];
  for (const [name, file, start, message, expected] of overBound) {
    it(`refuses ${name} above the size bound with a message naming it, reading nothing`, async () => {
      const { driver } = app;
      await reset(driver);
      // A file of 65 MB that takes no room on the disk: a read of it would take long, a refusal none.
      const path = join(documents, file);
      writeFileSync(path, "");
      truncateSync(path, 65 * 1024 * 1024);
      answerNextDialog(path);
      await start(driver);
      assert.equal(await message(driver), expected);
      assert.equal(await drawsAFrame(driver), true);
      assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
      assert.equal(await driver.executeScript("return document.title"), "Novel.qlrc — Quillarc");
    });
  }

  it("opens a large project behind the veil while the page answers", async () => {
    const { driver } = app;
    await reset(driver);
    // 24 MB of photos on 300 Photo Cards.
    const photo = `data:image/jpeg;base64,${Buffer.alloc(60_000, 7).toString("base64")}`;
    const slotIds = Array(300).fill(-10);
    const text = JSON.stringify({
      version: 1,
      planners: [{ id: "large", name: "Large", slotIds, chapterTitles: ["Album", ...Array(299).fill(null)], titles: slotIds.map((_, i) => `Frame ${i + 1}`), slotPhotos: slotIds.map(() => ({ dataUrl: photo, cropX: 0, cropY: 0, scale: 1, subtitle: null })) }],
      activeId: "large",
    });
    await openFile(driver, "Large.qlrc", text);
    // The page answers this probe while the file is read and opened, and the veil says it is under way.
    await find(driver, "return !!document.querySelector('[data-loading-overlay]')");
    assert.equal(await drawsAFrame(driver), true);
    writeFileSync(join(tmpdir(), "quillarc-hostile-large-open.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
    await find(driver, "return document.title === 'Large.qlrc — Quillarc' && !document.querySelector('[data-loading-overlay]')");
    assert.deepEqual(await driver.executeScript("return window.__alerts"), []);
  });

  it("reads a 50 MB collaborator's copy for Merge Story behind its moving dots while the page answers, then lists its changes", async () => {
    const { driver } = app;
    await reset(driver);
    // The program saves the copy; the collaborator's new board of 2,000 long scenes is written into it.
    const path = join(documents, "Long_Robin.qlrc");
    await menuEvent(driver, "vantry-file-save-collab");
    const name = await find(driver, "return document.querySelector('[aria-labelledby=collab-save-title] input')");
    await driver.executeScript(
      "const field = arguments[0]; Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, 'Robin'); field.dispatchEvent(new Event('input', { bubbles: true }));",
      name,
    );
    answerNextDialog(path);
    const save = await find(driver, "return [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Save File…' && !b.disabled)");
    await driver.executeScript("arguments[0].click()", save);
    const copy = await until(() => {
      try {
        return JSON.parse(readFileSync(path, "utf8"));
      } catch {
        return null;
      }
    }, "the collaboration copy");
    await find(driver, "return !document.getElementById('collab-save-title')");
    const slots = 2000;
    const fill = (value) => Array(slots).fill(value);
    const prose = `<p>${"The tide came in over the harbour wall. ".repeat(660)}</p>`;
    copy.planners.push({ id: "b9", name: "Long Sequel", slotIds: fill(-1), titles: fill("Tide"), notes: fill(prose), chapterTitles: ["Track 1", ...fill(null).slice(1)] });
    const text = JSON.stringify(copy);
    assert.ok(text.length > 50 * 1024 * 1024);
    writeFileSync(path, text);
    answerNextDialog(path);
    await menuEvent(driver, "vantry-file-merge");
    const choose = await find(driver, "return [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Choose File...')");
    await driver.executeScript("arguments[0].click()", choose);
    const dialog = "document.getElementById('merge-story-title')?.closest('[role=dialog]')";
    // The dialog says it is reading, its dots move, and the page draws while the copy is read.
    await find(driver, `return ${dialog}?.textContent.includes('Reading file...') && ${dialog}.querySelectorAll('[data-reading-dots] span').length === 3`);
    assert.equal(await drawsAFrame(driver), true);
    writeFileSync(join(tmpdir(), "quillarc-hostile-merge-reading.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
    await find(driver, `return ${dialog}?.textContent.includes('Entire board will be added to your project (2000 scenes)')`);
    assert.equal(await drawsAFrame(driver), true);
    writeFileSync(join(tmpdir(), "quillarc-hostile-merge-listed.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
    assert.deepEqual(await driver.executeScript("return window.__alerts"), []);
    assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
  });
});
