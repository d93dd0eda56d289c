// A project saved through the real save dialog into a folder outside the home
// folder (a second disk, a shared folder) reopens from the start screen's
// recent tile after the program is quit and started again; a file that is
// gone shows "File not found". Driven only by the X pointer and keyboard.

import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startFromStarter, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

const readJson = (path) => (existsSync(path) ? JSON.parse(readFileSync(path, "utf8")) : null);

describe("recent projects across restarts", { skip }, () => {
  let run;
  let desktop;
  let program;
  let home;
  let shared;
  let novel;

  before(async () => {
    run = await openRealRun();
    ({ desktop, home } = run);
    // Beside the home folder, not in it: as a second disk is.
    shared = join(mkdtempSync(join(tmpdir(), "quillarc-disk-")), "Shared");
    mkdirSync(shared);
    novel = join(shared, "Signal Lamp.qlrc");
  });

  after(async () => {
    try {
      await run?.end(program);
    } finally {
      if (shared) rmSync(join(shared, ".."), { recursive: true, force: true });
    }
  });

  /** Quits with Ctrl+Q, as the writer does, and waits for the program to end. */
  async function quit() {
    await program.focus();
    await program.key("ctrl+q");
    await eventually(() => program.child.exitCode !== null, "the program to end after Ctrl+Q");
    await program.cleanUp();
    program = null;
  }

  async function startAgain() {
    program = await startProgram(desktop, { home });
    await program.focus();
    await program.waitFor(() => location.pathname === "/planner" && !!document.querySelector(".qc-recent-tile"), "the start screen's recent tiles");
  }

  it("saves with Save As into a folder outside the home folder picked in the save dialog", async () => {
    program = await startProgram(desktop, { home });
    await program.focus();
    await dismissWhatsNew(program);
    await signInByHand(program);
    await startFromStarter(program);

    await program.key("ctrl+shift+s");
    const dialog = await eventually(
      () => desktop.xdotool("search", "--onlyvisible", "--name", "^Save").then((out) => out.split("\n")[0]),
      "the save dialog",
    );
    await eventually(async () => {
      await desktop.xdotool("windowactivate", "--sync", dialog).catch(() => {});
      return (await desktop.xdotool("getactivewindow")) === dialog;
    }, "the save dialog to have the keyboard");
    // The dialog starts in Documents with the project's name: seen in this picture.
    desktop.screenshot("recent-reopen-save-dialog");
    // The keys go to the window that has the keyboard, through XTEST, as a person's do.
    await desktop.xdotool("key", "ctrl+a");
    await desktop.xdotool("type", "--delay", "20", novel);
    desktop.screenshot("recent-reopen-save-typed");
    await desktop.xdotool("key", "Return");

    await eventually(() => readJson(novel)?.version !== undefined, "the project file written in the shared folder").catch((e) => {
      desktop.screenshot("recent-reopen-save-failed");
      throw new Error(`${e.message}\n${program.log()}`);
    });
    await eventually(
      () => readJson(join(program.dataDir, "pv-recent-files-v1.json"))?.[0]?.path === novel,
      "the saved file at the top of the recent files",
    );
    await program.waitFor(() => document.title.startsWith("Signal Lamp.qlrc"), "the file's name in the window title");
    assert.deepEqual(readJson(join(program.configDir, "file-grants.json")), [novel], "the grant is kept for that file alone");
  });

  it("reopens the file from its recent tile after Quit and a new start", async () => {
    await quit();
    await startAgain();
    const tile = `[data-recent-path="${novel}"]`;
    await program.screenshot("recent-reopen-start-screen");
    await program.click(tile);
    await program.waitFor(() => document.title.startsWith("Signal Lamp.qlrc") && document.querySelectorAll("[data-scene-card]").length >= 9, "the project opened from its tile");
    await program.screenshot("recent-reopen-opened");
    assert.equal(
      await program.probe(() => [...document.querySelectorAll(".qc-recent-tile")].some((t) => t.textContent.includes("File not found"))),
      false,
    );
  });

  it("shows a file that is gone as not found, and its tile opens nothing", async () => {
    await quit();
    rmSync(novel);
    await startAgain();
    const tile = `[data-recent-path="${novel}"]`;
    await program.waitFor((tile) => document.querySelector(tile)?.textContent.includes("File not found"), "the tile marked not found", tile);
    await program.screenshot("recent-reopen-not-found");
    await program.click(tile);
    // A click on a greyed tile starts nothing: the start screen stays, and no project is opened.
    assert.ok(!(await program.probe(() => document.title)).includes(".qlrc"), "no project opened");
    assert.ok(await program.probe((tile) => !!document.querySelector(tile), tile));
  });
});
