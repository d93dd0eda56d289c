// Beat versions in the real program: prose typed into a scene's beat writer
// is marked by track changes and, once closed, leaves a "Before edits"
// version in the beat's working file on disk; reopened, the Versions list
// shows it and Restore brings the old prose back; saved, closed and opened
// again, the project finds its versions; the split view's second pane is
// kept by File › Save beside the first.

import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startProgram, until, waitInPage } from "./harness.mjs";
import { TYPE_IN_PAGE } from "./pageScript.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Main", slotIds: [-1, -1], titles: ["Harbour", "Mill"], chapterTitles: ["Track 1", null], notes: ["<p>The tide was out.</p>", null] }],
  activeId: "b1",
});

/** Files under `dir` whose name starts with `prefix`. */
function filesNamed(dir, prefix, found = []) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) filesNamed(path, prefix, found);
    else if (entry.name.startsWith(prefix)) found.push(path);
  }
  return found;
}


const click = (driver, script) => driver.executeScript(`(${script}).click()`);
const button = (text, scope = "document") => `[...${scope}.querySelectorAll('button')].find((b) => b.textContent.trim() === ${JSON.stringify(text)})`;

async function openPlanner(driver, token) {
  await waitInPage(driver, "return location.pathname === '/login' || !!document.querySelector('[data-lane]')");
  if (await driver.executeScript("return location.pathname === '/login'")) {
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
  }
  const notice = button("Got it");
  await waitInPage(driver, `return ${notice} || document.querySelector('[data-lane]')`);
  await driver.executeScript(`${notice}?.click()`);
  await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");
}

async function openWriter(driver) {
  const pen = await waitInPage(driver, "return document.querySelector('#scene-card-0 [title=\"Open Beat Writer\"]')");
  await driver.executeScript("arguments[0].click()", pen);
  return waitInPage(driver, "return document.querySelector('[data-beat-editor]')");
}

describe("beat versions in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let token;
  let novel;
  before(async () => {
    ({ app, service, dataDir, home, novel } = await startProjectRun(projectText, "Tides.qlrc"));
    token = await signIn(dataDir);
    await openPlanner(app.driver, token);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("keeps the prose before an edit as a Before edits version on disk, and Restore brings it back", async () => {
    const { driver } = app;
    let editor = await openWriter(driver);
    await driver.executeScript(TYPE_IN_PAGE, editor, " Gulls cried.");
    // Track changes marks exactly the words typed.
    await click(driver, button("Changes", "document.querySelector('[data-tools-row]')"));
    const marked = await waitInPage(driver, "const v = document.querySelector('[data-changes-view]'); return v && { ins: [...v.querySelectorAll('ins')].map((e) => e.textContent.trim()), del: v.querySelectorAll('del').length }");
    assert.deepEqual(marked, { ins: ["Gulls cried."], del: 0 });
    await click(driver, button("Hide diff", "document.querySelector('[data-tools-row]')"));
    await click(driver, "document.querySelector('[data-beat-writer] [aria-label=\"Close\"]')");
    await waitInPage(driver, "return !document.querySelector('[data-beat-editor]')");

    const file = await until(() => {
      const [found] = filesNamed(home, "pv-beat-snaps-v1-");
      return found && JSON.parse(readFileSync(found, "utf8")).length > 0 && found;
    }, "no versions file was written");
    const [version] = JSON.parse(readFileSync(file, "utf8"));
    assert.match(version.label, /^Before edits · /);
    assert.equal(version.html, "<p>The tide was out.</p>");

    editor = await openWriter(driver);
    assert.match(await driver.executeScript("return arguments[0].textContent", editor), /Gulls cried\./);
    await click(driver, "document.querySelector('[data-tools-row] [data-versions] > button')");
    const labels = await waitInPage(driver, "const rows = [...document.querySelectorAll('[data-version-row]')]; return rows.length && rows.map((r) => r.textContent)");
    assert.equal(labels.length, 1);
    assert.match(labels[0], /^Before edits · /);
    await click(driver, button("Restore", "document.querySelector('[data-version-row]')"));
    assert.equal(await driver.executeScript("return document.querySelector('[data-beat-editor]').innerHTML"), "<p>The tide was out.</p>");

    // Closing stores the restored prose on the beat; the prose it replaced is kept as the newer version.
    await click(driver, "document.querySelector('[data-beat-writer] [aria-label=\"Close\"]')");
    editor = await openWriter(driver);
    assert.equal(await driver.executeScript("return arguments[0].textContent", editor), "The tide was out.");
    const kept = await until(() => {
      const list = JSON.parse(readFileSync(file, "utf8"));
      return list.length === 2 && list;
    }, "the replaced prose was not kept");
    assert.deepEqual(kept.map((v) => v.html), ["<p>The tide was out. Gulls cried.</p>", "<p>The tide was out.</p>"]);
    assert.deepEqual(filesNamed(home, "pv-beat-snaps-v1-"), [file]);
  });

  it("shows the versions again once the project is saved, the program closed and the project opened again", async () => {
    await app.driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save'))");
    // The saved notes carry their beat ids, which name the versions' files.
    await until(() => readFileSync(novel, "utf8").includes("data-beat-id"), "File › Save did not write the project");
    await app.stop();
    app = await startProgram({ home, args: [novel] });
    await openPlanner(app.driver, token);
    const { driver } = app;
    await openWriter(driver);
    await click(driver, "document.querySelector('[data-tools-row] [data-versions] > button')");
    const labels = await waitInPage(driver, "const rows = [...document.querySelectorAll('[data-version-row]')]; return rows.length === 2 && rows.map((r) => r.textContent)");
    assert.ok(labels.every((label) => label.startsWith("Before edits · ")));
  });

  it("opens a second scene in the split view, and File › Save keeps what was typed in both panes", async () => {
    const { driver } = app;
    const main = await driver.executeScript("return document.querySelector('[data-beat-editor]')");
    await click(driver, button("Split View", "document.querySelector('[data-tools-row]')"));
    const rows = await waitInPage(driver, "const rows = [...document.querySelectorAll('[data-split-beat]')]; return rows.length && rows.map((r) => r.textContent)");
    assert.deepEqual(rows, ["2Mill"]);
    await click(driver, "document.querySelector('[data-split-beat]')");
    const pane = await waitInPage(driver, "return document.querySelector('[data-split-pane] [contenteditable]')");
    await driver.executeScript(TYPE_IN_PAGE, pane, "The wheel turned.");
    await driver.executeScript(TYPE_IN_PAGE, main, " Rain fell.");
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-save'))");
    await until(() => {
      const text = readFileSync(novel, "utf8");
      return text.includes("The wheel turned.") && text.includes("Rain fell.");
    }, "File › Save did not keep both panes' text");
    const { planners } = JSON.parse(readFileSync(novel, "utf8"));
    assert.match(planners[0].notes[0], /<p>The tide was out\. Rain fell\.<\/p>$/);
    assert.match(planners[0].notes[1], /^<span data-beat-id="[A-Za-z0-9-]+" style="display:none"><\/span><p>The wheel turned\.<\/p>$/);
  });
});
