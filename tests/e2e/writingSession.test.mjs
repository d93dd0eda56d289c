// A writing session in the real window, driven only by the X pointer and
// keyboard: the sign-up form reached in the program's first window, a sprint
// that counts the words typed in the beat writer and logs them at the
// check-in, micro-revision closed by Escape, the manuscript telling of prose in no chapter, and a card that
// joins a chapter by its name typed and entered.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, realInputSkipReason, signInByHand, startFromStarter, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

const prose = "The keeper climbed the stairs and lit the lamp";
const proseWords = prose.split(" ").length;
const chapter = "The Lamp";

/** How many of the board's cards show `chapter` as theirs, on the ribbon or in the chapter row. */
function cardsIn(chapter) {
  return [...document.querySelectorAll("[data-scene-card]")].filter((card) =>
    [...card.querySelectorAll("[data-chapter-ribbon], [data-chapter-row] button")].some((b) => b.textContent.trim() === chapter),
  ).length;
}

/** A picture of the window once the page has drawn what it holds: two frames after the probe asks. */
async function picture(program, name) {
  await program.probe(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(() => drawn(true)))));
  return program.screenshot(name);
}

describe("a writing session", { skip }, () => {
  let run;
  let program;

  before(async () => {
    run = await openRealRun();
    program = await startProgram(run.desktop, { home: run.home });
    await program.focus();
  });

  // The project holds unsaved work, which a Quit would ask about: the run ends by a kill.
  after(() => run?.end(program, { kill: true }));

  it("reaches the sign-up form's last button in the first window, then signs in and starts from a starter", async () => {
    await dismissWhatsNew(program);
    await program.waitFor(() => location.pathname === "/login", "the sign-in page");
    const size = await program.probe(() => ({ width: innerWidth, height: innerHeight, screen: [screen.width, screen.height] }));
    // The link wraps onto two lines: a person aims at its first line.
    const link = await program.waitFor(() => {
      const line = [...document.querySelectorAll("a[href='/register']")].pop()?.getClientRects()[0];
      return line && { x: line.left + line.width / 2, y: line.top + line.height / 2 };
    }, "the link to the registration page");
    await program.click(link);
    await program.waitFor(() => !!document.querySelector("#register-email"), "the registration form");
    const create = { selector: "button[type=submit]", text: "Create free account" };
    const below = await program.probe(() => document.querySelector("#register-email").form.querySelector("button[type=submit]").getBoundingClientRect().bottom > innerHeight);
    if (below) {
      // The form is taller than the window: the wheel over it brings its last button into view.
      await program.wheel("#register-email", 10);
    }
    await program.moveTo(create);
    await picture(program, "writing-session-sign-up");
    const shown = await program.probe(() => {
      const box = document.querySelector("#register-email").form.querySelector("button[type=submit]").getBoundingClientRect();
      return box.top >= 0 && box.bottom <= innerHeight;
    });
    assert.ok(shown, `"Create free account" inside a ${size.width}×${size.height} page`);
    await program.click({ selector: "a", text: "Sign in" });
    await signInByHand(program);

    await startFromStarter(program);
  });

  it("counts the words typed in the beat writer while a sprint runs, and logs them at the check-in", async () => {
    await program.click("[data-scene-card] button[aria-label='Open Beat Writer']");
    await program.click({ selector: "[data-sprint-strip] button", text: "Start Sprint" });
    await program.waitFor(() => document.querySelector("[data-sprint-strip]")?.textContent.includes("Stop sprint"), "the sprint running");
    await program.click("[data-beat-editor]");
    await program.key("ctrl+End");
    await program.type(` ${prose}`);
    const counted = await program.waitFor(
      (words) => {
        const shown = Number(document.querySelector("[data-sprint-strip] [data-sprint-words] span")?.textContent);
        return shown >= words ? shown : null;
      },
      "the sprint's words counting what was typed",
      proseWords,
    );
    assert.equal(counted, proseWords);
    await picture(program, "writing-session-sprint");

    await program.click({ selector: "[data-sprint-strip] button", text: "Stop sprint" });
    const checkin = await program.waitFor(
      () => {
        const form = document.querySelector("[data-sprint-strip] [data-sprint-checkin]");
        return form && { words: form.querySelector("[data-sprint-words] span").textContent, field: form.querySelector("input[aria-label='Words written']").value };
      },
      "the check-in in the beat writer",
    );
    assert.deepEqual(checkin, { words: String(proseWords), field: String(proseWords) });
    await picture(program, "writing-session-checkin");
    await program.click({ selector: "[data-sprint-strip] button", text: "Save & Break" });
    await program.waitFor(() => /^Break/.test(document.querySelector("[data-sprint-strip]")?.textContent ?? ""), "the break after the words were saved");
    await picture(program, "writing-session-break");

    // Micro-revision takes the focus as it opens; Escape closes it alone and gives the focus back to its button.
    const microButton = "[data-beat-writer] button[title^='Micro-Revision']";
    await program.click(microButton);
    await program.waitFor(() => document.querySelector("[data-micro-revision]")?.contains(document.activeElement), "micro-revision holding the focus");
    await picture(program, "writing-session-micro-revision");
    await program.key("Escape");
    await program.waitFor(
      (button) => !document.querySelector("[data-micro-revision]") && document.activeElement === document.querySelector(button),
      "micro-revision closed, the focus back on its button",
      microButton,
    );
    assert.equal(await program.probe(() => !!document.querySelector("[data-beat-editor]")), true, "the beat writer still open");
    await program.click("button[aria-label='Close']");
    await program.waitFor(() => !document.querySelector("[data-beat-editor]"), "the beat writer closed");
  });

  it("tells in the manuscript of prose in no chapter, and takes it in once its card joins a chapter by name", async () => {
    // A second card starts the chapter; the first, with the prose, has none yet.
    await program.click({ selector: "[data-scene-card] [data-chapter-row] button", text: "+ chapter" }, { index: 1 });
    await program.waitFor(() => document.activeElement?.matches("[data-chapter-popup] input"), "the chapter list, its name field focused");
    await program.type(chapter);
    await program.key("Return");
    await program.waitFor(`return (${cardsIn})(${JSON.stringify(chapter)}) === 1;`, "the second card in the chapter");

    await program.click({ selector: "[data-tour=view-controls] button", text: "Manuscript" });
    const notice = await program.waitFor(() => document.querySelector("[data-doc-left-out]")?.textContent, "the notice of prose in no chapter");
    assert.equal(notice, "1 scene with prose is in no chapter, so it is not in the manuscript. Give it a chapter, or choose “Board order” in Compile.");
    await picture(program, "writing-session-left-out");
    await program.click({ selector: "button", text: "Planner" });
    await program.waitFor(() => !!document.querySelector("[data-scene-card] [data-chapter-row]"), "the board again");

    // The first card is given the chapter's name as typed, and Enter joins it without a question.
    await program.click({ selector: "[data-scene-card] [data-chapter-row] button", text: "+ chapter" });
    await program.waitFor(() => document.activeElement?.matches("[data-chapter-popup] input"), "the chapter list, its name field focused");
    await program.type(chapter);
    await program.key("Return");
    await program.waitFor(`return (${cardsIn})(${JSON.stringify(chapter)}) === 2;`, "both cards in the chapter");
    assert.equal(await program.probe(() => !!document.querySelector("[role=dialog], [role=alertdialog]")), false, "no question asked");
    await picture(program, "writing-session-joined");

    await program.click({ selector: "[data-tour=view-controls] button", text: "Manuscript" });
    await program.waitFor((prose) => document.body.textContent.includes(prose), "the prose in the manuscript", prose);
    assert.equal(await program.probe(() => !!document.querySelector("[data-doc-left-out]")), false);
    await picture(program, "writing-session-manuscript");
  });
});
