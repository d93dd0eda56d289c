// Imports in the real program, with its own XML parser and file reading:
// File ▾ › Import Scrivener Project… on a small hand-made package (one
// document with raw 8-bit bytes in its RTF, one with text of its own above a
// sub-document, a folder and a file whose names are not UTF-8) replaces the project with the package's chapters and stacked
// scenes, their text intact and an Imported version per card; File › Import
// MultiMarkdown / OPML… keeps a prologue with prose and says how many lines
// before the first heading it left out; OPML in UTF-16 or ISO-8859-1 is read
// in the encoding its mark or declaration names; an OPML export of it
// imports again with every paragraph; saved, it opens in a fresh home with
// its Imported versions. A broken OPML file or binder, and a package of an
// older Scrivener, show their alert and leave the project as it was. The open
// and save dialogs are answered from the dialog plugin's answers file.

import assert from "node:assert/strict";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, skipReason, startProgram, until, waitInPage } from "./harness.mjs";
import { hasSessionBus, menuActions } from "./menuBus.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = skipReason(!hasSessionBus && "no session bus") || (await serviceSkipReason());
const find = (driver, script) => waitInPage(driver, script);
const CLICK = "arguments[0].click()";

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Old Story", slotIds: [-1, -1], chapterTitles: ["Part 1", null], titles: ["Harbour", "Storm"] }],
  activeId: "b1",
});

const item = (uuid, type, title, children) =>
  `<BinderItem UUID="${uuid}" Type="${type}" Created="2024-05-01 10:00:00 +0000"><Title>${title}</Title>${children ? `<Children>${children.join("")}</Children>` : ""}</BinderItem>`;
const doc = (uuid, title) => item(uuid, "Text", title);
const binder = `<?xml version="1.0" encoding="UTF-8"?>
<ScrivenerProject Template="" Version="2.0" Identifier="X" Creator="test">
<Binder>${[
  item("DRAFT-1", "DraftFolder", "Draft", [
    item("CH-1", "Folder", "Ch 1", [doc("SC-1", "Arrival"), item("SC-2", "Text", "Storm", [doc("SC-2a", "Squall")])]),
    item("CH-2", "Folder", "Ch 2", [doc("SC-3", "Wreck")]),
  ]),
  item("RES-1", "ResearchFolder", "Research", [doc("RS-1", "Ships")]),
  item("TRASH-1", "TrashFolder", "Trash"),
].join("")}</Binder>
</ScrivenerProject>`;
const rtfHead = "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n{\\fonttbl\\f0\\froman\\fcharset0 TimesNewRomanPSMT;}\n{\\colortbl;\\red255\\green255\\blue255;}\n\\pard\\tx360\\f0\\fs24 ";

const titlesScript = "return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].map((t) => t.value).filter(Boolean).join(' | ')";

function writeFiles(base, files) {
  for (const [name, content] of Object.entries(files)) {
    const path = join(base, name);
    mkdirSync(join(path, ".."), { recursive: true });
    writeFileSync(path, content);
  }
}

describe("imports in the program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let answers;
  let actions;
  let token;
  let freshHome;

  /** The next open dialog is answered with the path. */
  const answerNextDialog = (path) => writeFileSync(answers, `${path}\n`);

  async function clickMenuItem(driver, text) {
    const fileButton = await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'File ▾')");
    await driver.executeScript(CLICK, fileButton);
    const entry = await find(driver, `return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].find((b) => b.textContent.includes(${JSON.stringify(text)}))`);
    await driver.executeScript(CLICK, entry);
  }

  const nextAlert = (driver) => find(driver, "return window.__alerts.length > 0 && window.__alerts.shift()");

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    answers = join(home, "dialog-answers.txt");
    const novel = join(home, "Documents", "Novel.qlrc");
    writeFileSync(novel, projectText);
    app = await startProgram({ home, args: [novel], env: { QUILLARC_DIALOG_ANSWERS: answers } });
    const { driver } = app;
    token = await signIn(dataDir);
    // The first start of a busy machine's web process can be slow.
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await find(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await find(driver, `${titlesScript} === 'Harbour | Storm'`);
    // Alerts are kept for the test rather than shown natively.
    await driver.executeScript("window.__alerts = []; window.alert = (message) => window.__alerts.push(String(message));");
    actions = await menuActions(home);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
    if (freshHome) rmSync(freshHome, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  });

  it("leaves the project as it was when the binder or the OPML file does not parse, or the package is of an older Scrivener", async () => {
    const { driver } = app;
    const broken = join(home, "Documents", "Broken.scriv");
    writeFiles(broken, { "Broken.scrivx": "<ScrivenerProject><Binder><BinderItem></Binder>" });
    answerNextDialog(broken);
    await clickMenuItem(driver, "Import Scrivener Project…");
    assert.equal(await nextAlert(driver), "Could not parse the Scrivener .scrivx file.");

    const older = join(home, "Documents", "Older.scriv");
    writeFiles(older, {
      "Older.scrivx": '<?xml version="1.0" encoding="UTF-8"?>\n<ScrivenerProject Version="1.5"><Binder><BinderItem ID="0" Type="DraftFolder"><Title>Draft</Title><Children><BinderItem ID="1" Type="Text"><Title>Opening</Title></BinderItem></Children></BinderItem></Binder></ScrivenerProject>',
      "Files/Docs/1.rtf": `${rtfHead}Text an older version wrote.\\par\n}`,
    });
    answerNextDialog(older);
    await clickMenuItem(driver, "Import Scrivener Project…");
    assert.equal(await nextAlert(driver), "This project was saved by an older version of Scrivener; open it in Scrivener 3 and save it, then import it.");
    assert.equal(await driver.executeScript("return !!document.querySelector('[aria-labelledby=scrivener-import-title]')"), false);

    const opml = join(home, "Documents", "Outline.opml");
    writeFileSync(opml, '<?xml version="1.0"?><opml version="2.0"><body><outline text="A"></body></opml>');
    answerNextDialog(opml);
    actions.activate("file-import");
    assert.equal(await nextAlert(driver), "Could not parse the OPML file — it may be corrupted or not valid XML.");
    assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
    assert.equal(await driver.executeScript("return document.title"), "Novel.qlrc — Quillarc");
  });

  it("imports a package's chapters as scenes with their documents stacked, the text intact and each card's Imported version", async () => {
    const { driver } = app;
    const pkg = join(home, "Documents", "Voyage.scriv");
    writeFiles(pkg, {
      "Voyage.scrivx": binder,
      "Files/Data/SC-1/content.rtf": `${rtfHead}She said, \\'93Don\\uc0\\u8217 t go.\\'94 \\uc1\\u8212? The caf\\'e9 was shut.\\par\n}`,
      "Files/Data/SC-2/content.rtf": `${rtfHead}The storm came on.\\par\n}`,
      // Raw 8-bit bytes of the code page, which the bridge decodes.
      "Files/Data/SC-3/content.rtf": Buffer.concat([Buffer.from(`${rtfHead}Na\u00efve `, "latin1"), Buffer.from([0xe9]), Buffer.from("t\\par\n}")]),
      "Files/Data/RS-1/content.rtf": `${rtfHead}Research notes\\par\n}`,
    });
    // A folder and a file whose names are not UTF-8 (copied from a system with another encoding): listed
    // with U+FFFD in place of the stray byte, they name no document of the binder and are passed over.
    const pathOf = (...parts) => Buffer.concat(parts.map((part) => Buffer.from(part)));
    mkdirSync(pathOf(pkg, "/Files/Data/Caf", [0xe9]));
    writeFileSync(pathOf(pkg, "/Files/Data/Caf", [0xe9], "/content.rtf"), `${rtfHead}A stray folder\\par\n}`);
    writeFileSync(pathOf(pkg, "/Notes ", [0xe9], ".txt"), "stray");
    answerNextDialog(pkg);
    await clickMenuItem(driver, "Import Scrivener Project…");
    await find(driver, "return document.querySelector('[role=dialog][aria-labelledby=scrivener-import-title]')");
    const importButton = await find(driver, "return [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Import')");
    await driver.executeScript(CLICK, importButton);
    await find(driver, `${titlesScript} === 'Ch 1 | Ch 2'`);
    // The strip counts the scene's own card with the three stacked below it.
    await find(driver, "return [...document.querySelectorAll('[data-slot] [data-stack-strip]')].some((s) => s.textContent.includes('×4 cards'))");
    assert.equal(await driver.executeScript("return document.title"), "Quillarc");

    const [notes] = await workingFiles(app.dataDir, (name) => name.startsWith("pv-stacknotes-v1-") && name !== "pv-stacknotes-v1-b1.json", 1);
    assert.match(notes[0][0], /<p>She said, \u201CDon\u2019t go\.\u201D \u2014 The caf\u00e9 was shut\.<\/p>/);
    // The storm document's own text comes before its sub-document, which has none.
    assert.match(notes[0][1], /<p>The storm came on\.<\/p>/);
    assert.equal(notes[0][2], null);
    assert.match(notes[1][0], /Na\u00efve \u00e9t/);
    // One versions list per card with text.
    const lists = await workingFiles(app.dataDir, (name) => name.startsWith("pv-beat-snaps-v1-"), 3);
    assert.ok(lists.every((list) => list.length === 1 && list[0].label === "Imported"));
    assert.ok(lists.some((list) => list[0].html.includes("Don\u2019t go.")));
  });

  it("reads OPML in UTF-16 either way round or ISO-8859-1 as its mark or declaration says", async () => {
    const { driver } = app;
    const outline = (encoding, scene) =>
      `<?xml version="1.0" encoding="${encoding}"?>\n<opml version="2.0"><head><title>Café Noir</title></head><body><outline text="${scene}"/><outline text="Naïve ½"/></body></opml>`;
    const bigEndian = (bytes) => Buffer.from(bytes).swap16();
    const encodings = [
      ["UTF-16 little-endian", (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]), "UTF-16"],
      ["UTF-16 big-endian", (text) => Buffer.concat([Buffer.from([0xfe, 0xff]), bigEndian(Buffer.from(text, "utf16le"))]), "UTF-16"],
      ["ISO-8859-1", (text) => Buffer.from(text, "latin1"), "ISO-8859-1"],
    ];
    for (const [name, encode, declared] of encodings) {
      const scene = `Élan in ${name}`;
      const opml = join(home, "Documents", "Noir.opml");
      writeFileSync(opml, encode(outline(declared, scene)));
      answerNextDialog(opml);
      actions.activate("file-import");
      await find(driver, `${titlesScript} === ${JSON.stringify(`${scene} | Naïve ½`)}`);
      assert.deepEqual(await driver.executeScript("return window.__alerts"), [], name);
    }
  });

  it("says how many lines before the first heading a MultiMarkdown import left out", async () => {
    const { driver } = app;
    const md = join(home, "Documents", "metadata.md");
    writeFileSync(md, "Title: Salt Road\nAuthor: Ann Lee\n\n# Harbour\nThe tide was out.\n");
    answerNextDialog(md);
    actions.activate("file-import");
    assert.equal(await nextAlert(driver), "2 lines before the first heading were left out: the import starts at the first heading.");
    await find(driver, `${titlesScript} === 'Harbour'`);
  });

  it("keeps a prologue with prose from File › Import MultiMarkdown / OPML…", async () => {
    const { driver } = app;
    const md = join(home, "Documents", "my_novel.md");
    writeFileSync(md, novelMarkdown);
    answerNextDialog(md);
    actions.activate("file-import");
    await find(driver, `${titlesScript} === 'Prologue | Chapter 1'`);
  });

  it("imports its own OPML export again with every paragraph of a note its own", async () => {
    const { driver } = app;
    const opml = join(home, "Documents", "my_novel.opml");
    answerNextDialog(opml);
    await clickMenuItem(driver, "Export…");
    const format = await find(driver, "return document.querySelector('[role=dialog] [data-format=opml]')");
    await driver.executeScript(CLICK, format);
    await until(() => existsSync(opml), "the OPML export was not written");
    assert.match(readFileSync(opml, "utf8"), /It began at sea\.&#10;&#10;The gulls followed\./);

    answerNextDialog(opml);
    actions.activate("file-import");
    // Each act holds a leaf scene, so the acts come in as the scenes and theirs as stacked cards.
    await find(driver, `${titlesScript} === 'Beginning | End'`);
    const saved = join(home, "Documents", "Again.qlrc");
    answerNextDialog(saved);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save-as'))");
    const { planners } = await until(() => existsSync(saved) && JSON.parse(readFileSync(saved, "utf8")), "Save As did not write the project");
    const notes = planners.flatMap((b) => [...(b.notes ?? []), ...(b.stackNotes ?? []).flat()]).filter(Boolean);
    assert.ok(notes.some((note) => note.includes("<p>It began at sea.</p><p>The gulls followed.</p>")), JSON.stringify(notes));
  });

  it("saves an imported outline whose Imported versions a fresh home finds", async () => {
    let { driver } = app;
    const md = join(home, "Documents", "my_novel.md");
    answerNextDialog(md);
    actions.activate("file-import");
    await find(driver, `${titlesScript} === 'Prologue | Chapter 1'`);
    const saved = join(home, "Documents", "Tale.qlrc");
    answerNextDialog(saved);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save-as'))");
    await until(() => existsSync(saved) && readFileSync(saved, "utf8").includes('"qc:snapv2:'), "Save As did not write the versions");

    // Another home, with the saved file alone.
    await app.stop();
    freshHome = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(freshHome, "Documents"));
    const moved = join(freshHome, "Documents", "Tale.qlrc");
    copyFileSync(saved, moved);
    app = await startProgram({ home: freshHome, args: [moved] });
    ({ driver } = app);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await find(driver, "return document.title === 'Tale.qlrc — Quillarc'");
    const pen = await find(driver, "return document.querySelector('#scene-card-0 [title=\"Open Beat Writer\"]')");
    await driver.executeScript(CLICK, pen);
    const versionsButton = await find(driver, "return [...(document.querySelector('[data-tools-row]')?.querySelectorAll('button') ?? [])].find((b) => b.closest('[data-versions]'))");
    await driver.executeScript(CLICK, versionsButton);
    const rows = await find(driver, "const rows = [...document.querySelectorAll('[data-version-row]')]; return rows.length > 0 && rows.map((r) => r.textContent)");
    assert.equal(rows.length, 1);
    assert.match(rows[0], /^Imported/);
  });
});

const novelMarkdown = "\uFEFF# Prologue\r\nIt began at sea.\r\n\r\nThe gulls followed.\r\n## Chapter 1\r\n### Dawn\r\nLight came.\r\n### Dusk\r\nDark fell.\r\n";


/** The contents of the working files whose names pass, once there are `count` of them. */
function workingFiles(dir, test, count) {
  return until(() => {
    const names = readdirSync(dir).filter(test);
    return names.length === count && names.map((name) => JSON.parse(readFileSync(join(dir, name), "utf8")));
  }, `${count} working files`);
}
