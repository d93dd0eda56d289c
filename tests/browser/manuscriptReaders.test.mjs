// A Markdown novel through the interface's outline import and the manuscript
// view's exports, built in Chromium: the import keeps every paragraph of
// every scene and counts the metadata lines it leaves out; the manuscript's
// OPML imports again paragraph for paragraph; pandoc reads that OPML and the
// manuscript's Markdown with every chapter, scene and paragraph in order.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { skipReason } from "../e2e/harness.mjs";
import { addSample, openPages, sampleScript } from "./pages.mjs";

const entry = resolve(fileURLToPath(import.meta.url), "../fixtures/manuscript/manuscriptSamples.ts");
const noPandoc = skipReason(spawnSync("pandoc", ["--version"]).status !== 0 && "pandoc is not installed");

/** Text as a reader with typographic quotes gives it back, compared with what was typed. */
const plainQuotes = (text) => text.replace(/[‘’]/g, "'").replace(/[“”]/g, '"').replace(/\.\.\./g, "…");

/** The blocks of pandoc's plain text: paragraphs and headings, rules left out. */
function pandocBlocks(text, from) {
  const plain = execFileSync("pandoc", ["-f", from, "-t", "plain", "--wrap=none"], { input: text, encoding: "utf8" });
  return plain
    .split(/\n{2,}/)
    .map((block) => block.trim())
    .filter((block) => block !== "" && !/^-+$/.test(block))
    .map(plainQuotes);
}

describe("a Markdown novel through the manuscript view's exports", () => {
  let samples;
  let dir;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), "manuscript-samples-"));
    writeFileSync(join(dir, "index.html"), "<!doctype html><title>samples</title>");
    const pages = await openPages({ dir });
    try {
      const page = await pages.browser.newPage();
      await page.goto(`${pages.origin}/`);
      await addSample(page, await sampleScript(entry, "manuscriptSamples"));
      samples = await page.evaluate(() => window.manuscriptSamples.samples());
    } finally {
      await pages.close();
    }
  });
  after(() => dir && rmSync(dir, { recursive: true, force: true }));

  it("imports every scene's paragraphs and counts the metadata lines it leaves out", () => {
    assert.equal(samples.linesLeftOut, 2);
    assert.deepEqual(samples.importedParagraphs, samples.prose);
  });

  it("imports the manuscript's OPML again with the same paragraphs, none run together", () => {
    assert.equal(samples.reimportedParagraphs.flat().length, 27);
    assert.deepEqual(samples.reimportedParagraphs, samples.importedParagraphs);
  });

  it("gives pandoc an OPML file with every chapter, scene and paragraph in order", { skip: noPandoc }, () => {
    const expected = [];
    const prose = [...samples.prose];
    for (const chapter of samples.chapters) {
      expected.push(chapter);
      for (const beat of samples.beats.filter((b) => b.chapterName === chapter)) {
        expected.push(beat.title);
        // The chapter's own card holds no prose; its scenes follow it in order.
        if (beat.title !== chapter) expected.push(...prose.shift());
      }
    }
    assert.deepEqual(pandocBlocks(samples.opml, "opml"), expected.map(plainQuotes));
  });

  it("gives pandoc a Markdown file with the title, chapter headings, scene titles and paragraphs in order", { skip: noPandoc }, () => {
    const expected = ["The Salt Road"];
    const prose = [...samples.prose];
    for (const chapter of samples.chapters) {
      expected.push(chapter);
      for (const beat of samples.beats.filter((b) => b.chapterName === chapter)) {
        expected.push(beat.title);
        if (beat.title !== chapter) expected.push(...prose.shift());
      }
    }
    assert.deepEqual(pandocBlocks(samples.manuscriptMarkdown, "markdown"), expected.map(plainQuotes));
  });
});
