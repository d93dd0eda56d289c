// Compiled manuscripts opened by real readers: three manuscripts written by
// the interface's own writers in Chromium, then the e-books checked by
// epubcheck and the Word documents converted by LibreOffice (to PDF and
// text) and read by pandoc.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { openPages, sampleScript } from "./pages.mjs";

const entry = resolve(fileURLToPath(import.meta.url), "../fixtures/compile/compileSamples.ts");
const names = ["plain", "chapters", "awkward"];

describe("compiled manuscripts in real readers", { timeout: 600_000 }, () => {
  let dir;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), "compiled-"));
    writeFileSync(join(dir, "index.html"), "<!doctype html><title>samples</title>");
    const pages = await openPages({ dir });
    try {
      const page = await pages.browser.newPage();
      await page.goto(`${pages.origin}/`);
      await page.addScriptTag({ content: await sampleScript(entry, "compileSamples") });
      const files = await page.evaluate(() => window.compileSamples.samples());
      for (const [name, data] of Object.entries(files)) writeFileSync(join(dir, name), Buffer.from(data, "base64"));
    } finally {
      await pages.close();
    }
    // One LibreOffice run for every document, with a profile of its own.
    const docs = names.map((name) => join(dir, `${name}.docx`));
    const profile = `-env:UserInstallation=file://${join(dir, "profile")}`;
    for (const target of ["pdf", "txt:Text (encoded):UTF8"]) {
      execFileSync("soffice", [profile, "--headless", "--convert-to", target, "--outdir", join(dir, "out"), ...docs], { stdio: "pipe", timeout: 300_000 });
    }
  });
  after(() => dir && rmSync(dir, { recursive: true, force: true }));

  for (const name of names) {
    it(`${name}: the e-book passes epubcheck without errors or warnings`, () => {
      // The package's program is a jar that runs only where jar files are registered as executables.
      const report = execFileSync("java", ["-jar", "/usr/share/java/epubcheck.jar", "--quiet", join(dir, `${name}.epub`)], { encoding: "utf8", stdio: "pipe", timeout: 120_000 });
      assert.doesNotMatch(report, /ERROR|WARNING/);
    });
  }

  it("every Word document converts to PDF and text", () => {
    const out = readdirSync(join(dir, "out")).sort();
    assert.deepEqual(out, names.flatMap((n) => [`${n}.pdf`, `${n}.txt`]).sort());
  });

  it("the text holds the title, headings, beats and THE END", () => {
    const text = readFileSync(join(dir, "out", "chapters.txt"), "utf8");
    for (const part of ["HARBOUR LIGHTS", "by Ann Marie Lee", "Chapter One", "Arrival", "Chapter Three", "Beat 4 opens here", "THE END", "Written with thanks."]) assert.ok(text.includes(part), part);
    const awkward = readFileSync(join(dir, "out", "awkward.txt"), "utf8");
    assert.ok(awkward.includes("UNTITLED"));
    assert.ok(awkward.includes(`Fish & chips <hot> "quoted" and 'single' — Zoë smiled 🌊 at the sea.`));
  });

  it("each chapter heading opens a page", () => {
    const pdf = join(dir, "out", "chapters.pdf");
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }))[1]);
    const heads = [];
    for (let n = 1; n <= pages; n++) {
      const first = execFileSync("pdftotext", ["-f", String(n), "-l", String(n), "-layout", pdf, "-"], { encoding: "utf8" })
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
