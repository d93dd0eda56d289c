// The planner's overlays and the cards' popups in the real program, on an
// example project, each looked at as drawn (screenSweep.mjs).

import { after, before, describe, it } from "node:test";
import { clickPanelIcon } from "./harness.mjs";
import { byText, byTitle, screenSweep } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const sweep = screenSweep("overlays");

describe("the planner's overlays and card popups as the program draws them", { skip }, () => {
  before(() => sweep.start());
  after(() => sweep.end());

  it("draws the overlays", async () => {
    await sweep.openExample();
    await sweep.layer("arcs-overview", () => clickPanelIcon(sweep.driver, "arc"), { scope: "[data-arcs-overview]", panel: "[data-arcs-overview]" });
    for (const [name, view] of [["cast-matrix", "matrix"], ["cast-perceptions", "perceptions"], ["cast-tree", "tree"]]) {
      await sweep.layer(name, () => sweep.send(`vantry-cmm-${view}`), { scope: "[data-cast-screen]", panel: "[data-cast-screen]" });
    }
    for (const [name, tab] of [["templates-structures", "structures"], ["templates-stacks", "scene"], ["templates-tropes", "tropes"]]) {
      await sweep.layer(name, () => sweep.send(`vantry-tmpl-${tab}`), { scope: "[data-template-library]" });
    }
    await sweep.layer("shortcuts-editor", () => sweep.send("vantry-edit-shortcuts"), { panel: true });
    await sweep.layer("export-chooser", () => sweep.send("vantry-file-export"), { panel: "[aria-labelledby=export-title]" });
    await sweep.layer("compile", async () => {
      await sweep.send("vantry-file-export");
      await sweep.click(byText("[aria-labelledby=export-title] button", "Compile Manuscript"));
    }, { panel: true });
    await sweep.layer("story-bible", () => sweep.send("vantry-file-bible"), { panel: "[aria-labelledby=bible-title]" });
    await sweep.layer("save-for-collaboration", () => sweep.send("vantry-file-save-collab"), { panel: true });
    await sweep.layer("merge-story", () => sweep.send("vantry-file-merge"), { panel: "[aria-labelledby=merge-story-title]" });
    await sweep.layer("beat-writer", () => sweep.click("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')"), { scope: "[data-beat-writer]" });
    sweep.mustBeClean();
  });

  it("draws the cards' popups", async () => {
    const onCard = (selector, card = 0) => `return document.querySelector(${JSON.stringify(`#scene-card-${card} ${selector}`)})`;
    const toggled = (name, selector, options = {}) =>
      sweep.layer(name, () => sweep.click(onCard(selector)), { panel: true, from: onCard(selector), close: () => sweep.click(onCard(selector)), ...options });
    await toggled("plant-popup", "[data-pp-popup]");
    await toggled("question-popup", "[data-sq-popup]");
    await sweep.layer("colour-popup", () => sweep.click(onCard("[title='Set colour label']")), { panel: true, from: onCard("[title='Set colour label']") });
    await sweep.layer("act-picker", () => sweep.click(onCard("[title^='Act:']")), { panel: true, from: onCard("[title^='Act:']") });
    await sweep.layer("chapter-popup", () => sweep.click(onCard("[data-chapter-row] button")), { panel: true, from: onCard("[data-chapter-row] button") });
    // The level editor stands 195 px above the dots' top, whatever its own height.
    await sweep.layer("level-editor", () => sweep.click(onCard("[title^='Speed / Demand / Tension']")), { panel: true, from: onCard("[title^='Speed / Demand / Tension']"), reach: 100 });
    await sweep.layer("card-note", () => sweep.click(byText("#scene-card-0 [data-card-footer] button", "Note")), { panel: true });
    await sweep.layer("stack-popup", () => sweep.click("return document.querySelector('[title=\"Open stack popup\"]')"), { panel: "[data-stack-popup]" });
    sweep.mustBeClean();
  });

});
