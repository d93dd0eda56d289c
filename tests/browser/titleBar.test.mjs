// The planner page in the desktop frame, in Chromium: the project file badge
// must be the topmost thing at its place in the title bar, so that it is seen
// and reached by the pointer, and a press on it still drags the window.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { openPages } from "./pages.mjs";

const config = new URL("./fixtures/titleBar.vite.config.mjs", import.meta.url).pathname;

let pages;
let browser;
let origin;

before(async () => {
  pages = await openPages({ fixture: { config, outVar: "TITLE_BAR_FIXTURE_OUT" } });
  ({ browser, origin } = pages);
});

after(() => pages?.close());

async function pageWithFile(name, collaborator, { search = "" } = {}) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(origin + search);
  await page.getByText("Welcome to Quillarc").waitFor();
  await page.evaluate(([n, c]) => window.titleBar.showFile(n, c), [name, collaborator]);
  const badge = page.locator("[data-file-badge]");
  await badge.waitFor();
  return { page, badge };
}

for (const [label, name, collaborator, text] of [
  ["a project file", "Novel.qlrc", undefined, "Novel.qlrc"],
  ["a collaboration copy", "Novel (Ann).qlrc", "Ann", "Novel (Ann).qlrcCOLLAB: ANN"],
]) {
  test(`the badge of ${label} is on top at its centre, at the window's top right`, async () => {
    const { page, badge } = await pageWithFile(name, collaborator);
    assert.equal(await badge.textContent(), text);

    const hit = await badge.evaluate((el) => {
      const box = el.getBoundingClientRect();
      const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return { inside: el.contains(top), top: top?.outerHTML.slice(0, 80), box: box.toJSON(), width: innerWidth };
    });
    assert.ok(hit.inside, `the badge's centre shows ${hit.top}`);
    assert.ok(Math.abs(hit.box.top - 7) <= 1, `top ${hit.box.top}`);
    assert.ok(Math.abs(hit.width - hit.box.right - 14) <= 1, `right ${hit.box.right}`);
    await page.close();
  });
}

test("a press on the badge drags the window, like the rest of the title bar", async () => {
  const { page, badge } = await pageWithFile("Novel.qlrc");
  await badge.click();
  await page.mouse.click(400, 14);
  const drags = await page.evaluate(() => window.titleBar.calls("plugin:window|start_dragging"));
  assert.equal(drags.length, 2);
  await page.close();
});

test("without the page's own title bar the badge takes a line of the page's header, over nothing", async () => {
  const { page, badge } = await pageWithFile("Novel.qlrc", undefined, { search: "?system-title-bar" });
  const place = await badge.evaluate((el) => {
    const box = el.getBoundingClientRect();
    const header = el.closest("[data-page-header]");
    const next = el.nextElementSibling?.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(el);
    return { inHeader: !!header, position: getComputedStyle(el).position, bottom: box.bottom, nextTop: next?.top ?? null, right: innerWidth - range.getBoundingClientRect().right };
  });
  await page.screenshot({ path: new URL("../../build/screens/browser-file-badge-system-title-bar.png", import.meta.url).pathname });
  assert.ok(place.inHeader, "the badge is in the page's header");
  assert.equal(place.position, "static");
  if (place.nextTop !== null) assert.ok(place.nextTop >= place.bottom - 0.5, `what follows starts at ${place.nextTop}, under the badge's ${place.bottom}`);
  assert.ok(Math.abs(place.right - 14) <= 1, `right ${place.right}`);
  await page.close();
});
