// Every page dialog the screen sweep opens, in the real program on an example
// project: it takes the focus as it opens, a press of Escape closes it, and
// the focus goes back to the control that had it before.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { byTitle, screenSweep } from "./screenSweep.mjs";
import { serviceSkipReason } from "./service.mjs";

const skip = await serviceSkipReason();
const sweep = screenSweep("dialogs-escape");

// Opened by a menu command: the focus stays where it was, here on the boards button.
const byCommand = (event) => ({ opener: byTitle("Manage boards"), open: () => sweep.send(event) });
// Opened by a control: the focus is on the control as it is pressed.
const byControl = (opener) => ({ opener, open: () => sweep.driver.executeScript("document.querySelector('[data-escape-opener]').click()") });
// The reports overlay, on the Location Usage report, whose places open the scene drawer; closed again once the drawer has.
const inReports = {
  prepare: () => sweep.send("vantry-open-reports", "locations"),
  leave: async () => {
    await sweep.driver.executeScript(`document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }))`);
    await sweep.find("return !document.querySelector('.report-overlay')");
  },
};
// The beat writer of the first scene, whose tools row opens micro-revision; closed again once that has.
const inBeatWriter = {
  prepare: async () => {
    await sweep.driver.executeScript("document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]').click()");
    await sweep.find("return document.querySelector('[data-beat-writer]')");
  },
  leave: async () => {
    await sweep.driver.executeScript(`document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }))`);
    await sweep.find("return !document.querySelector('[data-beat-writer]')");
  },
};
// The card library's Index, where a tile opens its technique card; signed in as the sweep is.
const inIndex = { prepare: () => sweep.driver.get("quillarc://localhost/archive") };

const dialogs = [
  ["Keyboard Shortcuts", byCommand("vantry-edit-shortcuts")],
  ["Export", byCommand("vantry-file-export")],
  ["Story Bible", byCommand("vantry-file-bible")],
  ["Save for Collaboration", byCommand("vantry-file-save-collab")],
  ["Merge Story", byCommand("vantry-file-merge")],
  ["New Character", byCommand("vantry-add-character")],
  ["New Location", byCommand("vantry-add-location")],
  ["New Plant & Payoff", byCommand("vantry-add-pp")],
  ["New Story Question", byCommand("vantry-add-sq")],
  ["New Story Knowledge", byCommand("vantry-add-kn")],
  ["Probe", byCommand("vantry-probe-search")],
  ["Filter beats", byCommand("vantry-filter-matrix")],
  ["Stack popup", byControl("return document.querySelector('[title=\"Open stack popup\"]')")],
  ["Beat Writer", byControl("return document.querySelector('#scene-card-0 [aria-label=\"Expand notes\"]')")],
  ["Micro-Revision", { ...inBeatWriter, ...byControl("return document.querySelector('[data-beat-writer] [title^=\"Micro-Revision\"]')") }],
  ["Scene drawer", { ...inReports, ...byControl("return document.querySelector('.report-overlay [data-location]')") }],
  // Last: it leaves the planner.
  ["Technique card", { ...inIndex, ...byControl("return document.querySelector('[data-technique-tile]')") }],
];

// In the page: the modal dialog shown last, or null.
const shownDialog = "return [...document.querySelectorAll('[role=dialog][aria-modal=true]')].pop() ?? null";

describe("page dialogs close on Escape and give the focus back", { skip }, () => {
  before(async () => {
    await sweep.start();
    await sweep.openExample();
  });
  after(() => sweep.end());

  for (const [name, { prepare, opener, open, leave }] of dialogs) {
    it(name, async () => {
      const driver = sweep.driver;
      await prepare?.();
      const control = await sweep.find(opener);
      await driver.executeScript(
        "document.querySelector('[data-escape-opener]')?.removeAttribute('data-escape-opener'); arguments[0].setAttribute('data-escape-opener', ''); arguments[0].focus();",
        control,
      );
      await open();
      const dialog = await sweep.find(shownDialog);
      await driver.executeScript("arguments[0].setAttribute('data-escape-dialog', '')", dialog);
      await sweep.find(`${shownDialog.replace("return ", "const d = ")}; return !!d && d.contains(document.activeElement)`);
      assert.ok(await driver.executeScript("return !!arguments[0].getAttribute('aria-label') || !!arguments[0].getAttribute('aria-labelledby')", dialog), `${name} has a label`);

      // The driver here sends no keys: the key press is given to the focused element, as the keyboard gives it.
      await driver.executeScript(`document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }))`);
      await sweep.find("return !document.querySelector('[data-escape-dialog]')");
      assert.equal(await driver.executeScript("return document.activeElement?.hasAttribute('data-escape-opener') ?? false"), true, `${name} gives the focus back`);
      await leave?.();
    });
  }
});
