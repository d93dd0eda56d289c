// The sweep of the planner's screens in the real program, which the
// screens*.test.mjs files share: one program on an example project, and a
// look at each screen as drawn. A look checks that its box lies inside the
// window, that the element at the centre of every visible button, field and
// select is that control, that popups and dialogs have an opaque
// background, that the text of fields and selects stands out from what is
// behind it, that text and icons stand out from what the picture shows
// behind them (4.5:1 for text, 3:1 for large text and icons), that every
// style sheet applied and that the pages met no refusal or uncaught error;
// a picture of each goes to build/screens/.

import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { appVersion, assertStyled, patienceMs, startProgram, waitInPage } from "./harness.mjs";
import { pictureOfPng } from "./screen.mjs";
import { endRun, signIn, startService } from "./service.mjs";

export const screensDir = resolve(fileURLToPath(import.meta.url), "../../../build/screens");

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
// An ancestor that clips shows its content inside its borders and beside its scroll bars only.
const clippedAway = (el, x, y) => chain(el).slice(0, -1).some((e) => {
  const style = getComputedStyle(e);
  if (style.overflowX === "visible" && style.overflowY === "visible") return false;
  const r = e.getBoundingClientRect();
  const [left, top] = [r.left + e.clientLeft, r.top + e.clientTop];
  return x < left || x >= left + e.clientWidth || y < top || y >= top + e.clientHeight;
});
const shown = (el) => {
  const r = el.getBoundingClientRect();
  const style = getComputedStyle(el);
  return r.width > 1 && r.height > 1 && style.visibility === "visible" && opacity(el) > 0.1 && !el.closest("[aria-hidden=true], [inert]");
};
const inside = (r) => r.left >= -1 && r.top >= -1 && r.right <= W + 1 && r.bottom <= H + 1;

// Every layer lies inside the window: what is fixed, and every popup (a menu and its submenus, a list box, a tooltip) wherever it is placed.
const popup = (el) => /^(menu|listbox|tooltip)$/.test(el.getAttribute("role") ?? "");
const layers = [scope, ...scope.querySelectorAll("*"), ...(scope === document.body ? [] : document.querySelectorAll("[role=menu]"))]
  .filter((el, i, all) => all.indexOf(el) === i && (getComputedStyle(el).position === "fixed" || popup(el)) && shown(el));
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

// A select the page leaves to the web view is drawn on the web view's own
// box, light unless the select asks for dark, whatever colours it is given.
const nativeBox = (field) => {
  const style = getComputedStyle(field);
  if (field.tagName !== "SELECT" || style.appearance === "none") return null;
  return /dark/.test(style.colorScheme) ? [48, 48, 48, 1] : [255, 255, 255, 1];
};
for (const field of scope.querySelectorAll("input, select, textarea")) {
  if (!shown(field) || /^(checkbox|radio|range|color|file|button|submit|reset|image|hidden)$/.test(field.type)) continue;
  const ratio = contrast(rgba(getComputedStyle(field).color), nativeBox(field) ?? behind(field));
  if (ratio < 3) problems.push("faint text (" + ratio.toFixed(2) + ":1): " + name(field));
}

// What holds text: every element with text of its own, with the box its text
// takes (the text's own box, inside the element's box when the element clips).
const clips = (style) => /hidden|clip/.test(style.overflowX + style.overflowY);
const scrolls = (style) => /auto|scroll/.test(style.overflowX + style.overflowY);
const meet = (a, b) => {
  const r = { left: Math.max(a.left, b.left), top: Math.max(a.top, b.top), right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom) };
  return r.right - r.left > 0.5 && r.bottom - r.top > 0.5 ? r : null;
};
const ownText = (el) => [...el.childNodes].filter((n) => n.nodeType === 3 && n.textContent.trim());
const textBox = (el, nodes) => {
  let box = null;
  for (const node of nodes) {
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const r of range.getClientRects()) {
      if (r.width < 0.5 || r.height < 0.5) continue;
      box = box ? { left: Math.min(box.left, r.left), top: Math.min(box.top, r.top), right: Math.max(box.right, r.right), bottom: Math.max(box.bottom, r.bottom) } : { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }
  }
  return box;
};
// The part of a box left in view by the window and by every ancestor that clips or scrolls.
const inView = (el, box) => {
  let r = meet(box, { left: 0, top: 0, right: W, bottom: H });
  for (let e = el.parentElement; e && r; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (!clips(style) && !scrolls(style)) continue;
    const b = e.getBoundingClientRect();
    const inner = { left: b.left + e.clientLeft, top: b.top + e.clientTop, right: b.left + e.clientLeft + e.clientWidth, bottom: b.top + e.clientTop + e.clientHeight };
    r = meet(r, inner);
  }
  return r;
};
const layerOf = (el) => el.closest("[role=dialog], [role=alertdialog], [role=menu], [role=tooltip], [role=listbox], [data-sweep-layer]") ??
  chain(el).reverse().find((e) => getComputedStyle(e).position === "fixed") ?? document.body;
const topmost = (el, r) => {
  const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return !!hit && (el.contains(hit) || hit.contains(el));
};
const disabled = (el) => !!el.closest(":disabled, [aria-disabled=true]");

const holders = [];
for (const el of [scope, ...scope.querySelectorAll("*")]) {
  if (el instanceof SVGElement && el.tagName !== "text") continue;
  const nodes = ownText(el);
  if (!nodes.length || !shown(el) || el.closest("script, style, [aria-hidden=true], .sr-only")) continue;
  const style = getComputedStyle(el);
  if (style.clip === "rect(0px, 0px, 0px, 0px)" || /inset\(50%\)/.test(style.clipPath)) continue;
  let box = textBox(el, nodes);
  if (!box) continue;
  // Its own text cut by its own box, with no mark that it is cut.
  if (!(el instanceof SVGElement) && clips(style) && !/^(INPUT|SELECT|TEXTAREA)$/.test(el.tagName)) {
    const line = parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.2;
    // A flex or grid box draws no ellipsis for the text it holds itself, whatever it asks.
    const marked = style.textOverflow === "ellipsis" && !/flex|grid/.test(style.display);
    // Text written top to bottom runs on downwards, where its ellipsis then stands.
    const vertical = /^vertical/.test(style.writingMode);
    const wide = style.overflowX !== "visible" && el.scrollWidth > el.clientWidth + 1 && !(marked && !vertical);
    const tall = style.overflowY !== "visible" && el.scrollHeight > el.clientHeight + Math.max(3, line * 0.3) && style.webkitLineClamp === "none" && !scrolls(style) && !(marked && vertical);
    if (wide || tall) problems.push("text cut off without an ellipsis: " + name(el));
    const b = el.getBoundingClientRect();
    box = meet(box, { left: b.left + el.clientLeft, top: b.top + el.clientTop, right: b.left + el.clientLeft + el.clientWidth, bottom: b.top + el.clientTop + el.clientHeight });
    if (!box) continue;
  }
  // Its text cut by an ancestor that clips without scrolling: the text runs on past the edge.
  for (let e = el.parentElement; e; e = e.parentElement) {
    const s = getComputedStyle(e);
    if (scrolls(s)) break;
    if (!clips(s)) continue;
    const b = e.getBoundingClientRect();
    const inner = { left: b.left + e.clientLeft, top: b.top + e.clientTop, right: b.left + e.clientLeft + e.clientWidth, bottom: b.top + e.clientTop + e.clientHeight };
    const seen = meet(box, inner);
    if (seen && (box.right > inner.right + 2 || box.bottom > inner.bottom + 2 || box.left < inner.left - 2 || box.top < inner.top - 2) &&
        (seen.right - seen.left) * (seen.bottom - seen.top) > 0.05 * (box.right - box.left) * (box.bottom - box.top)) {
      problems.push("text cut off by the edge of " + name(e) + ": " + name(el));
    }
    break;
  }
  const visible = inView(el, box);
  if (visible) holders.push({ el, box: visible, style, whole: box, text: nodes.map((n) => n.textContent).join("") });
}

// A field shows its text whole, or cut with an ellipsis while it is not being edited.
for (const field of scope.querySelectorAll("input")) {
  if (!shown(field) || !/^(text|search|email|url|)$/.test(field.getAttribute("type") ?? "") || field === document.activeElement) continue;
  if (field.value && field.scrollWidth > field.clientWidth + 1 && getComputedStyle(field).textOverflow !== "ellipsis") problems.push("text cut off without an ellipsis: " + name(field));
}

// Labels, buttons and fields drawn over one another within one layer.
const controls = [...scope.querySelectorAll("button, input:not([type=hidden]), select, textarea, [role=button]")]
  .filter((c) => shown(c) && !c.closest("[aria-hidden=true]"))
  .map((el) => ({ el, box: inView(el, el.getBoundingClientRect()) }))
  .filter((c) => c.box);
const things = [...holders.filter((h) => !h.el.closest("button, [role=button], select")), ...controls].map((t) => ({ ...t, layer: layerOf(t.el) }));
const overlaps = new Set();
for (let i = 0; i < things.length; i++) {
  for (let j = i + 1; j < things.length; j++) {
    const [a, b] = [things[i], things[j]];
    if (a.layer !== b.layer || a.el.contains(b.el) || b.el.contains(a.el)) continue;
    const r = meet(a.box, b.box);
    if (!r || r.right - r.left < 3 || r.bottom - r.top < 3) continue;
    const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (!hit || !(a.el.contains(hit) || b.el.contains(hit) || hit.contains(a.el) || hit.contains(b.el))) continue;
    const text = name(a.el) + " and " + name(b.el);
    if (!overlaps.has(text)) problems.push("drawn over one another: " + text);
    overlaps.add(text);
  }
}

// What the picture must show readably: text (4.5:1, large text 3:1) and icons (3:1).
const samples = [];
for (const { el, box, style, whole, text } of holders) {
  // Text scrolled mostly out of view shows too little to judge; a lone rule or dot has no stroke wide enough to measure.
  if (box.bottom - box.top < 0.6 * (whole.bottom - whole.top) || /^[\s—–|·•-]+$/.test(text)) continue;
  if (disabled(el) || !topmost(el, box)) continue;
  const size = parseFloat(style.fontSize);
  const large = size >= 24 || (size >= 18.5 && Number(style.fontWeight) >= 700);
  // A lone symbol or pictograph (✓, ▾, ⧉, an emoji) is an icon, not words to read: it needs what icons need.
  const icon = /^[\\s\\p{So}\\p{Sm}\\p{Extended_Pictographic}\\uFE0F\\u200D]+$/u.test(text);
  samples.push({ name: name(el), box, need: large || icon ? 3 : 4.5 });
}
for (const icon of scope.querySelectorAll("svg, img, [role=img]")) {
  if (icon.parentElement?.closest("svg") || !shown(icon) || disabled(icon)) continue;
  const r = icon.getBoundingClientRect();
  if (r.width > 40 || r.height > 40 || r.width < 6 || r.height < 6) continue;
  const box = inView(icon, r);
  if (box && topmost(icon, box)) samples.push({ name: "icon in " + name(icon.parentElement), box, need: 3 });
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
return { problems, samples, scale: devicePixelRatio };`;

// Until nothing moves: no animation runs that ends, and the layer keeps its box.
const settled = (selector) => `
const el = ${selector ? `document.querySelector(${JSON.stringify(selector)})` : "document.body"};
if (!el) return false;
const box = JSON.stringify(el.getBoundingClientRect());
const running = document.getAnimations().some((a) => a.playState === "running" && a.effect?.getComputedTiming().iterations !== Infinity);
const same = window.__sweepBox === box;
window.__sweepBox = box;
return same && !running;`;

const luminance = (rgb) =>
  [0, 1, 2].reduce((sum, i) => {
    const v = rgb[i] / 255;
    return sum + [0.2126, 0.7152, 0.0722][i] * (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
  }, 0);
const ratio = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

/**
 * The text and icons of `samples` that do not stand out from what the
 * picture really shows behind them: the commonest colour of a box is its
 * background, its pixel the most unlike that colour its ink. A box is
 * sampled on a grid of some two thousand points. Each finding is { text,
 * blank }, blank when the box shows one colour only.
 */
function faintOnPicture(picture, samples, scale) {
  const found = [];
  for (const { name, box, need } of samples) {
    const [left, top] = [Math.max(0, Math.floor(box.left * scale)), Math.max(0, Math.floor(box.top * scale))];
    const [right, bottom] = [Math.min(picture.width, Math.ceil(box.right * scale)), Math.min(picture.height, Math.ceil(box.bottom * scale))];
    if (right - left < 2 || bottom - top < 2) continue;
    const step = Math.max(1, Math.ceil(Math.sqrt(((right - left) * (bottom - top)) / 2000)));
    const pixels = [];
    const counts = new Map();
    for (let y = top; y < bottom; y += step) {
      for (let x = left; x < right; x += step) {
        const at = (y * picture.width + x) * 3;
        const rgb = [picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]];
        pixels.push(rgb);
        const key = (rgb[0] >> 4) * 256 + (rgb[1] >> 4) * 16 + (rgb[2] >> 4);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
    }
    const common = [...counts].sort((a, b) => b[1] - a[1])[0][0];
    const ground = pixels.filter((p) => (p[0] >> 4) * 256 + (p[1] >> 4) * 16 + (p[2] >> 4) === common);
    const background = [0, 1, 2].map((i) => ground.reduce((sum, p) => sum + p[i], 0) / ground.length);
    const best = Math.max(...pixels.map((p) => ratio(p, background)));
    if (best < need) found.push({ text: `faint on screen (${best.toFixed(2)}:1, needs ${need}:1): ${name}`, blank: best < 1.05 });
  }
  return found;
}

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
export const byText = (selector, text) =>
  `return [...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => e.textContent.trim().startsWith(${JSON.stringify(text)})) ?? null`;
export const byTitle = (text) => `return [...document.querySelectorAll("[title]")].find((e) => e.title.startsWith(${JSON.stringify(text)})) ?? null`;
const event = (name, detail) => `window.dispatchEvent(new CustomEvent(${JSON.stringify(name)}${detail ? `, { detail: ${JSON.stringify(detail)} }` : ""}))`;

export const reportIds = ["health", "experience", "chars", "threads", "reader-debt", "relationships", "gravity", "structure", "craft", "sensory",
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

/**
 * A sweep whose pictures are named after `prefix`. `start()` begins the run
 * on the planner's start screen, `end()` ends it; `mustBeClean()` fails with
 * what the looks since the last call found.
 */
export function screenSweep(prefix) {
  let run;
  let driver;
  let shot = 0;
  let problems = [];
  let faultsSeen = 0;
  const pictures = new Map();

  const find = (script, timeout) => waitInPage(driver, script, timeout);
  const click = async (script, timeout) => driver.executeScript(CLICK, await find(script, timeout));
  const send = (name, detail) => driver.executeScript(event(name, detail));
  const escape = () =>
    driver.executeScript(`(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`);

  /**
   * Looks at the screen `name` once `scope` (or the page) has settled, and
   * saves its picture. Faint text and icons fail the look.
   */
  async function look(name, { scope, panel } = {}) {
    if (!scope) await driver.executeScript("window.scrollTo(0, 0)");
    if (scope) await find(`const e = document.querySelector(${JSON.stringify(scope)}); return !!e && e.getBoundingClientRect().width > 0`);
    await find(settled(scope));
    // Two frames, so that the picture is of the page as drawn after the change.
    await driver.executeAsyncScript("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))");
    shot += 1;
    const file = join(screensDir, `${prefix}-${String(shot).padStart(2, "0")}-${name}.png`);
    let png = Buffer.from(await driver.takeScreenshot(), "base64");
    const seen = await driver.executeScript(inspect, scope ?? null, panel ?? null);
    const found = Array.isArray(seen) ? seen : [...seen.problems];
    if (seen.samples) {
      let picture = pictureOfPng(png);
      let faint = faintOnPicture(picture, seen.samples, seen.scale);
      // On a busy machine the picture can lag the page: text with nothing at
      // all drawn where it stands, or faint text on a picture that is still
      // changing, is taken again until the web view has painted the page, or
      // until two pictures in a row agree on what it shows.
      for (const deadline = Date.now() + patienceMs; faint.length > 0 && Date.now() < deadline; ) {
        await driver.executeAsyncScript("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))");
        const next = Buffer.from(await driver.takeScreenshot(), "base64");
        const still = next.equals(png);
        png = next;
        picture = pictureOfPng(png);
        faint = faintOnPicture(picture, seen.samples, seen.scale);
        if (still && !faint.some((f) => f.blank)) break;
      }
      pictures.set(name, picture);
      found.push(...faint.map((f) => f.text));
    }
    writeFileSync(file, png);
    try {
      await assertStyled(driver);
    } catch (e) {
      found.push(e.message);
    }
    const faults = run.app.pageFaults();
    if (faults.length > faultsSeen) found.push(faults.slice(faultsSeen));
    faultsSeen = faults.length;
    problems.push(...found.map((p) => `${name}: ${p}`));
  }

  /**
   * Opens a layer with `open`, looks at it (its scope is `scope`, or the
   * largest layer the action showed; `panel: true` checks that layer's
   * opacity), then closes it with `close` (Escape by default) and waits
   * until it has gone.
   */
  async function layer(name, open, { scope, panel, close = escape, from, reach = 16 } = {}) {
    await driver.executeScript(`window.scrollTo(0, 0); ${markLayers}`);
    await open();
    const found = scope ?? (await find(newLayer));
    if (from) {
      // A popup opens by the control that opened it: no farther than `reach` pixels from its box.
      const gap = await driver.executeScript(
        `const [a, b] = [arguments[0].getBoundingClientRect(), document.querySelector(arguments[1]).getBoundingClientRect()];
         return Math.round(Math.hypot(Math.max(0, a.left - b.right, b.left - a.right), Math.max(0, a.top - b.bottom, b.top - a.bottom)));`,
        await find(from),
        found,
      );
      if (gap > reach) problems.push(`${name}: opens ${gap} px from the control that opened it (at most ${reach})`);
    }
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
      await find(gone).catch(() => {
        throw new Error(`${name} does not close`);
      });
    }
  }

  return {
    get driver() {
      return driver;
    },
    find,
    click,
    send,
    look,
    layer,
    /** Fails when the pictures of the looks `a` and `b`, meant to differ, show the same pixels. */
    mustDiffer(a, b) {
      const [p, q] = [pictures.get(a), pictures.get(b)];
      assert.ok(p && q, `no picture of ${p ? b : a}`);
      assert.ok(p.width !== q.width || p.height !== q.height || !p.rgb.equals(q.rgb), `${a} and ${b} draw the same picture`);
    },
    mustBeClean() {
      const found = problems;
      problems = [];
      assert.deepEqual(found, []);
    },
    /** Starts the service and the program, signs in and shows the planner's start screen. */
    async start() {
      const dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
      const service = await startService(dataDir);
      run = { service, dataDir };
      run.app = await startProgram();
      driver = run.app.driver;
      mkdirSync(screensDir, { recursive: true });
      for (const file of readdirSync(screensDir)) if (file.startsWith(`${prefix}-`)) rmSync(join(screensDir, file));
      const token = await signIn(dataDir);
      await find("return location.pathname === '/login'");
      await driver.executeScript("localStorage.setItem('auth-token', arguments[0]); localStorage.setItem('qc-whats-new-seen', arguments[1])", token, appVersion);
      await driver.get("quillarc://localhost/planner");
      await find("return document.body.innerText.includes('Welcome to Quillarc')");
    },
    /** Opens the example project The Wizard of Oz. */
    async openExample() {
      await send("vantry-demo-oz");
      await driver.executeScript(`[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Open without Saving")?.click()`);
      await find("return document.querySelectorAll('[data-slot]').length > 5 && document.body.innerText.includes('The Cyclone')");
    },
    async end() {
      if (run) await endRun(run);
    },
  };
}
