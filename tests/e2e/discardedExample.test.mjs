// An example opened, written in and then discarded with "Open without
// Saving", driven by the X pointer and keyboard: the files the discarded
// example kept in the data folder (its boards' notes, its records, its beat's
// versions holding the typed prose) are gone, but the knowledge items' and the
// character pills' order files, which stay with a project, are still there.
// A board deleted from a project leaves its files while the project is open;
// they go when it is closed.

import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

describe("an example discarded with Open without Saving", { skip }, () => {
  let run;
  let desktop;
  let program;

  before(async () => {
    run = await openRealRun();
    ({ desktop } = run);
    program = await startProgram(desktop, { home: run.home });
    await program.focus();
    await dismissWhatsNew(program);
    await signInByHand(program);
    await program.waitFor(() => document.body.innerText.includes("Welcome to Quillarc"), "the start screen");
  });

  after(() => run?.end(program));

  const openExample = async (label) => {
    await program.click({ selector: "button", text: "File ▾" });
    await program.click({ selector: "[role=menuitem] span", text: "Story Examples" });
    await program.click({ selector: "[role=menuitem] span", text: label });
  };
  // The files the program keeps, without the temporary of a write under way
  // (".<file>.XXXXXX" until it is renamed over the file).
  const files = () => readdirSync(program.dataDir).filter((name) => !name.startsWith("."));
  // The window repaints after the page has drawn: the picture is the screen once it stops changing.
  const settledScreenshot = async (name, what) => {
    let previous = null;
    await eventually(async () => {
      const picture = await program.screenshot(name);
      const steady = previous !== null && picture.rgb.equals(previous.rgb);
      previous = picture;
      return steady;
    }, `the screen to settle on ${what}`);
  };
  const versionFiles = () => files().filter((name) => name.startsWith("pv-beat-snaps-v1-"));

  it("leaves only what stays with a project once the example written in is discarded", async () => {
    await openExample("The Wizard of Oz");
    await program.waitFor(() => [...document.querySelectorAll("[data-slot] input[aria-label='Title']")].some((i) => i.value === "The Cyclone"), "the example's board");
    const key = await program.probe(() => localStorage.getItem("pv-project-key-v1"));
    const own = () => files().filter((name) => name.includes(key));
    await eventually(() => own().includes(`pv-slotnotes-v1-${key}.json`), "the example's notes file");

    // Write in the first scene's beat: closing the writer keeps a version of the beat as it was.
    await program.moveTo("#scene-card-0");
    await program.click("#scene-card-0 [title='Open Beat Writer']");
    await program.waitFor(() => !!document.querySelector("[data-beat-editor]"), "the beat writer");
    await program.click("[data-beat-editor]");
    // As a writer looks before typing: the caret in the prose, then at its end.
    await program.waitFor(() => document.querySelector("[data-beat-editor]").contains(document.activeElement), "the prose to take the keys");
    await program.key("ctrl+End");
    await program.waitFor(() => {
      const editor = document.querySelector("[data-beat-editor]");
      const selection = getSelection();
      if (!selection.rangeCount || !editor.contains(selection.focusNode)) return false;
      const rest = document.createRange();
      rest.setStart(selection.focusNode, selection.focusOffset);
      rest.setEnd(editor, editor.childNodes.length);
      return rest.toString() === "";
    }, "the caret at the end of the prose");
    await program.type(" A discarded line about the wind.");
    await program.waitFor(() => document.querySelector("[data-beat-editor]").textContent.includes("A discarded line about the wind."), "the typed line");
    await program.screenshot("discarded-example-written");
    await program.key("Escape");
    await program.waitFor(() => !document.querySelector("[data-beat-editor]"), "the writer to close");
    await eventually(
      () => versionFiles().some((name) => readFileSync(join(program.dataDir, name), "utf8").includes("grey Kansas prairie")),
      "the beat's versions file",
    );
    const versions = versionFiles();
    const kept = [`kn_v1_${key}.json`, `pv-char-pill-order-v1-${key}.json`, `pv-record-v1-${key}.json`].filter((name) => own().includes(name));
    assert.ok(kept.includes(`kn_v1_${key}.json`), `the knowledge items' file: ${own().join(", ")}`);

    await openExample("1984");
    await program.click({ selector: "button", text: "Open without Saving" });
    await program.waitFor(
      (old) => localStorage.getItem("pv-project-key-v1") !== old && !document.querySelector("[data-loading-overlay]") && !document.querySelector("[role=dialog]"),
      "the other example",
      key,
    );
    await eventually(() => versions.every((name) => !existsSync(join(program.dataDir, name))), "the discarded beat's versions to go");
    await eventually(() => own().every((name) => kept.includes(name)), `only the files that stay: ${own().join(", ")}`);
    assert.deepEqual(own().sort(), kept.sort());
    await program.waitFor(() => document.querySelectorAll("[data-slot]").length > 3 && !document.body.innerText.includes("The Cyclone"), "the other example's board");
    await settledScreenshot("discarded-example-replaced", "the other example's board");
  });

  it("removes the files of a board deleted from the project once the project is closed", async () => {
    await program.click("[title='Manage boards']");
    await program.click({ selector: "button", text: "New Board" });
    await program.waitFor(() => !!document.querySelector("input[aria-label='Board name']"), "the new board's name field");
    await program.type("Draft");
    await program.key("Return");
    const id = await program.probe(() => JSON.parse(localStorage.getItem("pv-recents-v1"))[0]);
    const ofBoard = () => files().filter((name) => name.includes(id));
    await eventually(() => ofBoard().includes(`pv-slotnotes-v1-${id}.json`), "the new board's notes file");
    const written = ofBoard();

    const draftListed = () => [...document.querySelectorAll("li:last-child button")].some((b) => b.textContent.trim() === "Draft");
    await program.waitFor(draftListed, "the new board last in the boards menu");
    await program.click("li:last-child [aria-label='Delete board']");
    await program.click({ selector: "button", text: "Yes, delete it" });
    await program.waitFor(() => ![...document.querySelectorAll("li button")].some((b) => b.textContent.trim() === "Draft"), "the board to go");
    // While the project is open the deleted board's files stay: a snapshot taken before may bring it back.
    assert.deepEqual(written.filter((name) => !ofBoard().includes(name)), []);

    await program.click({ selector: "button", text: "File ▾" });
    await program.click({ selector: "[role=menuitem] span", text: "Close Project" });
    if (await program.probe(() => [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Close without Saving"))) {
      await program.click({ selector: "button", text: "Close without Saving" });
    }
    await program.waitFor(() => document.body.innerText.includes("Welcome to Quillarc"), "the start screen");
    await eventually(() => ofBoard().length === 0, `the deleted board's files to go: ${ofBoard().join(", ")}`);
    await settledScreenshot("deleted-board-closed", "the start screen");
  });
});
