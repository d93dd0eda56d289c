// Hostile and huge input in the real program, with its own XML parser, file
// reading and file scope: each import below ends in its message with the
// open project as it was and the window drawing frames; a large package
// under the bounds imports behind the veil; and "__proto__" as a
// character, a location, a chapter and an act, through the page's controls
// and the dashboard channel, is saved and opened again like any name.

import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion, startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();
const find = (driver, script) => waitInPage(driver, script);

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Old Story", slotIds: [-1, -1], chapterTitles: ["Part 1", null], titles: ["Harbour", "Storm"] }],
  activeId: "b1",
});

const titlesScript = "return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].map((t) => t.value).filter(Boolean).join(' | ')";

const opml = (outlines) => `<?xml version="1.0"?><opml version="2.0"><head><title>Huge</title></head><body>${outlines}</body></opml>`;
const entityBomb = `<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">${Array.from(
  { length: 9 },
  (_, n) => `<!ENTITY lol${n + 1} "${`&lol${n === 0 ? "" : n};`.repeat(10)}">`,
).join("")}]>${opml('<outline text="&lol9;"/>')}`;
const binder = (scenes) =>
  `<?xml version="1.0" encoding="UTF-8"?><ScrivenerProject><Binder><BinderItem UUID="D" Type="DraftFolder"><Title>Draft</Title><Children><BinderItem UUID="C" Type="Folder"><Title>Ch 1</Title><Children>${Array.from(
    { length: scenes },
    (_, i) => `<BinderItem UUID="S${i}" Type="Text"><Title>Scene ${i + 1}</Title></BinderItem>`,
  ).join("")}</Children></BinderItem></Children></BinderItem></Binder></ScrivenerProject>`;
const megabytes = 1 << 20;
/** An RTF document of prose, `size` bytes long. */
const rtfOf = (size) => {
  const head = "{\\rtf1\\ansi\\ansicpg1252 ";
  const paragraph = "The tide came in over the harbour wall and nobody moved.\\par\n";
  return head + paragraph.repeat(Math.ceil((size - head.length) / paragraph.length)) + "}";
};

const tooLarge = (bound) => `This would make ${bound}, more than a project can hold, so nothing was changed.`;

describe("hostile and huge input in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let answers;
  let documents;

  const answerNextDialog = (path) => writeFileSync(answers, `${path}\n`);
  const nextAlert = (driver) => find(driver, "return window.__alerts.length > 0 && window.__alerts.shift()");
  /**
   * Waits for the page's next animation frame: the window is drawing. A page
   * that runs its scripts but draws nothing fails it, naming the frame.
   */
  const drawsAFrame = async (driver) => {
    await driver.executeScript("window.__framed = false; requestAnimationFrame(() => { window.__framed = true; })");
    await find(driver, "return window.__framed");
  };
  const menuEvent = (driver, name) => driver.executeScript(`window.dispatchEvent(new CustomEvent(${JSON.stringify(name)}))`);
  const importPackage = async (driver) => {
    const fileButton = await find(driver, "return [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'File ▾')");
    await driver.executeScript("arguments[0].click()", fileButton);
    const entry = await find(driver, "return [...document.querySelectorAll('[role=menu] button, [role=menuitem]')].find((b) => b.textContent.includes('Import Scrivener Project…'))");
    await driver.executeScript("arguments[0].click()", entry);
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
    await find(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await find(driver, `${titlesScript} === 'Harbour | Storm'`);
    // Alerts are kept for the test rather than shown natively.
    await driver.executeScript("window.__alerts = []; window.alert = (message) => window.__alerts.push(String(message));");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  const outlines = [
    ["an entity bomb", "Bomb.opml", () => entityBomb, "Could not parse the OPML file — it may be corrupted or not valid XML."],
    ["a document type", "Typed.opml", () => `<!DOCTYPE opml SYSTEM "opml.dtd">${opml('<outline text="A"/>')}`, "Could not parse the OPML file — it may be corrupted or not valid XML."],
    ["25,000 outlines", "Flat.opml", () => opml('<outline text="Scene"/>'.repeat(25_000)), tooLarge("a board of more than 20,000 slots")],
    ["a million headings", "Headings.md", () => "# Heading\n".repeat(1_000_000), tooLarge("a board of more than 20,000 slots")],
    ["an oversized document", "Huge.md", () => Buffer.alloc(33 * megabytes, "#"), "This file is larger than 32 MB, more than an import can take."],
  ];
  for (const [name, file, content, message] of outlines) {
    it(`ends an outline with ${name} in its message, the project unchanged and the window drawing`, async () => {
      const { driver } = app;
      const path = join(documents, file);
      writeFileSync(path, content());
      answerNextDialog(path);
      await menuEvent(driver, "vantry-file-import");
      assert.equal(await nextAlert(driver), message);
      await drawsAFrame(driver);
      assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
      assert.equal(await driver.executeScript("return document.title"), "Novel.qlrc — Quillarc");
    });
  }

  const packages = [
    [
      "a binder that is a link out of the package",
      (pkg) => {
        const outside = join(mkdtempSync(join(tmpdir(), "quillarc-outside-")), "elsewhere.scrivx");
        writeFileSync(outside, binder(1));
        symlinkSync(outside, join(pkg, "Linked.scrivx"));
      },
      "Could not read that Scrivener project.",
    ],
    [
      "an oversized document",
      (pkg) => {
        writeFileSync(join(pkg, "Novel.scrivx"), binder(1));
        mkdirSync(join(pkg, "Files", "Data", "S0"), { recursive: true });
        writeFileSync(join(pkg, "Files", "Data", "S0", "content.rtf"), rtfOf(33 * megabytes));
      },
      "This Scrivener project holds a file larger than 32 MB, more than an import can take.",
    ],
  ];
  for (const [name, make, message] of packages) {
    it(`ends a package with ${name} in its message, the project unchanged and the window drawing`, async () => {
      const { driver } = app;
      const pkg = join(documents, `${name.replaceAll(" ", "-")}.scriv`);
      mkdirSync(pkg);
      make(pkg);
      answerNextDialog(pkg);
      await importPackage(driver);
      const alert = await nextAlert(driver);
      assert.equal(alert, message);
      assert.doesNotMatch(alert, /\//);
      await drawsAFrame(driver);
      assert.equal(await driver.executeScript(titlesScript), "Harbour | Storm");
    });
  }

  it("imports a large package under the bounds behind the moving veil", async () => {
    const { driver } = app;
    const pkg = join(documents, "Large.scriv");
    mkdirSync(pkg);
    writeFileSync(join(pkg, "Large.scrivx"), binder(3));
    for (let i = 0; i < 3; i++) {
      mkdirSync(join(pkg, "Files", "Data", `S${i}`), { recursive: true });
      writeFileSync(join(pkg, "Files", "Data", `S${i}`, "content.rtf"), rtfOf(10 * megabytes));
    }
    answerNextDialog(pkg);
    await importPackage(driver);
    await find(driver, "return document.querySelector('[data-loading-overlay]')?.textContent.includes('Reading your Scrivener project…')");
    // While the package is read the page draws frames: the veil moves.
    await drawsAFrame(driver);
    writeFileSync(join(tmpdir(), "quillarc-hostile-veil.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
    const importButton = await find(driver, "return [...document.querySelectorAll('[role=dialog] button')].find((b) => b.textContent.trim() === 'Import')");
    await driver.executeScript("arguments[0].click()", importButton);
    await find(driver, `${titlesScript} === 'Ch 1'`);
    assert.deepEqual(await driver.executeScript("return window.__alerts"), []);
  });

  it("saves and reopens __proto__ as a character, a location, a chapter and an act, from the controls and the dashboard channel", async () => {
    const { driver } = app;
    await driver.executeScript("window.__alerts = []");
    const path = join(documents, "Names.qlrc");
    writeFileSync(path, projectText);
    answerNextDialog(path);
    await menuEvent(driver, "vantry-file-open");
    await find(driver, "return document.title === 'Names.qlrc — Quillarc'");
    await find(driver, `${titlesScript} === 'Harbour | Storm'`);

    const quickAdd = async (event, name) => {
      await menuEvent(driver, event);
      await find(driver, "return document.querySelector('input[placeholder=\"Name\"]')");
      await driver.executeScript("const f = document.querySelector('input[placeholder=\"Name\"]'); f.focus(); document.execCommand('insertText', false, arguments[0]);", name);
      await driver.executeScript("[...document.querySelectorAll('[aria-labelledby=\"quick-add-title\"] button')].find((b) => b.textContent === 'Add').click()");
      await find(driver, "return !document.querySelector('#quick-add-title')");
    };
    await quickAdd("vantry-add-character", "__proto__");
    await quickAdd("vantry-add-location", "__proto__");

    // The card's chapter and act, typed into their pickers as the writer types them.
    const pick = async (label, input, value) => {
      await driver.executeScript(
        "[...document.querySelectorAll('#scene-card-1 button')].find((b) => b.textContent.trim() === arguments[0]).click()",
        label,
      );
      await find(driver, `return !!document.querySelector(${JSON.stringify(input)})`);
      await driver.executeScript(
        `const input = document.querySelector(arguments[0]);
         Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[1]);
         input.dispatchEvent(new Event('input', { bubbles: true }));`,
        input,
        value,
      );
      await find(driver, `return document.querySelector(${JSON.stringify(input)})?.value === ${JSON.stringify(value)}`);
      await driver.executeScript("document.querySelector(arguments[0]).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))", input);
    };
    await pick("+ chapter", "[data-chapter-popup] input", "__proto__");
    await find(driver, "return document.querySelector('#scene-card-1 [data-chapter-row]')?.textContent.includes('__proto__')");
    await pick("+ act", "input[placeholder='Custom act…']", "__proto__");
    await find(driver, "return [...document.querySelectorAll('#scene-card-1 button')].some((b) => b.textContent.trim() === '__proto__' && b.title.startsWith('Act'))");

    // The dashboard's edits under that name, as the dashboard window posts them.
    await driver.executeScript(`
      const ns = localStorage.getItem('pv-project-key-v1');
      const channel = new BroadcastChannel('planner-dashboard');
      channel.postMessage({ type: 'char-color', ns, name: '__proto__', color: '#123456' });
      channel.postMessage({ type: 'char-notes', ns, name: '__proto__', notes: 'Hidden in plain sight' });
      channel.postMessage({ type: 'loc-profile', ns, name: '__proto__', profile: { notes: 'A quiet room', photo: null, entries: [] } });
      channel.close();`);

    // The dashboard's edits come with the next autosave of the records, each
    // in its own time: the save waits until the page holds all three, else a
    // late one marks the project changed again and the Open below asks first.
    await find(
      driver,
      `const ns = localStorage.getItem('pv-project-key-v1');
       const held = (key, name, value) => Object.hasOwn(JSON.parse(localStorage.getItem(key + ns)) ?? {}, name) && value(JSON.parse(localStorage.getItem(key + ns))[name]);
       return held('pv-char-colors-v1-', '__proto__', (c) => c === '#123456')
         && held('pv-char-notes-v1-', '__proto__', (n) => n === 'Hidden in plain sight')
         && held('pv-loc-profiles-v1-', '__proto__', (p) => p?.notes === 'A quiet room');`,
    );
    await menuEvent(driver, "vantry-file-save");
    const savedFile = () => {
      try {
        return JSON.parse(readFileSync(path, "utf8"));
      } catch {
        return null;
      }
    };
    await until(() => savedFile()?.extraLocations?.includes("__proto__"), "the save to reach the file");
    const saved = savedFile();
    assert.deepEqual(Object.entries(saved.charNotes), [["__proto__", "Hidden in plain sight"]]);
    assert.deepEqual(Object.entries(saved.charColors), [["__proto__", "#123456"]]);
    assert.equal(saved.planners[0].slotChapterTags[1], "__proto__");
    assert.equal(saved.planners[0].slotActTags[1], "__proto__");

    // Another project, then the saved one again.
    answerNextDialog(join(documents, "Novel.qlrc"));
    await menuEvent(driver, "vantry-file-open");
    await find(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    answerNextDialog(path);
    await menuEvent(driver, "vantry-file-open");
    await find(driver, "return document.title === 'Names.qlrc — Quillarc'");
    assert.deepEqual(await driver.executeScript("return window.__alerts"), []);
    await find(driver, "return document.querySelector('#scene-card-1 [data-chapter-row]')?.textContent.includes('__proto__')");

    // As text: the driver's own copy of an object would lose the key "__proto__".
    const stored = async (key) => JSON.parse(await driver.executeScript("return localStorage.getItem(arguments[0] + localStorage.getItem('pv-project-key-v1'))", key));
    assert.deepEqual(await stored("pv-extra-chars-v1-"), ["__proto__"]);
    assert.deepEqual(await stored("pv-extra-locs-v1-"), ["__proto__"]);
    assert.deepEqual(Object.entries(await stored("pv-char-notes-v1-")), [["__proto__", "Hidden in plain sight"]]);
    assert.equal(Object.entries(await stored("pv-loc-profiles-v1-")).find(([name]) => name === "__proto__")?.[1].notes, "A quiet room");
    writeFileSync(join(tmpdir(), "quillarc-hostile-names.png"), Buffer.from(await driver.takeScreenshot(), "base64"));
  });
});
