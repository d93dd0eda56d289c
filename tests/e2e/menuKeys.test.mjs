// The menu bar's accelerators pressed on the real keyboard reach the planner's
// actions: the key goes to the native menu item, the item's event to the page,
// and the page's action table does the work.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startFromStarter, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

// The screen shows a change a little after the page made it, and a busy
// machine paints it in parts: the picture is taken again until it differs
// from the one before the change and two in a row are the same.
async function pictureOfChange(program, name, before) {
  let last = before;
  return eventually(async () => {
    const picture = await program.screenshot(name);
    const settled = Buffer.compare(picture.rgb, last.rgb) === 0 && Buffer.compare(picture.rgb, before.rgb) !== 0;
    last = picture;
    return settled && picture;
  }, `the screen showing ${name}`);
}

describe("menu accelerators on the planner", { skip }, () => {
  let run;
  let program;

  before(async () => {
    run = await openRealRun();
    program = await startProgram(run.desktop, { home: run.home });
    await program.focus();
    await dismissWhatsNew(program);
    await signInByHand(program);
    await startFromStarter(program);
  });

  after(() => run?.end(program, { kill: true }));

  it("opens the Story Knowledge panel on Ctrl+Shift+K and closes it on the next press", async () => {
    const board = await pictureOfChange(program, "menu-keys-board", { rgb: Buffer.alloc(0) });
    await program.key("ctrl+shift+k");
    await program.waitFor(() => (document.querySelector("[data-side-panel='kn']:not([hidden])")?.getBoundingClientRect().width ?? 0) > 0, "the Story Knowledge panel");
    await pictureOfChange(program, "menu-keys-knowledge-panel", board);
    await program.key("ctrl+shift+k");
    await program.waitFor(() => !document.querySelector("[data-side-panel='kn']:not([hidden])"), "the panel closed");
  });

  it("adds a track on Ctrl+Alt+T", async () => {
    const before = await program.probe(() => document.querySelectorAll("[data-track-header]").length);
    assert.ok(before > 0);
    const picture = await pictureOfChange(program, "menu-keys-before-track", { rgb: Buffer.alloc(0) });
    await program.key("ctrl+alt+t");
    await program.waitFor((n) => document.querySelectorAll("[data-track-header]").length > n, "one more track", before);
    await pictureOfChange(program, "menu-keys-track-added", picture);
  });
});
