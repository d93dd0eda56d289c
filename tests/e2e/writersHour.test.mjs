// A writer's first hour in the real window, driven only by the X pointer and
// keyboard under a window manager: no WebDriver, no page-script events.

import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

describe("a writer's first hour", { skip }, () => {
  let run;
  let desktop;
  let program;

  before(async () => {
    run = await openRealRun();
    ({ desktop } = run);
    program = await startProgram(desktop, { home: run.home });
    await program.focus();
  });

  after(() => run?.end(program));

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

  // The spare cell at the end of the starter's track stands next to its blank
  // cards; a cell made with "Add Empty Cell" is one more. A cell whose view is
  // drawn anew while it is typed into (as when it becomes a card) keeps the
  // focus, the caret and every key in the slot's title.
  const cells = [
    ["the spare cell next to the starter's blank cards", "The Signal Lamp", null],
    ["a cell added with Add Empty Cell", "The Harbour Wall", "button[title='Add empty cell — drag any card type in']"],
  ];
  for (const [name, title, add] of cells) {
    it(`keeps every key typed at a person's pace into ${name}`, async () => {
      if (add) {
        // The lane's end comes into view as a person brings it: the wheel with Shift.
        await program.wheel("[data-scene-card='empty']", 8, { shift: true });
        await program.click(add, { index: 0 });
      }
      const cell = "[data-scene-card='empty'] input[aria-label='Beat title']:placeholder-shown";
      await program.click(cell);
      await program.type(title);
      await program.waitFor(
        (title) => {
          const field = document.activeElement;
          return ["Beat title", "Title"].includes(field?.getAttribute("aria-label")) && field.value === title && field.selectionStart === title.length;
        },
        `the whole title "${title}" in the focused field, the caret at its end`,
        title,
      );
      await program.screenshot(`writers-hour-typed-${cells.findIndex((c) => c[1] === title)}`);
    });
  }

  // Checkpoints in a burst on the starter's nine-slot board: after each few
  // keys sent at a person's pace, the field holds exactly what was typed so
  // far (every key in, in order, none repeated) before the next key goes.
  const bursts = [
    ["a card's title", "[data-scene-card='blank'] input[aria-label=Title]", "Lanterns over the quay at dusk"],
    ["a card's synopsis", "[data-scene-card='blank'] textarea[aria-label=Synopsis]", "Mara counts the ships home, one light at a time."],
  ];
  for (const [name, selector, text] of bursts) {
    it(`holds every key typed so far at each point of a burst into ${name}`, async () => {
      // An empty field of a blank card that the window shows whole (the board may have scrolled sideways).
      const index = await program.waitFor(
        (selector) =>
          1 +
          [...document.querySelectorAll(selector)].findIndex((field) => {
            const box = field.getBoundingClientRect();
            return !field.value && box.left >= 0 && box.right <= innerWidth && box.top >= 0 && box.bottom <= innerHeight;
          }),
        `an empty ${name} in sight`,
        selector,
      ).then((found) => found - 1);
      await program.click(selector, { index });
      await program.waitFor((selector, index) => document.activeElement === document.querySelectorAll(selector)[index], `${name} focused`, selector, index);
      for (let end = 6; end < text.length + 6; end += 6) {
        const typed = text.slice(0, end);
        await program.type(text.slice(end - 6, end));
        await program.waitFor(
          (selector, index, typed) => document.activeElement === document.querySelectorAll(selector)[index] && document.activeElement.value === typed,
          `"${typed}" in ${name}, nothing more`,
          selector,
          index,
          typed,
        );
      }
      await program.key("Tab");
      await program.screenshot(`writers-hour-burst-${bursts.findIndex((b) => b[0] === name)}`);
    });
  }

  it("saves the typed titles with Ctrl+S", async () => {
    const path = join(program.home, "Documents", "signal-lamp.qlrc");
    await program.key("ctrl+s");
    const dialog = await eventually(
      () => desktop.xdotool("search", "--onlyvisible", "--name", "^Save").then((out) => out.split("\n")[0]).catch(() => null),
      "the save dialog",
    );
    await desktop.xdotool("windowfocus", "--sync", dialog);
    await desktop.xdotool("key", "--window", dialog, "ctrl+a");
    await desktop.xdotool("type", "--window", dialog, "--delay", 20, path);
    await desktop.xdotool("key", "--window", dialog, "Return");
    await eventually(() => existsSync(path) && readFileSync(path, "utf8").includes("The Harbour Wall"), "the saved project file");
    const titles = JSON.parse(readFileSync(path, "utf8")).planners.flatMap((board) => board.titles ?? []);
    for (const [, title] of cells) assert.equal(titles.filter((t) => t === title).length, 1, `${title} saved once`);
    assert.deepEqual(titles.filter((t) => t && cells.some(([, title]) => title !== t && title.startsWith(t))), [], "no cut-off title saved");
  });
});
