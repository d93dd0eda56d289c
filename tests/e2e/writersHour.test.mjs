// A writer's first hour in the real window, driven only by the X pointer and
// keyboard under a window manager: no WebDriver, no page-script events.

import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, realInputSkipReason, signInByHand, startDesktop, startProgram } from "./realInput.mjs";
import { serviceSkipReason, signIn, startService, stopService } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

describe("a writer's first hour", { skip }, () => {
  let desktop;
  let service;
  let serviceData;
  let program;

  before(async () => {
    desktop = await startDesktop();
    serviceData = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(serviceData);
    await signIn(serviceData);
    program = await startProgram(desktop);
    await program.focus();
  });

  after(async () => {
    try {
      await program?.stop();
    } finally {
      await stopService(service);
      await desktop?.stop();
      rmSync(serviceData, { recursive: true, force: true });
    }
  });

  it("closes the release notes with one click and signs in from the keyboard", async () => {
    await dismissWhatsNew(program);
    await signInByHand(program);
    await program.click({ selector: "button", text: "+ New Project" });
    await program.waitFor(() => document.querySelector('[aria-labelledby="new-project-title"]'), "the New Project dialog");
    await program.screenshot("writers-hour-new-project");
  });

  it("starts a project from a starter", async () => {
    await program.click("[data-starter]");
    await program.click({ selector: "button", text: "Create Project" });
    const lanes = await program.waitFor(() => document.querySelectorAll("[data-lane]").length, "the board's tracks");
    assert.ok(lanes >= 1);
    await program.screenshot("writers-hour-board");
  });
});
