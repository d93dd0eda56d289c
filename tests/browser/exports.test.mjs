// The exported documents in Chromium: the SVG pictures render without a
// parse error, and the print pages load with printing stubbed and print at
// their own page size (A4 portrait for the data sheet, A4 and A3 landscape
// for the track pictures); the Story Bible page holds every section.

import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { addSample, openPages, sampleScript } from "./pages.mjs";

const entry = resolve(fileURLToPath(import.meta.url), "../fixtures/exports/exportSamples.ts");

/** Width and height in points of each page of a PDF. */
function pageSizes(pdf) {
  return [...pdf.toString("latin1").matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map((m) => [Math.round(Number(m[1])), Math.round(Number(m[2]))]);
}

describe("exported documents in Chromium", () => {
  let pages;
  let files;
  let blank;
  before(async () => {
    // An empty page of the local server: a secure context, as the program's own page is.
    blank = mkdtempSync(join(tmpdir(), "export-samples-"));
    writeFileSync(join(blank, "index.html"), "<!doctype html><title>samples</title>");
    // The exported documents open in the default browser, not under the program's policy.
    pages = await openPages({ dir: blank, policy: false });
    const page = await pages.browser.newPage();
    await page.goto(`${pages.origin}/`);
    await addSample(page, await sampleScript(entry, "exportSamples"));
    files = await page.evaluate(() => window.exportSamples.samples());
    await page.close();
  });
  after(async () => {
    if (blank) rmSync(blank, { recursive: true, force: true });
    await pages?.close();
  });

  async function load(name) {
    const page = await pages.browser.newPage();
    // The pages link the web-font service; offline, the request is refused at once.
    await page.route((url) => url.origin !== pages.origin, (route) => route.abort());
    await page.addInitScript(() => {
      window.printed = 0;
      window.print = () => window.printed++;
    });
    writeFileSync(join(blank, name), files[name]);
    await page.goto(`${pages.origin}/${name}`);
    return page;
  }

  for (const name of ["board-a4.svg", "board-a3.svg", "wave.svg"]) {
    it(`renders ${name} without a parse error`, async () => {
      const page = await load(name);
      const root = await page.evaluate(() => ({ tag: document.documentElement.localName, error: !!document.querySelector("parsererror"), texts: document.querySelectorAll("text").length }));
      assert.deepEqual({ tag: root.tag, error: root.error }, { tag: "svg", error: false });
      assert.ok(root.texts > 10);
      await page.close();
    });
  }

  for (const [name, size] of [
    ["data-sheet.html", [595, 842]],
    ["print-a4.html", [842, 595]],
    ["print-a3.html", [1191, 842]],
  ]) {
    it(`prints ${name} itself, at ${size.join(" × ")} points`, async () => {
      const page = await load(name);
      await page.waitForFunction(() => window.printed === 1);
      const sizes = pageSizes(await page.pdf({ preferCSSPageSize: true, printBackground: true }));
      assert.ok(sizes.length >= 1);
      for (const pageSize of sizes) assert.deepEqual(pageSize, size);
      await page.close();
    });
  }

  it("lays out every chosen section of the Story Bible, the title escaped", async () => {
    const page = await load("bible.html");
    const found = await page.evaluate(() => ({ title: document.title, sections: [...document.querySelectorAll("section")].map((s) => s.dataset.section) }));
    assert.equal(found.title, "Salt & <Iron> — Story Bible");
    assert.deepEqual(found.sections, ["overview", "scenes", "characters", "locations", "story-questions", "plants-payoffs", "knowledge", "relationships", "notes"]);
    await page.close();
  });
});
