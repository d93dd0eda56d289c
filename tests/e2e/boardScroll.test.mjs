// Scrolling the board in the real window with the X wheel: every card a
// scroll brings into view is drawn in the frame that shows it. The page
// keeps a record, frame by frame while the wheel turns, of any lane row or
// card on screen that was not drawn in that frame.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { dismissWhatsNew, eventually, realInputSkipReason, signInByHand, startFromStarter, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

/** Page script: from now on, at every frame, notes what was on screen and not drawn: a lane row without its cards, a card whose content was skipped. */
function watchFrames() {
  const record = { frames: 0, undrawn: [] };
  window.__undrawnFrames = record;
  const onScreen = (box) => box.width > 0 && box.height > 0 && box.bottom > 0 && box.top < innerHeight && box.right > 0 && box.left < innerWidth;
  const frame = () => {
    if (window.__undrawnFrames !== record) return;
    record.frames++;
    const undrawn = [];
    for (const row of document.querySelectorAll("[data-lane-row]")) {
      if (onScreen(row.getBoundingClientRect()) && !row.querySelector("[data-slot]")) undrawn.push(`row of ${row.closest("[data-lane]")?.getAttribute("data-lane")}`);
    }
    for (const card of document.querySelectorAll("[data-lane] [data-slot]")) {
      const face = card.firstElementChild;
      if (face && onScreen(face.getBoundingClientRect()) && !face.checkVisibility({ contentVisibilityAuto: true })) undrawn.push(`card ${card.getAttribute("data-slot")}`);
    }
    if (undrawn.length > 0) record.undrawn.push({ frame: record.frames, scrollY, undrawn });
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

describe("scrolling the board with the wheel", { skip }, () => {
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
    await startFromStarter(program);
  });

  after(() => run?.end(program));

  /** Waits until the scroll `read` gives has come to rest away from `from`: the same value twice in a row. */
  async function scrollAtRest(read, from, what) {
    let last = null;
    return eventually(async () => {
      const now = await read();
      const still = now !== from && now === last;
      last = now;
      return still ? now : null;
    }, what);
  }

  const cases = [
    ["sideways along the lanes, with Shift", { shift: true }, () => program.probe(() => document.querySelector("[data-board-scroll]").scrollLeft)],
    ["down the page", {}, () => program.probe(() => scrollY)],
  ];
  for (const [name, options, read] of cases) {
    it(`draws every card on screen in each frame while the wheel turns ${name}`, async () => {
      const from = await read();
      await program.probe(watchFrames);
      // Over a card's title on screen, wherever the scroll before left the board.
      const over = await program.waitFor(() => {
        for (const field of document.querySelectorAll("[data-lane] [data-slot] input[aria-label=Title]")) {
          const box = field.getBoundingClientRect();
          const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
          if (x > 0 && x < innerWidth && y > 0 && y < innerHeight && document.elementFromPoint(x, y) === field) return { x, y };
        }
        return null;
      }, "a card's title on screen");
      await program.wheel(over, 10, options);
      await scrollAtRest(read, from, `the scroll ${name} at rest`);
      const record = await program.probe(() => {
        const r = window.__undrawnFrames;
        window.__undrawnFrames = null;
        return r;
      });
      const cardsOnScreen = await program.probe(() =>
        [...document.querySelectorAll("[data-lane] [data-slot]")].filter((card) => {
          const box = card.getBoundingClientRect();
          return box.bottom > 0 && box.top < innerHeight && box.right > 0 && box.left < innerWidth;
        }).length,
      );
      await program.screenshot(`board-scroll-${options.shift ? "sideways" : "down"}`);
      assert.ok(record.frames > 0, "frames were watched");
      assert.ok(cardsOnScreen > 0, "cards are on screen after the scroll");
      assert.deepEqual(record.undrawn, [], `every card on screen drawn in each of ${record.frames} frames`);
    });
  }
});
