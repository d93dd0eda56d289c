// A writer's first hour in the real window, driven only by the X pointer and
// keyboard under a window manager: no WebDriver, no page-script events.

import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startDesktop, startProgram } from "./realInput.mjs";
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
    await program.waitFor(() => !!document.querySelector('[aria-labelledby="new-project-title"]'), "the New Project dialog");
    await program.screenshot("writers-hour-new-project");
  });

  it("starts a project from a starter", async () => {
    await program.click({ selector: "nav[aria-label='Project kinds'] button span", text: "Fiction" });
    await program.click("[data-starter='short-story']");
    await program.click({ selector: "button", text: "Create Project" });
    await program.waitFor(() => document.querySelectorAll("[data-scene-card]").length >= 9 && !document.querySelector("[data-loading-overlay]"), "the starter's board");
    await program.screenshot("writers-hour-board");
  });

  it("scrolls the board with the wheel: down and up over cards and the wave, sideways with Shift", async () => {
    const page = () => program.probe(() => ({ y: scrollY, room: document.scrollingElement.scrollHeight - innerHeight }));
    assert.ok((await page()).room > 0, "the board is taller than the window");
    await program.wheel("[data-scene-card] input[aria-label=Title]", 8);
    await eventually(async () => (await page()).y > 0, "the page scrolled down");
    await program.wheel("[data-tour=waveform-chart]", -8);
    await eventually(async () => (await page()).y === 0, "the page scrolled back up");
    const lane = () => program.probe(() => document.querySelector("[data-scene-card]").closest(".overflow-x-auto").scrollLeft);
    await program.wheel("[data-scene-card] input[aria-label=Title]", 8, { shift: true });
    await eventually(async () => (await lane()) > 0, "the lane scrolled sideways");
    await program.screenshot("writers-hour-wheeled");
  });

  it("keeps every key typed into an empty cell at a person's pace", async () => {
    const cell = "[data-scene-card='empty'] input[aria-label='Beat title']";
    await program.click(cell);
    await program.type("The Signal Lamp");
    const typed = await program.waitFor(
      () => document.activeElement?.getAttribute("aria-label") === "Beat title" && document.activeElement.value === "The Signal Lamp",
      "the whole title in the focused cell",
    );
    assert.ok(typed);
    await program.screenshot("writers-hour-typed");
  });
});
