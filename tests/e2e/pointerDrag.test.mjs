// Cards dragged with the real X pointer under a window manager: pressed,
// moved in steps and let go, as a hand does. Each drop is read from the
// board the page shows and, at the end, from the saved project file.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { appVersion } from "./harness.mjs";
import { eventually, realInputSkipReason, startProgram } from "./realInput.mjs";
import { openRealRun } from "./realRun.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

// One track: Opening, Middle, an empty slot, Closing, an empty slot.
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [-1, -1, null, -1, null],
      chapterTitles: ["Track 1", null, null, null, null],
      titles: ["Opening", "Middle", null, "Closing", null],
    },
  ],
  activeId: "b1",
});

// The board as the writer sees it: each slot's title ("·" when empty, the card's kind when it has no title field) and its stack size.
const board = () =>
  [...document.querySelectorAll("[data-slot]")].map((slot) => {
    if (slot.querySelector('[data-scene-card="empty"]')) return "·";
    const title = slot.querySelector('[aria-label="Title"]')?.value || `[${slot.querySelector("[data-scene-card]")?.dataset.sceneCard}]`;
    const stack = slot.querySelector("[data-stack-strip]")?.textContent.match(/×(\d+)/)?.[1];
    return stack ? `${title} ×${stack}` : title;
  });

const card = (slot) => `[data-slot="${slot}"] [draggable="true"]`;

describe("dragging cards with the pointer", { skip }, () => {
  let run;
  let desktop;
  let novel;
  let program;

  before(async () => {
    run = await openRealRun({ documents: { "Novel.qlrc": projectText } });
    ({ desktop } = run);
    novel = run.inDocuments("Novel.qlrc");
    program = await startProgram(desktop, { home: run.home, args: [novel] });
    // Signing in is not what these tests are about: the session is handed to the page.
    await program.waitFor(() => location.pathname === "/login", "the sign-in page");
    await program.probe(
      (token, version) => {
        localStorage.setItem("auth-token", token);
        localStorage.setItem("qc-whats-new-seen", version);
        location.href = "/planner";
      },
      run.token,
      appVersion,
    );
    await program.waitFor(() => document.querySelectorAll("[data-slot]").length === 5 && !document.querySelector("[data-loading-overlay]"), "the board");
    await program.focus();
  });

  after(() => run?.end(program));

  const shows = (expected, what) =>
    program.waitFor(`return JSON.stringify((${board})().slice(0, ${expected.length})) === ${JSON.stringify(JSON.stringify(expected))};`, what).catch(async (e) => {
      e.message += `; the board: ${JSON.stringify(await program.probe(board))}`;
      throw e;
    });

  // The page is ahead of the screen by a few frames: a picture is taken once the web view has drawn what the page holds.
  const drawn = async () => {
    for (let i = 0; i < 10; i++) await program.probe(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
  };
  const dropPicture = async (name) => {
    await drawn();
    await program.screenshot(name);
  };

  // Each drag starts from the board the one before left (slot 0 holds the track's title).
  const drags = [
    ["a card onto an empty slot exchanges the two", card(1), card(2), ["Opening", "·", "Middle", "Closing"]],
    ["a card onto a filled slot stacks it there and empties its slot", card(2), card(0), ["Opening ×2", "·", "·", "Closing"]],
    ["a card into the gap before the first slot moves it to the front", card(3), '[data-drop-gap="0"]', ["Closing", "Opening ×2", "·", "·"]],
    ["a tool card from the starter-beats bar onto an empty slot puts it there", '[data-starter-card="Time Craft"]', card(2), ["Closing", "Opening ×2", "[timeCraft]", "·"]],
  ];

  for (const [what, from, to, expected] of drags) {
    it(`drops ${what}`, async () => {
      await program.drag(from, to, {
        underWay: () => !!document.querySelector("[data-drop-gap]"),
        // The picture shows where the drag image hangs while the pointer is over the target.
        beforeRelease: async () => {
          await drawn();
          desktop.screenshot(`pointer-drag-${drags.findIndex((d) => d[0] === what)}`);
        },
      });
      await shows(expected, what);
      await program.waitFor(() => !document.querySelector("[data-drop-gap]"), "the drag to end");
      await dropPicture(`pointer-drag-${drags.findIndex((d) => d[0] === what)}-dropped`);
    });
  }

  // A wheel's scroll runs on after the wheel has stopped, the longer the busier
  // the machine: the writer looks again once the page has held still for a
  // while (the same place over many frames), so that a press cannot land on
  // a pack further down the list as the page moves under it.
  const stillPage = () =>
    eventually(async () => {
      const before = await program.probe(() => scrollY);
      await drawn();
      return (await program.probe(() => scrollY)) === before;
    }, "the page to stop scrolling");

  // The palette lies below the board: the writer turns the wheel over the page until what they look for is wholly in sight.
  const scrollToSee = (selector, ready = async () => true) =>
    eventually(async () => {
      if (!(await ready())) return false;
      const seen = await program.probe((selector) => {
        const box = document.querySelector(selector)?.getBoundingClientRect();
        return !!box && box.top >= 0 && box.bottom <= innerHeight;
      }, selector);
      if (!seen) {
        await program.wheel(await program.probe(() => ({ x: innerWidth / 2, y: innerHeight / 3 })), 2);
        await stillPage();
      }
      return seen;
    }, `${selector} scrolled into sight`);

  it("drops a technique from a starter pack of the palette onto an empty slot", async () => {
    const packs = "[data-starter-packs] > button";
    await scrollToSee(packs);
    // The list opens under its button: the writer opens it, and again should it have closed while the page scrolled.
    const listOpen = () => program.probe((packs) => document.querySelector(packs)?.getAttribute("aria-expanded") === "true", packs);
    await scrollToSee('[data-starter-pack="writer-basics"]', async () => (await listOpen()) || (await program.click(packs), false));
    await program.click('[data-starter-pack="writer-basics"]');
    // The techniques of the pack chosen, not those of whatever the palette showed before.
    const pack = '[data-open-pack="writer-basics"]';
    const tile = `${pack} [data-tile-name]`;
    await program.waitFor((tile) => !!document.querySelector(tile), "the Writer Basics pack's techniques", tile);
    const name = await program.probe((tile) => document.querySelector(tile).textContent.trim(), tile);
    // The slot's top lies under the bars that stay at the top of the page: the card is held at the top edge until the page has scrolled back to its top.
    await program.drag(`${pack} [draggable="true"]:has([data-tile-name])`, card(3), {
      underWay: () => !!document.querySelector("[data-drop-gap]"),
      through: { at: await program.probe(() => ({ x: innerWidth / 2, y: 10 })), until: () => scrollY === 0 },
      beforeRelease: async () => {
        await drawn();
        desktop.screenshot("pointer-drag-technique");
      },
    });
    await program.waitFor((name) => document.querySelector('[data-slot="3"]')?.textContent.includes(name), "the technique in slot 4", name);
    await program.waitFor(() => !document.querySelector("[data-drop-gap]"), "the drag to end");
    await dropPicture("pointer-drag-technique-dropped");
  });

  it("saves every drop in the project file", async () => {
    await program.key("ctrl+s");
    const saved = await eventually(() => {
      const planner = JSON.parse(readFileSync(novel, "utf8")).planners[0];
      return planner.titles[0] === "Closing" && planner;
    }, "the saved board");
    assert.deepEqual(saved.titles.slice(0, 2), ["Closing", "Opening"]);
    assert.deepEqual(saved.slotStacks[1]?.length, 1);
    assert.equal(saved.slotIds[2] < 0, true, "the tool card in slot 3");
    assert.ok(saved.slotIds[3] > 0, "the technique in slot 4");
  });
});
