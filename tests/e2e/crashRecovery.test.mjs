// A crash while typing, in the real window driven by the X pointer and
// keyboard: words typed into a card's title and into the beat writer, the
// program killed with nothing flushed, and a start with the same home that
// brings the board back with the words and tells the writer so; then a save,
// more words in the beat writer left open, and a second kill that loses none
// of them either.

import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { eventually, realInputSkipReason, signInByHand, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Harbour", slotIds: [-1, -1, -1], chapterTitles: ["Part 1", null, null], titles: ["Storm", "Wreck", "Dawn"] }],
  activeId: "b1",
});
const title = "Storm over the harbour";
const prose = "The keeper climbed the stairs and lit the lamp before the ships came in";
const afterSave = "Twelve more words went down after the save while the gulls cried outside";

/** What the working files hold, all of them together: the journal, its segments and the boards' files. */
function workingCopyText(dataDir) {
  return readdirSync(dataDir)
    .filter((name) => name.startsWith("pv-"))
    .map((name) => readFileSync(join(dataDir, name), "utf8"))
    .join("\n");
}

/** Closes the release notes when they show (again after local storage was lost) and signs in when asked; waits for the planner. */
async function reachPlanner(program) {
  const where = () =>
    program.probe(() => {
      if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Got it")) return "notes";
      if (location.pathname === "/login") return "login";
      return document.querySelector("[data-lane]") ? "board" : null;
    });
  for (;;) {
    const at = await eventually(where, "the release notes, the sign-in page or the board");
    if (at === "board") return;
    if (at === "notes") {
      await program.click({ selector: "button", text: "Got it" });
      await program.waitFor(() => ![...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Got it"), "the notes to close");
    } else {
      await signInByHand(program);
    }
  }
}

describe("a crash while typing", { skip }, () => {
  let run;
  let desktop;
  let home;
  let program;

  before(async () => {
    run = await openRealRun({ documents: { "Harbour.qlrc": projectText } });
    ({ desktop, home } = run);
  });

  // The project holds unsaved work, which a Quit would ask about: the run ends as it began, by a kill.
  after(() => run?.end(program, { kill: true }));

  it("keeps the words typed into a card's title and the beat writer on the disk while the writer types", async () => {
    program = await startProgram(desktop, { home, args: [run.inDocuments("Harbour.qlrc")] });
    await program.focus();
    await reachPlanner(program);
    const field = "[data-slot] input[aria-label='Title']";
    await program.click(field);
    await program.key("ctrl+a");
    await program.type(title);
    await program.waitFor((title) => document.activeElement?.value === title, "the title typed", title);

    await program.click("[data-slot] button[aria-label='Open Beat Writer']");
    await program.click("[data-beat-editor]");
    await program.type(prose);
    await program.waitFor((prose) => document.querySelector("[data-beat-editor]")?.textContent.includes(prose), "the prose typed", prose);
    // The writer stays open: its prose reaches the working copy without closing it.
    await eventually(() => {
      const stored = workingCopyText(program.dataDir);
      return stored.includes(title) && stored.includes("before the ships came in");
    }, "the title and the prose in the working copy on disk");
    await program.screenshot("crash-recovery-typed");
    await program.kill();
    program = null;
  });

  it("brings the board back with the words after a restart, and says so", async () => {
    program = await startProgram(desktop, { home });
    await program.focus();
    await reachPlanner(program);
    // The board and its notice, once both are shown.
    const back = await program.waitFor(() => {
      const title = document.querySelector("[data-slot] input[aria-label='Title']")?.value;
      const notice = document.querySelector("[data-recovery-notice]")?.textContent;
      // Seen once the splash has gone from over it.
      return title && notice && !document.querySelector("[data-splash]") ? { title, notice, windowTitle: document.title } : null;
    }, "the board after the restart with its notice");
    assert.equal(back.title, title);
    assert.match(back.notice, /did not close properly/);
    // The project is still the file's: it is named, and its unsaved work waits for a save.
    assert.equal(back.windowTitle, "Harbour.qlrc — Quillarc");
    await program.screenshot("crash-recovery-back");

    await program.click("[data-slot] button[aria-label='Open Beat Writer']");
    await program.waitFor((prose) => document.querySelector("[data-beat-editor]")?.textContent.includes(prose), "the prose in the beat writer", prose);
    await program.screenshot("crash-recovery-prose");
    // The file on disk is as it was opened; the words live in the working copy until a save.
    assert.ok(!readFileSync(run.inDocuments("Harbour.qlrc"), "utf8").includes(title));
    assert.ok(workingCopyText(program.dataDir).includes(title));
  });

  it("keeps the words typed into the open beat writer after a save across another kill", async () => {
    await program.key("ctrl+s");
    await eventually(() => readFileSync(run.inDocuments("Harbour.qlrc"), "utf8").includes(title), "the project saved to its file");
    // Saved, the work is in the file: the notice that said to save goes.
    await program.waitFor(() => !document.querySelector("[data-recovery-notice]"), "the notice gone after the save");
    await program.click("[data-beat-editor]");
    await program.key("ctrl+End");
    await program.type(` ${afterSave}`);
    await program.waitFor((words) => document.querySelector("[data-beat-editor]")?.textContent.includes(words), "the words typed after the save", afterSave);
    // The writer stays open, and nothing is saved: the words reach the working copy by themselves.
    await eventually(() => workingCopyText(program.dataDir).includes("while the gulls cried outside"), "the words after the save in the working copy on disk");
    await program.screenshot("crash-recovery-after-save");
    await program.kill();

    program = await startProgram(desktop, { home });
    await program.focus();
    await reachPlanner(program);
    await program.waitFor(
      () => !!document.querySelector("[data-recovery-notice]") && !!document.querySelector("[data-slot] input[aria-label='Title']") && !document.querySelector("[data-splash]"),
      "the board after the second restart with its notice",
    );
    await program.click("[data-slot] button[aria-label='Open Beat Writer']");
    const shown = await program.waitFor(
      (words) => {
        const text = document.querySelector("[data-beat-editor]")?.textContent ?? "";
        return text.includes(words) ? text : null;
      },
      "every word typed after the save in the beat writer",
      afterSave,
    );
    assert.ok(shown.includes(prose));
    await program.screenshot("crash-recovery-after-save-back");
    // The file holds what was saved; the words after the save wait in the working copy for the next save.
    const file = readFileSync(run.inDocuments("Harbour.qlrc"), "utf8");
    assert.ok(file.includes(title) && !file.includes("while the gulls cried outside"));
  });
});
