// Spell checking in the program's own web view: the dictionaries come from
// the asset table and the checker runs in the page bundle's own worker. A
// misspelling typed into the beat writer is underlined after the pause, a
// suggestion from the right-click menu replaces only that word, and a word
// added to the dictionary stays unmarked after a restart. The web view's own
// checking (the shell's dictionaries) is read only once text is edited, and
// marks the words typed at once after the first click as it marks later ones.

import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { processesOf, startProgram, until, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE, fixtureScript } from "./pageScript.mjs";
import { realInputSkipReason, startProgram as startOnDesktop } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const fixture = resolve(fileURLToPath(import.meta.url), "../fixtures/spellWriter.tsx");
const assetsDir = resolve(fileURLToPath(import.meta.url), "../../../web/dist/assets");

// The underlined words, in document order.
const MARKED = "const h = CSS.highlights.get('pv-spell'); return h ? [...h].map((r) => r.toString()) : null";

// Right-clicks the middle of the first underlined range holding the word.
const RIGHT_CLICK_WORD = `
  const [word] = arguments;
  const range = [...CSS.highlights.get('pv-spell')].find((r) => r.toString() === word);
  const box = range.getBoundingClientRect();
  const editor = document.querySelector('[data-beat-editor]');
  editor.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 }));`;

const CLICK_MENU_ITEM = `
  const [label] = arguments;
  const item = [...document.querySelectorAll('[data-spelling-menu] button')].find((b) => b.textContent === label);
  if (!item) return false;
  item.click();
  return true;`;

// Whether a process of the program has the web view's spelling library (and so its dictionaries) loaded.
function dictionariesRead(home) {
  return processesOf(home).some((pid) => {
    try {
      return readFileSync(`/proc/${pid}/maps`, "utf8").includes("libhunspell");
    } catch {
      return false; // ended meanwhile
    }
  });
}

async function mountWriter(driver, script) {
  await waitInPage(driver, "return document.readyState === 'complete'");
  // The build names its spelling worker; the program serves it from its asset table.
  const name = readdirSync(assetsDir).find((file) => /^spellWorker-[\w-]+\.js$/.test(file));
  assert.ok(name, "the build has a spelling worker");
  const worker = `/assets/${name}`;
  const served = await driver.executeAsyncScript("const done = arguments[1]; fetch(arguments[0]).then((r) => done(r.ok), () => done(false));", worker);
  assert.ok(served, "the program serves the spelling worker");
  await driver.executeScript("window.spellWorkerPath = arguments[0]", worker);
  // The program's own page (and any notice it opens later) stays out of the way of hit-testing.
  await driver.executeScript(`
    const hide = (el) => el.id !== "spell-writer-fixture" && el.style.setProperty("display", "none", "important");
    [...document.body.children].forEach(hide);
    new MutationObserver(() => [...document.body.children].forEach(hide)).observe(document.body, { childList: true });`);
  await driver.executeScript(script);
  return waitInPage(driver, "return document.querySelector('[data-beat-editor]')");
}

describe("spell checking in the program", () => {
  let script;
  let home;
  let app;

  before(async () => {
    script = await fixtureScript({ entry: fixture, name: "spellWriterFixture", mount: "mountSpellWriterFixture", hostId: "spell-writer-fixture" });
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
  });

  after(async () => {
    await app?.stop();
    rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  });

  it("reads the dictionaries once text is edited, underlines a misspelling after the pause and replaces only that word with a suggestion", async () => {
    app = await startProgram({ home });
    const { driver } = app;
    const editor = await mountWriter(driver, script);
    assert.equal(dictionariesRead(home), false, "no dictionary is read before any text is edited");
    assert.equal(await driver.executeScript("return window.sw.supported"), true);
    await driver.executeScript(TYPE_IN_PAGE, editor, "teh colour");
    assert.deepEqual(await waitInPage(driver, `const m = (() => { ${MARKED} })(); return m?.length ? m : null`), ["teh"]);
    await until(() => dictionariesRead(home), "the web view's dictionaries read once text is edited");
    if (process.env.QUILLARC_SCREENSHOT_DIR) writeFileSync(join(process.env.QUILLARC_SCREENSHOT_DIR, "spell-underline.png"), await driver.takeScreenshot(), "base64");

    await driver.executeScript(RIGHT_CLICK_WORD, "teh");
    await waitInPage(driver, "return document.querySelector('[data-spelling-menu]')?.textContent.startsWith('Spelling')");
    await waitInPage(driver, CLICK_MENU_ITEM.replace("const [label] = arguments;", "const label = 'the';"));
    assert.equal(await driver.executeScript("return document.querySelector('[data-beat-editor]').textContent"), "the colour");
    assert.deepEqual(await waitInPage(driver, `const m = (() => { ${MARKED} })(); return m?.length === 0 && m`), []);
  });

  it("keeps a word added to the dictionary unmarked, also after a restart", async () => {
    let { driver } = app;
    const editor = await driver.executeScript("return document.querySelector('[data-beat-editor]')");
    await driver.executeScript(TYPE_IN_PAGE, editor, " McAllister");
    await waitInPage(driver, `return (() => { ${MARKED} })()?.includes('McAllister')`);
    await driver.executeScript(RIGHT_CLICK_WORD, "McAllister");
    await waitInPage(driver, CLICK_MENU_ITEM.replace("const [label] = arguments;", "const label = 'Add to Dictionary';"));
    await waitInPage(driver, `return (() => { ${MARKED} })()?.length === 0`);
    const file = join(app.dataDir, "custom-words.json");
    await waitInPage(driver, "return JSON.parse(localStorage.getItem('sc_custom_words') ?? '[]').includes('mcallister')");
    assert.ok(existsSync(file));
    assert.deepEqual(JSON.parse(readFileSync(file, "utf8")), ["mcallister"]);
    await app.stop();

    app = await startProgram({ home });
    driver = app.driver;
    const again = await mountWriter(driver, script);
    await driver.executeScript(TYPE_IN_PAGE, again, "McAllister wrold");
    assert.deepEqual(await waitInPage(driver, `const m = (() => { ${MARKED} })(); return m?.length ? m : null`), ["wrold"]);
  });
});

// The web view's own checking marks a misspelling with a red wavy line under
// it. Gives, for each word of the field, whether the band below it on the
// screen holds red.
async function underlinedWords(program) {
  const boxes = await program.probe(() => {
    const field = document.getElementById("plain-field");
    const text = field.firstChild;
    return [...field.textContent.matchAll(/\S+/g)].map((m) => {
      const range = document.createRange();
      range.setStart(text, m.index);
      range.setEnd(text, m.index + m[0].length);
      const { left, right, bottom } = range.getBoundingClientRect();
      return { word: m[0], left, right, bottom };
    });
  });
  const picture = await program.screenshot("spell-plain-field");
  const red = (x, y) => {
    const at = (Math.round(y) * picture.width + Math.round(x)) * 3;
    const [r, g, b] = picture.rgb.subarray(at, at + 3);
    return r > 150 && r - g > 60 && r - b > 60;
  };
  return Object.fromEntries(
    boxes.map(({ word, left, right, bottom }) => {
      let marked = false;
      for (let y = bottom - 10; y < bottom + 4 && !marked; y++) for (let x = left; x < right && !marked; x++) marked = red(x, y);
      return [word, marked];
    }),
  );
}

describe("the web view's own checking in a plain field, typed with real keys", { skip: realInputSkipReason() || (await serviceSkipReason()) }, () => {
  let run;
  let program;

  before(async () => {
    run = await openRealRun();
    program = await startOnDesktop(run.desktop, { home: run.home });
    await program.focus();
  });

  after(() => run?.end(program, { kill: true }));

  it("marks the misspellings typed at once after the first click as it marks later ones", async () => {
    await program.waitFor(() => document.readyState === "complete" && document.body.children.length > 0, "the first page");
    await program.probe(() => {
      [...document.body.children].forEach((el) => el.style.setProperty("display", "none", "important"));
      const field = document.createElement("div");
      field.id = "plain-field";
      field.contentEditable = "true";
      field.style.cssText = "position:fixed;left:20px;top:20px;width:900px;height:200px;font:32px sans-serif;color:black;background:white;z-index:2147483647;display:block";
      document.documentElement.appendChild(field);
      return true;
    });
    assert.equal(dictionariesRead(run.home), false, "no dictionary is read before any text is edited");
    await program.click("#plain-field");
    await program.type("teh wrod is ", { delayMs: 20 });
    const first = { teh: true, wrod: true, is: false };
    await until(async () => JSON.stringify(await underlinedWords(program)) === JSON.stringify(first), "the first misspellings marked");
    await program.type("agian ", { delayMs: 20 });
    await until(async () => JSON.stringify(await underlinedWords(program)) === JSON.stringify({ ...first, agian: true }), "a later misspelling marked");
  });
});
