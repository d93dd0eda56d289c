// Keys and first clicks on the board in the real window, driven only by the X
// pointer and keyboard: letters typed into a field stay in the field, the
// palette's Escape only closes its results, and every control takes the first
// click that lands on it.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, realInputSkipReason, signInByHand, startFromStarter, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

/** What a one-letter key could change if it were taken as a command: wave lines, panels, dialogs, the theme, the page. */
function boardFacts() {
  return JSON.stringify({
    legend: [...document.querySelectorAll("button[aria-pressed]")].filter((b) => /^[SDTPH] · /.test(b.textContent.trim())).map((b) => b.getAttribute("aria-pressed")),
    dialogs: document.querySelectorAll("[role=dialog]").length,
    panels: document.querySelectorAll("[data-side-panel]").length,
    theme: document.documentElement.className,
    cards: document.querySelectorAll("[data-scene-card]").length,
    path: location.pathname,
  });
}

describe("keys and first clicks on the board", { skip }, () => {
  let run;
  let desktop;
  let program;

  before(async () => {
    run = await openRealRun();
    ({ desktop } = run);
    program = await startProgram(desktop, { home: run.home });
    await program.focus();
  });

  // The board holds unsaved work, which a Quit would ask about: the run ends by a kill.
  after(() => run?.end(program, { kill: true }));

  it("closes the release notes with the first click on Got it, and opens a starter's board", async () => {
    await dismissWhatsNew(program);
    await signInByHand(program);
    await startFromStarter(program);
  });

  const fields = [
    ["a card's title", "[data-scene-card='blank'] input[aria-label=Title]", "SDTPH"],
    ["a card's synopsis", "[data-scene-card='blank'] textarea[aria-label=Synopsis]", "SDTPH"],
  ];
  for (const [name, selector, letters] of fields) {
    it(`keeps S, D, T, P and H typed into ${name} in the field`, async () => {
      const before = await program.probe(boardFacts);
      await program.click(selector, { index: 1 });
      await program.type(letters);
      await program.waitFor(
        (selector, letters) => document.activeElement === document.querySelectorAll(selector)[1] && document.activeElement.value === letters,
        `${letters} in ${name}`,
        selector,
        letters,
      );
      assert.equal(await program.probe(boardFacts), before, "no command ran");
      await program.key("Escape");
    });
  }

  it("keeps S, D, T, P and H typed into a focused select", async () => {
    await program.click("button[aria-label='Notes (0)']");
    await program.waitFor(() => !!document.querySelector("select[aria-label=Sort]"), "the notes panel's sort");
    await program.click("select[aria-label=Sort]");
    await program.key("Escape");
    await program.waitFor(() => document.activeElement?.matches("select[aria-label=Sort]"), "the sort focused");
    const before = await program.probe(boardFacts);
    await program.type("SDTPH");
    assert.ok(await program.probe(() => document.activeElement?.matches("select[aria-label=Sort]")), "the focus stayed on the select");
    assert.equal(await program.probe(boardFacts), before, "no command ran");
  });

  it("closes the palette's results on Escape and keeps the query", async () => {
    const search = "input[aria-label='Search techniques, templates and tool cards']";
    await program.click(search);
    await program.type("dramatic");
    await program.waitFor(() => !!document.querySelector("[role=listbox]"), "the results");
    await program.key("Escape");
    await program.waitFor(
      (search) => !document.querySelector("[role=listbox]") && document.querySelector(search).value === "dramatic",
      "the results closed, the query kept",
      search,
    );
  });

  it("lights a plant's toggle in the + Plant popup with one click", async () => {
    await program.click({ selector: "[data-scene-card='blank'] button", text: "+ Plant" });
    await program.waitFor(() => !!document.querySelector("[role=dialog][aria-label='Plants & Payoffs'] input"), "the plant popup");
    await program.type("The lamp");
    await program.key("Return");
    const toggle = "[role=dialog][aria-label='Plants & Payoffs'] [data-popup-row] button[aria-pressed]";
    await program.waitFor((toggle) => !!document.querySelector(toggle), "the new plant's toggles", toggle);
    await program.click(toggle);
    await program.waitFor((toggle) => document.querySelector(toggle)?.getAttribute("aria-pressed") === "true", "the plant toggle lit", toggle);
    await program.click("[role=dialog][aria-label='Plants & Payoffs'] button[aria-label=Close]");
    await program.waitFor(() => !document.querySelector("[role=dialog][aria-label='Plants & Payoffs']"), "the plant popup closed");
  });

  it("gives cards a chapter with first clicks in the chapter list and the chapter dialog", async () => {
    const cards = () => program.probe(() => document.querySelectorAll("[data-scene-card]").length);
    const before = await cards();
    await program.click({ selector: "[data-scene-card='blank'] button", text: "+ chapter" }, { index: 0 });
    await program.waitFor(() => document.activeElement?.matches("[data-chapter-popup] input"), "the chapter list, its name field focused");
    await program.type("Arrival");
    await program.click({ selector: "[data-chapter-popup] button", text: "+ Create “Arrival”" });
    await program.waitFor(
      () => !document.querySelector("[data-chapter-popup]") && document.querySelector("[data-chapter-ribbon]")?.textContent.trim() === "Arrival",
      "the first card in chapter Arrival",
    );
    // A second card choosing the chapter by name from the list is asked what to do with it.
    await program.click({ selector: "[data-scene-card='blank'] button", text: "+ chapter" }, { index: 0 });
    await program.click({ selector: "[data-chapter-popup] button span", text: "Arrival" });
    await program.waitFor(() => !!document.querySelector("[data-chapter-conflict] [role=dialog]"), "the chapter dialog");
    await program.click({ selector: "[data-chapter-conflict] button div", text: "Move card to chapter stack" });
    await program.waitFor(() => !!document.querySelector("[data-chapter-conflict] [data-stack-order]"), "the dialog's reorder step");
    await program.click({ selector: "[data-chapter-conflict] button", text: "Done" });
    await program.waitFor(() => !document.querySelector("[data-chapter-conflict]"), "the chapter dialog closed");
    assert.equal(await cards(), before - 1, "the second card went into the chapter's stack");
    await program.screenshot("board-keys-chapter");
  });

  it("opens Compile with the first click and its controls take the first click", async () => {
    // The notes panel the select test opened would cover the manuscript's toolbar.
    await program.click({ selector: "button", text: "✕ Close Notes panel" });
    await program.waitFor(() => !document.querySelector("select[aria-label=Sort]"), "the notes panel closed");
    await program.click({ selector: "[data-tour=view-controls] button", text: "Manuscript" });
    await program.click("[data-doc-toolbar] button[title^='Compile a submission-ready manuscript']");
    const dialog = "[role=dialog][aria-labelledby=compile-title]";
    await program.waitFor((dialog) => !!document.querySelector(dialog), "the Compile dialog", dialog);
    const pressed = (selector, text, attribute) =>
      program.waitFor(
        (selector, text, attribute) => [...document.querySelectorAll(selector)].find((b) => b.textContent.trim() === text)?.getAttribute(attribute) === "true",
        `${text} chosen`,
        selector,
        text,
        attribute,
      );
    await program.click({ selector: `${dialog} button`, text: "Board order" });
    await pressed(`${dialog} button`, "Board order", "aria-pressed");
    await program.click({ selector: `${dialog} [role=tab]`, text: "Formatting" });
    await pressed(`${dialog} [role=tab]`, "Formatting", "aria-selected");
    await program.click({ selector: `${dialog} button`, text: "Courier New" });
    await pressed(`${dialog} button`, "Courier New", "aria-pressed");
    await program.click({ selector: `${dialog} button`, text: "Plain text" });
    await pressed(`${dialog} button`, "Plain text", "aria-pressed");
    await program.screenshot("board-keys-compile");
    await program.click(`${dialog} button[aria-label=Close]`);
    await program.waitFor((dialog) => !document.querySelector(dialog), "the Compile dialog closed", dialog);
    await program.click({ selector: "[data-doc-toolbar] button", text: "Planner" });
    await program.waitFor(() => !!document.querySelector("[data-scene-card='blank']"), "the board again");
  });

  it("starts a sprint with the first click on Start Sprint", async () => {
    await program.click("[data-scene-card='blank'] button[title='Open Beat Writer']");
    await program.click({ selector: "[data-sprint-strip] button", text: "Start Sprint" });
    await program.waitFor(() => [...document.querySelectorAll("[data-sprint-strip] button")].some((b) => b.textContent.trim() === "Stop sprint"), "the sprint running");
    await program.click({ selector: "[data-sprint-strip] button", text: "Stop sprint" });
    await program.screenshot("board-keys-sprint");
  });
});
