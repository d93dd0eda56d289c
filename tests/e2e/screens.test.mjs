// Every screen of the planner in the real program, on an example project:
// each view, side panel, overlay, card popup and dialog is opened in turn
// and looked at as drawn: its box lies inside the window, the element at
// the centre of every visible button, field and select is that control,
// popups and dialogs have an opaque background, the text of fields and
// selects stands out from what is behind it, and every style sheet applied.
// A picture of each goes to build/screens/ for anyone to look at.

import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { appVersion, assertStyled, clickPanelIcon, createProject, startProgram, waitInPage } from "./harness.mjs";
import { differingShare, pageOnScreenPicture, pageRendered, savePicture, screenSkipReason } from "./screen.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

const skip = await serviceSkipReason();
const screensDir = resolve(fileURLToPath(import.meta.url), "../../../build/screens");

// In the page: what is wrong with the screen now. `scope` names the layer
// looked at (the whole page when none); `panel` the part that must be opaque.
const inspect = `
const [scopeSelector, panelSelector] = arguments;
const problems = [];
const scope = scopeSelector ? document.querySelector(scopeSelector) : document.body;
if (!scope) return ["nothing matches " + scopeSelector];
const W = innerWidth, H = innerHeight;
const name = (el) => {
  const text = (el.getAttribute("aria-label") || el.title || el.placeholder || el.value || el.textContent || "").trim().replace(/\\s+/g, " ").slice(0, 40);
  return el.tagName.toLowerCase() + (el.id ? "#" + el.id : "") + ' "' + text + '"';
};
const canvas = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
const rgba = (colour) => {
  canvas.clearRect(0, 0, 1, 1);
  canvas.fillStyle = "#000";
  canvas.fillStyle = colour;
  canvas.fillRect(0, 0, 1, 1);
  const [r, g, b, a] = canvas.getImageData(0, 0, 1, 1).data;
  return [r, g, b, a / 255];
};
const over = (top, under) => [0, 1, 2].map((i) => top[i] * top[3] + under[i] * (1 - top[3])).concat(1);
const chain = (el) => { const all = []; for (let e = el; e; e = e.parentElement) all.unshift(e); return all; };
// What is drawn behind an element's text: the backgrounds of it and its ancestors, laid over one another.
const behind = (el) => chain(el).reduce((under, e) => over(rgba(getComputedStyle(e).backgroundColor), under), [255, 255, 255, 1]);
const luminance = (c) => {
  const [r, g, b] = c.slice(0, 3).map((v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
const contrast = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
const opacity = (el) => chain(el).reduce((o, e) => o * Number(getComputedStyle(e).opacity), 1);
const clippedAway = (el, x, y) => chain(el).slice(0, -1).some((e) => {
  const style = getComputedStyle(e);
  if (style.overflowX === "visible" && style.overflowY === "visible") return false;
  const r = e.getBoundingClientRect();
  return x < r.left || x > r.right || y < r.top || y > r.bottom;
});
const shown = (el) => {
  const r = el.getBoundingClientRect();
  const style = getComputedStyle(el);
  return r.width > 1 && r.height > 1 && style.visibility === "visible" && opacity(el) > 0.1 && !el.closest("[aria-hidden=true], [inert]");
};
const inside = (r) => r.left >= -1 && r.top >= -1 && r.right <= W + 1 && r.bottom <= H + 1;

const layers = [scope, ...scope.querySelectorAll("*")].filter((el) => getComputedStyle(el).position === "fixed" && shown(el));
if (scope !== document.body && !layers.includes(scope) && shown(scope)) layers.unshift(scope);
for (const layer of layers) {
  const r = layer.getBoundingClientRect();
  if (!inside(r)) problems.push("lies outside the window: " + name(layer) + " at " + [r.left, r.top, r.right, r.bottom].map(Math.round).join(","));
}

for (const control of scope.querySelectorAll("button, input:not([type=hidden]), select, textarea, [role=button]")) {
  if (!shown(control) || getComputedStyle(control).pointerEvents === "none") continue;
  const r = control.getBoundingClientRect();
  const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
  if (x < 0 || y < 0 || x >= W || y >= H || clippedAway(control, x, y)) continue;
  const hit = document.elementFromPoint(x, y);
  const label = hit?.closest("label");
  if (hit && (control === hit || control.contains(hit) || (label && label.contains(control)))) continue;
  problems.push("covered: " + name(control) + " lies under " + (hit ? name(hit) : "nothing"));
}

for (const field of scope.querySelectorAll("input, select, textarea")) {
  if (!shown(field) || /^(checkbox|radio|range|color|file|button|submit|reset|image|hidden)$/.test(field.type)) continue;
  const ratio = contrast(rgba(getComputedStyle(field).color), behind(field));
  if (ratio < 3) problems.push("faint text (" + ratio.toFixed(2) + ":1): " + name(field));
}

if (panelSelector) {
  const panel = document.querySelector(panelSelector);
  if (!panel) problems.push("nothing matches " + panelSelector);
  else {
    const r = panel.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!hit || !panel.contains(hit)) problems.push("the centre of " + name(panel) + " shows " + (hit ? name(hit) : "nothing"));
    else {
      let clear = 1;
      for (let e = hit; e && e !== panel.parentElement; e = e.parentElement) clear *= 1 - rgba(getComputedStyle(e).backgroundColor)[3];
      if (clear > 0.1) problems.push("see-through (" + Math.round((1 - clear) * 100) + "% opaque): " + name(panel));
    }
  }
}
return problems;`;

// Until nothing moves: no animation runs that ends, and the layer keeps its box.
const settled = (selector) => `
const el = ${selector ? `document.querySelector(${JSON.stringify(selector)})` : "document.body"};
if (!el) return false;
const box = JSON.stringify(el.getBoundingClientRect());
const running = document.getAnimations().some((a) => a.playState === "running" && a.effect?.getComputedTiming().iterations !== Infinity);
const same = window.__sweepBox === box;
window.__sweepBox = box;
return same && !running;`;

const CLICK = "arguments[0].click()";
// In the page: a press on the page beside the layer `arguments[0]`, where nothing is.
const pressBeside = `
const layer = document.querySelector(arguments[0]).getBoundingClientRect();
const x = layer.left > 40 ? 8 : Math.min(innerWidth - 8, layer.right + 20);
const target = document.elementFromPoint(x, innerHeight - 8) ?? document.body;
for (const type of ["mousedown", "mouseup", "click"]) target.dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: x, clientY: innerHeight - 8 }));`;
// In the page: the close button of the layer `arguments[0]`.
const closeButton = `
const layer = document.querySelector(arguments[0]);
const named = (b) => /^(close|cancel|done)\\b/i.test(b.getAttribute("aria-label") || b.title || b.textContent.trim()) || ["✕", "×"].includes(b.textContent.trim());
return layer ? [...layer.querySelectorAll("button")].find(named) ?? null : null;`;
const byText = (selector, text) =>
  `return [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => e.textContent.trim().startsWith(${JSON.stringify(text)})) ?? null`;
const byTitle = (text) => `return [...document.querySelectorAll("[title]")].find((e) => e.title.startsWith(${JSON.stringify(text)})) ?? null`;
const event = (name, detail) => `window.dispatchEvent(new CustomEvent(${JSON.stringify(name)}${detail ? `, { detail: ${JSON.stringify(detail)} }` : ""}))`;

const reportIds = ["health", "experience", "chars", "threads", "reader-debt", "relationships", "gravity", "structure", "craft", "sensory",
  "chapters", "locations", "chronology", "progress", "record", "dossier", "diff"];

// In the page: marks the layers shown now, so that the one an action opens can be told apart.
const markLayers = `for (const el of document.querySelectorAll("body *")) el.__sweepSeen = true;`;
// In the page: the largest layer (a side panel, dialog, menu or anything fixed) shown since the marks, tagged.
const newLayer = `
const candidates = [...document.querySelectorAll("body *")].filter((el) => !el.__sweepSeen && (
  /^(dialog|alertdialog|menu)$/.test(el.getAttribute("role") ?? "") || el.matches("aside, [data-side-panel]") || getComputedStyle(el).position === "fixed"));
const shown = candidates.filter((el) => { const r = el.getBoundingClientRect(); return r.width > 40 && r.height > 20 && getComputedStyle(el).visibility === "visible"; });
if (!shown.length) return null;
const area = (el) => { const r = el.getBoundingClientRect(); return r.width * r.height; };
const layer = shown.sort((a, b) => area(b) - area(a))[0];
const tag = String(Math.random()).slice(2);
layer.setAttribute("data-sweep-layer", tag);
return "[data-sweep-layer='" + tag + "']";`;

describe("every screen of the planner, as the program draws it", { skip, timeout: 1_800_000 }, () => {
  let run;
  let driver;
  let shot = 0;
  let problems = [];

  const find = (script, timeout = 20_000) => waitInPage(driver, script, timeout);
  const click = async (script, timeout) => driver.executeScript(CLICK, await find(script, timeout));
  const send = (name, detail) => driver.executeScript(event(name, detail));
  const escape = () =>
    driver.executeScript(`(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`);

  /** Looks at the screen `name` once `scope` (or the page) has settled, and saves its picture. */
  async function look(name, { scope, panel } = {}) {
    if (!scope) await driver.executeScript("window.scrollTo(0, 0)");
    if (scope) await find(`const e = document.querySelector(${JSON.stringify(scope)}); return !!e && e.getBoundingClientRect().width > 0`);
    await find(settled(scope));
    // Two frames, so that the picture is of the page as drawn after the change.
    await driver.executeAsyncScript("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))");
    shot += 1;
    savePicture(join(screensDir, `${String(shot).padStart(2, "0")}-${name}.png`), await pageRendered(driver));
    const found = [...(await driver.executeScript(inspect, scope ?? null, panel ?? null))];
    try {
      await assertStyled(driver);
    } catch (e) {
      found.push(e.message);
    }
    const faults = run.app.pageFaults();
    if (faults && !problems.some((p) => p.endsWith(faults))) found.push(faults);
    problems.push(...found.map((p) => `${name}: ${p}`));
  }

  /**
   * Opens a layer with `open`, looks at it (its scope is `scope`, or the
   * largest layer the action showed), then closes it with `close` (Escape
   * by default) and waits until it has gone.
   */
  async function layer(name, open, { scope, panel, close = escape } = {}) {
    await driver.executeScript(`window.scrollTo(0, 0); ${markLayers}`);
    await open();
    const found = scope ?? (await find(`return (${JSON.stringify(newLayer)}, (() => { ${newLayer} })())`));
    await look(name, { scope: found, panel: panel === true ? found : panel });
    const gone = `const e = document.querySelector(${JSON.stringify(found)}); return !e || e.getBoundingClientRect().width === 0`;
    await close();
    try {
      await find(gone, 5_000);
    } catch {
      // Not by its usual way: by its own close button, or a press beside it, as a writer would.
      const button = await driver.executeScript(closeButton, found);
      if (button) await driver.executeScript(CLICK, button);
      else await driver.executeScript(pressBeside, found);
      await find(gone, 10_000).catch(() => {
        throw new Error(`${name} does not close`);
      });
    }
  }

  const mustBeClean = () => {
    const found = problems;
    problems = [];
    assert.deepEqual(found, []);
  };

  before(async () => {
    const dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    const service = await startService(dataDir);
    const app = await startProgram();
    run = { app, service, dataDir };
    driver = app.driver;
    rmSync(screensDir, { recursive: true, force: true });
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'", 15_000);
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 30_000);
  });
  after(async () => {
    if (run) await endRun(run);
  });

  it("draws the start screen and the example project's views", async () => {
    await look("start-screen");
    await send("vantry-demo-oz");
    await find("return document.querySelectorAll('[data-slot]').length > 5", 30_000);
    await look("develop");
    await click(byTitle("Chapters:"));
    await look("chapters");
    await click(byTitle("Glance:"));
    await look("chapters-glance");
    await click(byTitle("Exit Glance"));
    await click(byTitle("Develop:"));
    await click(byTitle("Glance:"));
    await look("glance");
    await click(byTitle("Exit Glance"));
    await layer("manuscript", () => click(byTitle("Manuscript:")), { scope: "[data-document-view]" });
    await click(byTitle("Develop:"));
    mustBeClean();
  });

  it("draws the toolbar's menus", async () => {
    const menu = async (name, button) => layer(name, () => click(button), { panel: true, close: () => click(button) });
    await menu("file-menu", byText("button", "File ▾"));
    await menu("boards-menu", byTitle("Manage boards"));
    await menu("card-view", byText("button", "View"));
    await menu("navigation-menu", "return document.querySelector('[aria-label=\"Open navigation menu\"]')");
    mustBeClean();
  });

  it("draws every side panel", async () => {
    for (const [name, key] of [
      ["character-engine", "char"],
      ["location-engine", "location"],
      ["story-questions", "sq"],
      ["plants-and-payoffs", "pp"],
      ["story-knowledge", "kn"],
      ["story-timeline", "timeline"],
      ["notes", "notes"],
      ["word-count", "wordcount"],
    ]) {
      await layer(name, () => clickPanelIcon(driver, key), { close: () => clickPanelIcon(driver, key) });
    }
    await layer("sprint-timer", () => clickPanelIcon(driver, "sprint"), { scope: "[data-sprint-bar]", close: () => clickPanelIcon(driver, "sprint") });
    await layer("probe", () => send("vantry-probe-search"));
    await layer("beat-filter", () => send("vantry-filter-matrix"));
    mustBeClean();
  });

  it("draws every report of the reports overlay", async () => {
    for (const id of reportIds) {
      await layer(`report-${id}`, () => send("vantry-open-reports", id), { scope: `.report-overlay[data-report="${id}"]`, panel: ".report-overlay" });
    }
    mustBeClean();
  });

  it("draws the overlays", async () => {
    await layer("arcs-overview", () => clickPanelIcon(driver, "arc"), { scope: "[data-arcs-overview]", panel: "[data-arcs-overview]" });
    for (const [name, view] of [["cast-matrix", "matrix"], ["cast-perceptions", "perceptions"], ["cast-tree", "tree"]]) {
      await layer(name, () => send(`vantry-cmm-${view}`), { scope: "[data-cast-screen]", panel: "[data-cast-screen]" });
    }
    for (const [name, tab] of [["templates-structures", "structures"], ["templates-stacks", "scene"], ["templates-tropes", "tropes"]]) {
      await layer(name, () => send(`vantry-tmpl-${tab}`), { scope: "[data-template-library]" });
    }
    await layer("shortcuts-editor", () => send("vantry-edit-shortcuts"), { panel: true });
    await layer("export-chooser", () => send("vantry-file-export"), { panel: "[aria-labelledby=export-title]" });
    await layer("compile", async () => {
      await send("vantry-file-export");
      await click(byText("[aria-labelledby=export-title] button", "Compile Manuscript"));
    }, { panel: true });
    await layer("story-bible", () => send("vantry-file-bible"), { panel: "[aria-labelledby=bible-title]" });
    await layer("save-for-collaboration", () => send("vantry-file-save-collab"), { panel: true });
    await layer("merge-story", () => send("vantry-file-merge"), { panel: "[aria-labelledby=merge-story-title]" });
    await layer("beat-writer", () => click("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')"), { scope: "[data-beat-writer]" });
    mustBeClean();
  });

  it("draws the cards' popups", async () => {
    const onCard = (selector, card = 0) => `return document.querySelector(${JSON.stringify(`#scene-card-${card} ${selector}`)})`;
    const toggled = (name, selector, options = {}) =>
      layer(name, () => click(onCard(selector)), { panel: true, close: () => click(onCard(selector)), ...options });
    await toggled("plant-popup", "[data-pp-popup]");
    await toggled("question-popup", "[data-sq-popup]");
    await layer("colour-popup", () => click(onCard("[title='Set colour label']")), { panel: true });
    await layer("act-picker", () => click(onCard("[title^='Act:']")), { panel: true });
    await layer("chapter-popup", () => click(onCard("[data-chapter-row] button")), { panel: true });
    await layer("level-editor", () => click(onCard("[title^='Speed / Demand / Tension']")), { panel: true });
    await layer("card-note", () => click(byText("#scene-card-0 [data-card-footer] button", "Note")), { panel: true });
    await layer("stack-popup", () => click("return document.querySelector('[title=\"Open stack popup\"]')"), { panel: "[data-stack-popup]" });
    mustBeClean();
  });

  it("draws the page's dialogs", async () => {
    await layer("start-fresh", () => send("vantry-clear-all"), { panel: "[role=dialog], [role=alertdialog]" });
    for (const kind of ["character", "location", "sq", "pp", "kn"]) {
      await layer(`quick-add-${kind}`, () => send(`vantry-add-${kind}`), { panel: true });
    }
    await layer("delete-board", async () => {
      await click(byTitle("Manage boards"));
      await click("return document.querySelector('[aria-label=\"Delete board\"]')");
    }, { panel: "[role=dialog], [role=alertdialog]" });
    await driver.executeScript("document.querySelector('[role=menu][aria-label=Boards]') && arguments[0].click()", await find(byTitle("Manage boards")));
    await layer("remove-track", () => click("return document.querySelector('[title=\"Remove track\"]')"), { panel: "[role=dialog], [role=alertdialog]" });
    mustBeClean();
  });

  it("draws the dark theme", async () => {
    await send("vantry-toggle-dark-mode");
    await find("return document.documentElement.classList.contains('theme-obsidian')");
    await look("dark-develop");
    await click(byTitle("Chapters:"));
    await look("dark-chapters");
    await click(byTitle("Develop:"));
    for (const key of ["char", "location", "sq", "pp", "kn", "timeline", "notes", "wordcount"]) {
      await layer(`dark-panel-${key}`, () => clickPanelIcon(driver, key), { close: () => clickPanelIcon(driver, key) });
    }
    await layer("dark-plant-popup", () => click("return document.querySelector('#scene-card-0 [data-pp-popup]')"), {
      panel: true,
      close: () => click("return document.querySelector('#scene-card-0 [data-pp-popup]')"),
    });
    await layer("dark-report", () => send("vantry-open-reports", "health"), { scope: ".report-overlay", panel: ".report-overlay" });
    await layer("dark-beat-writer", () => click("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')"), { scope: "[data-beat-writer]" });
    await layer("dark-file-menu", () => click(byText("button", "File ▾")), { panel: true, close: () => click(byText("button", "File ▾")) });
    await send("vantry-toggle-dark-mode");
    await find("return !document.documentElement.classList.contains('theme-obsidian')");
    mustBeClean();
  });

  it("draws a new project, and the guided tour", async () => {
    await layer("unsaved-changes", () => send("vantry-file-new"), {
      panel: "[role=dialog], [role=alertdialog]",
      close: () => click(byText("button", "Open without Saving")),
    });
    await find("return !document.body.innerText.includes('The Cyclone')");
    await look("new-project-board");
    await layer("new-project", async () => {
      await click(byText("button", "File ▾"));
      await click(byText("[role=menu] button", "New Project"));
    }, { scope: "[aria-labelledby=new-project-title]", panel: "[aria-labelledby=new-project-title]" });
    await layer("tour", () => send("vantry-tour"), {
      scope: "[data-guided-tour]",
      panel: "[data-guided-tour] [role=dialog]",
      close: () => click(byText("button", "Skip tour")),
    });
    mustBeClean();
  });

  it("shows on the screen the view chosen and the board's name as the page draws them", { skip: screenSkipReason() }, async () => {
    /** Waits until the screen shows the element `selector` as the page draws it: a repaint the window missed never comes. */
    const onScreenAsDrawn = async (selector, name) => {
      const box = await driver.executeScript(
        `const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
         return { x: Math.floor(r.left), y: Math.floor(r.top), width: Math.ceil(r.width), height: Math.ceil(r.height) };`,
      );
      const deadline = Date.now() + 20_000;
      for (;;) {
        const [screen, drawn] = [await pageOnScreenPicture(driver), await pageRendered(driver)];
        const share = differingShare(screen, drawn, box);
        if (share < 0.05) return;
        if (Date.now() > deadline) {
          savePicture(join(screensDir, `${name}-screen.png`), screen);
          savePicture(join(screensDir, `${name}-drawn.png`), drawn);
          assert.fail(`the screen does not show ${name} as drawn: ${Math.round(share * 100)}% of it differs`);
        }
        await new Promise((r) => setTimeout(r, 250));
      }
    };
    const discardIfAsked = () =>
      driver.executeScript(`[...document.querySelectorAll("button")].find((b) => /^(Open|Close) without Saving$/.test(b.textContent.trim()))?.click()`);
    await send("vantry-demo-oz");
    await discardIfAsked();
    await find("return document.body.innerText.includes('The Cyclone')", 30_000);
    await click(byTitle("Chapters:"));
    await onScreenAsDrawn("[data-tour=view-controls]", "view-switch-chapters");
    await click(byTitle("Develop:"));
    await onScreenAsDrawn("[data-tour=view-controls]", "view-switch-develop");
    await send("vantry-file-close");
    await discardIfAsked();
    await click(byText("[data-start-screen] button", "+ New Project"));
    await createProject(driver);
    await find("return document.querySelector('[data-tour=board-btn]')?.textContent.includes('Board')");
    await onScreenAsDrawn("[data-tour=board-btn]", "board-name");
  });

  it("draws the pages beside the planner", async () => {
    for (const [name, path, text] of [
      ["check-email", "/check-email", "Check your email"],
      ["story-atlas", "/quillarc", ""],
      ["index", "/archive", ""],
      ["constellation", "/constellation", ""],
      ["favourites", "/favourites", ""],
      ["help", "/help", ""],
      ["account", "/account", ""],
    ]) {
      await driver.get(`quillarc://localhost${path}`);
      // Once the splash every window load shows has gone.
      await find(
        `return document.readyState === "complete" && location.pathname === ${JSON.stringify(path)} && document.getElementById("root")?.childElementCount > 0 && !document.querySelector("[data-splash]") && document.body.innerText.includes(${JSON.stringify(text)})`,
        30_000,
      );
      await look(`page-${name}`);
    }
    mustBeClean();
  });
});
