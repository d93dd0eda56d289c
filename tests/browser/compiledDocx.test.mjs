// Compiled Word documents opened by real readers: three manuscripts written
// by the interface's own writers in Chromium, converted by LibreOffice to
// PDF (read back page by page with pdftotext) and read by pandoc.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { patienceMs } from "../e2e/harness.mjs";
import { sampleNames, writeCompiledSamples } from "./compiledSamples.mjs";

const pdfText = (pdf, page) =>
  execFileSync("pdftotext", ["-layout", ...(page ? ["-f", String(page), "-l", String(page)] : []), pdf, "-"], { encoding: "utf8" });

describe("compiled Word documents in real readers", () => {
  let dir;
  before(async () => {
    dir = await writeCompiledSamples();
    // One LibreOffice run for every document, with a profile of its own.
    const profile = `-env:UserInstallation=file://${join(dir, "profile")}`;
    const docs = sampleNames.map((name) => join(dir, `${name}.docx`));
    execFileSync("soffice", [profile, "--headless", "--convert-to", "pdf", "--outdir", join(dir, "out"), ...docs], { stdio: "pipe", timeout: patienceMs });
  });
  after(() => dir && rmSync(dir, { recursive: true, force: true }));

  it("every document converts to PDF", () => {
    assert.deepEqual(readdirSync(join(dir, "out")).sort(), sampleNames.map((n) => `${n}.pdf`).sort());
  });

  it("the text holds the title, headings, beats, matter pages and THE END", () => {
    const text = pdfText(join(dir, "out", "chapters.pdf")).replace(/\s+/g, " ");
    for (const part of ["HARBOUR LIGHTS", "by Ann Marie Lee", "Chapter One", "Arrival", "Chapter Three", "Beat 4 opens here", "THE END", "Written with thanks."]) assert.ok(text.includes(part), part);
    const awkward = pdfText(join(dir, "out", "awkward.pdf")).replace(/\s+/g, " ");
    assert.ok(awkward.includes("UNTITLED"));
    assert.ok(awkward.includes(`Fish & chips <hot> "quoted" and 'single' — Zoë smiled`), awkward);
  });

  it("each chapter heading opens a page", () => {
    const pdf = join(dir, "out", "chapters.pdf");
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }))[1]);
    const heads = [];
    for (let n = 1; n <= pages; n++) {
      const first = pdfText(pdf, n)
        .split("\n")
        .map((line) => line.trim())
        .filter((line) => line && !line.includes(" / "))[0];
      if (first?.startsWith("Chapter ")) heads.push(first);
    }
    assert.deepEqual(heads, ["Chapter One", "Chapter Two", "Chapter Three"]);
  });

  it("pandoc reads the paragraphs in order with bold and italics", () => {
    const markdown = execFileSync("pandoc", ["-f", "docx", "-t", "markdown", join(dir, "plain.docx")], { encoding: "utf8" });
    const order = ["Beat 1 opens", "A second paragraph of beat 1", "Beat 2 opens", "Beat 3 opens", "THE END"].map((t) => markdown.indexOf(t));
    assert.ok(order.every((at, i) => at >= 0 && (i === 0 || at > order[i - 1])), JSON.stringify(order));
    assert.match(markdown, /\*\*bold words\*\*/);
    assert.match(markdown, /\*italic words\*/);
  });
});
