// Going to a scene from Probe in Chromium: the real planner page on the board
// fixture. The chosen scene, on the other board, is scrolled into view,
// highlighted and opens its stack popup; closing the popup clears the
// highlight. A scene added with a starter card's "+" at the far end of a
// long track is scrolled into view with the caret in its title.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openPages, boardShown } from "./pages.mjs";

const config = new URL("./fixtures/board.vite.config.mjs", import.meta.url).pathname;

const main = { id: "board-main", name: "Main", slotIds: [-1, -1], titles: ["Opening", "Rest"], chapterTitles: ["Track 1", null] };
// The card is drawn beyond the right edge of the window, and has to be scrolled to.
const slots = 8;
const target = 6;
const second = {
  id: "board-second",
  name: "Second",
  slotIds: Array.from({ length: slots }, () => -1),
  titles: Array.from({ length: slots }, (_, i) => (i === target ? "Lighthouse dark" : `Scene ${i + 1}`)),
  chapterTitles: ["Track 1", ...Array.from({ length: slots - 1 }, () => null)],
  slotStacks: Array.from({ length: slots }, (_, i) => (i === target ? [-1] : null)),
  stackTitles: Array.from({ length: slots }, (_, i) => (i === target ? ["Keeper"] : null)),
};
const seed = {
  local: {
    "pv-planners-v1": JSON.stringify({ planners: [main, second], activeId: main.id }),
    "pv-project-key-v1": main.id,
  },
  session: { "pv-planner-mounted": "1" },
  files: {},
};

let pages;
before(async () => {
  pages = await openPages({ fixture: { config, outVar: "BOARD_FIXTURE_OUT" } });
});
after(() => pages?.close());

describe("going to a scene", () => {
  test("on another board scrolls the card into view, highlights it with its stack popup, and the popup's close clears it", async () => {
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(seed) }));
    await page.goto(pages.origin);
    await boardShown(page);
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("Control+k");
    // The field takes the focus a moment after Probe opens; keys typed before would go to the board.
    await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Probe search");
    await page.keyboard.type("lighthouse");
    await page.locator('[data-probe-scene="board-second:6"]').click();

    const card = page.locator("#scene-card-6");
    await card.waitFor();
    await page.waitForFunction(() => document.querySelector("#scene-card-6")?.hasAttribute("data-highlighted"));
    await page.waitForFunction(
      () => {
        const box = document.querySelector("#scene-card-6").getBoundingClientRect();
        return box.right > 0 && box.left < innerWidth && box.bottom > 0 && box.top < innerHeight;
      }
    );
    const popup = page.locator("[data-stack-popup]");
    await popup.getByText("Lighthouse dark").waitFor();
    assert.equal(await page.locator("[data-highlighted]").count(), 1);

    await popup.getByRole("button", { name: "Close", exact: true }).click();
    await page.waitForFunction(() => document.querySelectorAll("[data-highlighted]").length === 0);
    await page.close();
  });

  test("added with the starter bar's Blank Scene Card at the end of a full track, is scrolled into view with the caret in its title", async () => {
    const full = { ...second, id: "board-full", slotStacks: undefined, stackTitles: undefined };
    const fullSeed = { ...seed, local: { "pv-planners-v1": JSON.stringify({ planners: [full], activeId: full.id }), "pv-project-key-v1": full.id } };
    const page = await pages.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.route("**/seed.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(fullSeed) }));
    await page.goto(pages.origin);
    await boardShown(page);
    // The track's cells are all filled, so the card goes into a new slot past the window's right edge.
    assert.equal(await page.evaluate(() => document.querySelector("#scene-card-7").getBoundingClientRect().left > innerWidth), true);
    await page.locator('[data-starter-card="Blank Scene Card"]').click();

    await page.waitForFunction(
      () => {
        const card = document.querySelector("#scene-card-8");
        const box = card?.getBoundingClientRect();
        return box && box.left >= 0 && box.right <= innerWidth && card.contains(document.activeElement) && document.activeElement.getAttribute("aria-label") === "Title";
      }
    );
    await page.close();
  });
});
