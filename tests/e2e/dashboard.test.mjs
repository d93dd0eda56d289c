// The dashboard window in the real program, on a laptop-sized screen of its
// own: opened from the planner, it shows the planner's snapshot with no splash
// over it, fits the screen, scrolls sideways to its last panel and draws its
// headers readably in both themes; it connects over the broadcast channel and
// shows the planner's word counts; a scene target set there shows on the
// planner's card, and a target set in the planner reaches it. A flood of
// requests for the state gets a handful of answers. After Close Project and a
// new project, an edit made on the old project's snapshot changes nothing.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { createProject, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, openPlannerRun } from "./service.mjs";

const screensDir = resolve(fileURLToPath(import.meta.url), "../../../build/screens");
const screen = { width: 1280, height: 720 };

/** A private X screen of the given size; resolves to { display, stop() }. */
function startScreen({ width, height }) {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  return new Promise((ok, fail) => {
    let number = "";
    server.stdio[3].on("data", (chunk) => {
      number += chunk;
      if (number.includes("\n")) ok({ display: `:${number.trim()}`, stop: () => server.kill() });
    });
    server.once("error", fail);
    server.once("exit", (code) => fail(new Error(`Xvfb ended (${code}) before it gave its display`)));
  });
}

/**
 * In the page: the contrast of an element's text with what is drawn behind
 * it, the backgrounds of its ancestors laid over each other from the window's
 * own (the dashboard's root is opaque).
 */
const contrastScript = `
  // Any CSS colour (the theme's are oklch) as red, green, blue and alpha, through a canvas.
  const pixel = Object.assign(document.createElement('canvas'), { width: 1, height: 1 }).getContext('2d', { willReadFrequently: true });
  const rgba = (text) => {
    pixel.clearRect(0, 0, 1, 1);
    pixel.fillStyle = text;
    pixel.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = pixel.getImageData(0, 0, 1, 1).data;
    return [r, g, b, a / 255];
  };
  const over = (top, below) => top.slice(0, 3).map((c, i) => c * top[3] + below[i] * (1 - top[3])).concat(1);
  const luminance = ([r, g, b]) => [r, g, b].map((c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; })
    .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const contrast = (el) => {
    const chain = [];
    for (let node = el; node; node = node.parentElement) chain.unshift(node);
    let behind = [255, 255, 255, 1];
    for (const node of chain) behind = over(rgba(getComputedStyle(node).backgroundColor), behind);
    const text = over(rgba(getComputedStyle(el).color), behind);
    const [light, dark] = [luminance(text), luminance(behind)].sort((a, b) => b - a);
    return Math.round(((light + 0.05) / (dark + 0.05)) * 10) / 10;
  };
`;

const skip = await serviceSkipReason();

/** One board: two scenes with notes (5 and 2 words) and a stacked card of 3 words. */
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Board",
      slotIds: [-1, -1, null],
      titles: ["Opening", "Middle", null],
      notes: ["one two three four five", "six seven", null],
      slotStacks: [null, [-1], null],
      stackTitles: [null, ["Aside"], null],
      stackNotes: [null, ["eight nine ten"], null],
      chapterTitles: ["Track 1", null, null],
    },
  ],
  activeId: "b1",
});

/** Sets a field's value as typing would, and leaves it. */
const typeInto = (driver, selector, value) =>
  driver.executeScript(
    `const field = document.querySelector(arguments[0]);
     if (!field) throw new Error('no field ' + arguments[0]);
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     field.focus();
     set.call(field, arguments[1]);
     field.dispatchEvent(new Event('input', { bubbles: true }));
     field.blur();`,
    selector,
    value,
  );

function windowHandle(driver, other) {
  return until(async () => (await driver.getAllWindowHandles()).find((h) => h !== other), "the dashboard window");
}

describe("the dashboard window in the program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let main;
  let dashboard;
  let display;
  before(async () => {
    display = await startScreen(screen);
    process.env.DISPLAY = display.display;
    ({ app, service, dataDir, home } = await openPlannerRun(projectText, { whatsNewSeen: true }));
    const { driver } = app;
    await waitInPage(driver, "return document.querySelector('#scene-card-0')");
    main = await driver.getWindowHandle();
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
    display?.stop();
  });

  it("opens from View › Dashboard, connects and shows the planner's word counts", async () => {
    const { driver } = app;
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-navigate', { detail: '/planner/dashboard' }))");
    dashboard = await windowHandle(driver, main);
    await driver.switchTo().window(dashboard);
    // The page is drawn from its first render with nothing laid over it.
    await waitInPage(driver, "return document.querySelector('[data-page=\"dashboard\"]')");
    assert.equal(await driver.executeScript("return document.querySelector('[data-splash]')"), null);
    // Its document's splash is not drawn from the first paint on.
    assert.equal(await driver.executeScript("return document.documentElement.hasAttribute('data-no-splash')"), true);
    await waitInPage(driver, "return document.querySelector('[data-dashboard-status]')?.textContent.includes('Connected')");
    assert.equal(await driver.executeScript("return document.documentElement.getAttribute('data-dashboard')"), "true");
    assert.equal(await driver.executeScript("return document.querySelector('[data-wc-figure=\"written\"]').textContent"), "10words written");
    assert.equal(await driver.executeScript("return document.querySelector('[data-wc-stack=\"1-0\"]').textContent"), "↳ Aside3");
  });

  it("fits the screen, scrolls to its last panel and draws its headers readably in both themes", async () => {
    const { driver } = app;
    const size = await driver.executeScript("return { outer: [outerWidth, outerHeight], screen: [screen.availWidth, screen.availHeight] }");
    assert.deepEqual(size.screen, [screen.width, screen.height]);
    assert.ok(size.outer[0] <= screen.width && size.outer[1] <= screen.height, `the window is ${size.outer} on a screen of ${size.screen}`);

    const scrolled = await driver.executeScript(
      `const row = document.querySelector('[data-dashboard-panels]');
       const before = row.scrollWidth > row.clientWidth;
       row.scrollLeft = row.scrollWidth;
       const panel = document.querySelector('[data-panel="wordcount"]').getBoundingClientRect();
       return { before, bar: row.offsetHeight - row.clientHeight, right: panel.right, width: innerWidth, bottom: panel.bottom, height: innerHeight };`,
    );
    assert.ok(scrolled.before, "six panels are wider than the window");
    assert.ok(scrolled.bar > 0, "the row shows its scrollbar");
    assert.ok(scrolled.right <= scrolled.width && scrolled.bottom <= scrolled.height, `the word-count panel ends at ${scrolled.right} × ${scrolled.bottom} in ${scrolled.width} × ${scrolled.height}`);

    mkdirSync(screensDir, { recursive: true });
    for (const theme of ["light", "obsidian"]) {
      await driver.executeScript("localStorage.setItem('qc-theme', arguments[0])", theme);
      await driver.navigate().refresh();
      await waitInPage(driver, "return document.querySelector('[data-panel=\"wordcount\"]')");
      assert.equal(await driver.executeScript("return document.documentElement.classList.contains('theme-obsidian')"), theme === "obsidian");
      const low = await driver.executeScript(
        `${contrastScript}
         return [...document.querySelectorAll('.dashboard-window h2, .dashboard-window [data-dashboard-status]')]
           .map((el) => [el.textContent.trim(), contrast(el)]).filter(([, ratio]) => ratio < 4.5);`,
      );
      assert.deepEqual(low, [], `headers below 4.5:1 in the ${theme} theme`);
      writeFileSync(join(screensDir, `dashboard-${theme}.png`), await driver.takeScreenshot(), "base64");
      // Scrolled to the end, and drawn so before the picture is taken.
      await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         const row = document.querySelector('[data-dashboard-panels]');
         row.scrollLeft = row.scrollWidth;
         requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
      );
      writeFileSync(join(screensDir, `dashboard-${theme}-scrolled.png`), await driver.takeScreenshot(), "base64");
    }
    await driver.executeScript("localStorage.removeItem('qc-theme')");
    await driver.navigate().refresh();
    await waitInPage(driver, "return document.querySelector('[data-panel=\"wordcount\"]')");
  });

  it("answers a flood of requests for the state with one snapshot a frame at most", async () => {
    const { driver } = app;
    const flood = 10_000;
    const { answers, elapsed } = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       const flood = arguments[0];
       const c = new BroadcastChannel('planner-dashboard');
       let answers = 0;
       let project = null;
       let start = 0;
       c.onmessage = (e) => {
         if (e.data.type !== 'state') return;
         answers += 1;
         if (!project) {
           // The flood, then an edit: the answer that carries the edit comes after every request was handled.
           project = e.data;
           start = performance.now();
           for (let i = 0; i < flood; i++) c.postMessage({ type: 'request-state' });
           c.postMessage({ type: 'wc-target', ns: project.ns, board: project.boardId, value: 4242 });
         } else if (e.data.targetWordCount === 4242) {
           c.close();
           done({ answers: answers - 1, elapsed: performance.now() - start });
         }
       };
       c.postMessage({ type: 'request-state' });`,
      flood,
    );
    // Answers go out at least a frame (16 ms) apart, whatever the machine's speed; the last may be the change's own.
    assert.ok(answers >= 1 && answers <= elapsed / 16 + 2, `${answers} snapshots answered ${flood} requests in ${Math.round(elapsed)} ms`);
    // The dashboard's own page takes the edit from the planner's next snapshot.
    await waitInPage(driver, "return document.querySelector('input[aria-label=\"Project target\"]')?.value === '4242'");
  });

  it("sets a scene target that shows on the planner's card, and takes one set in the planner", async () => {
    const { driver } = app;
    // The scenes listed are the board's two cards, not the empty slot after them.
    const listed = await driver.executeScript("return [...document.querySelectorAll('[data-wc-scene]')].map((e) => e.dataset.wcScene)");
    assert.deepEqual(listed, ["0", "1"]);
    await typeInto(driver, '[data-wc-scene="0"] input[aria-label="Target word count"]', "750");
    await driver.switchTo().window(main);
    await waitInPage(driver, "return document.querySelector('#scene-card-0 input[placeholder=\"TWC\"]')?.value === '750'");

    await typeInto(driver, '#scene-card-1 input[placeholder="TWC"]', "1200");
    await driver.switchTo().window(dashboard);
    await waitInPage(driver, "return document.querySelector('[data-wc-scene=\"1\"] input[aria-label=\"Target word count\"]')?.value === '1200'");
    await waitInPage(driver, "return document.querySelector('[data-wc-figure=\"target\"]')?.textContent.replace(/\\D/g, '') === '1950'");
  });

  it("leaves a project opened after Close Project alone when the old project's edit arrives", async () => {
    const { driver } = app;
    const oldProject = await driver.executeScript(
      "return new Promise((done) => { const c = new BroadcastChannel('planner-dashboard'); c.onmessage = (e) => { if (e.data.type === 'state') { c.close(); done(e.data.ns); } }; c.postMessage({ type: 'request-state' }); })",
    );
    await driver.switchTo().window(main);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-file-close'))");
    // The targets set above are unsaved work.
    await waitInPage(driver, "return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Close without Saving')");
    await driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent === 'Close without Saving').click()");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    await driver.executeScript("[...document.querySelectorAll('button')].find((b) => b.textContent.includes('New Project')).click()");
    await createProject(driver);
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");

    await driver.switchTo().window(dashboard);
    // The dashboard takes the new project's snapshot and edits it.
    await waitInPage(driver, "return document.querySelector('[data-wc-figure=\"written\"]')?.textContent === '0words written'");
    await typeInto(driver, 'input[aria-label="Project target"]', "5000");
    await driver.switchTo().window(main);
    await driver.executeScript("window.dispatchEvent(new CustomEvent('vantry-view-wc'))");
    await waitInPage(driver, "return document.querySelector('[data-panel=\"wordcount\"] input[aria-label=\"Project target\"]')?.value === '5000'");

    // An edit made on the old project's snapshot, then a request for the state: the planner takes them in order.
    await driver.switchTo().window(dashboard);
    const answer = await driver.executeScript(
      `return new Promise((done) => {
         const c = new BroadcastChannel('planner-dashboard');
         c.onmessage = (e) => { if (e.data.type === 'state') { c.close(); done({ ns: e.data.ns, target: e.data.targetWordCount }); } };
         c.postMessage({ type: 'wc-target', ns: arguments[0], board: 'b1', value: 4321 });
         c.postMessage({ type: 'request-state' });
       })`,
      oldProject,
    );
    assert.notEqual(answer.ns, oldProject);
    assert.equal(answer.target, 5000);
  });
});
