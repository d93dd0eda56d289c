// The three fixture manuscripts compiled by the interface's own writers in
// Chromium, written as .docx and .epub files into a new folder.
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { addSample, openPages, sampleScript } from "./pages.mjs";

const entry = resolve(fileURLToPath(import.meta.url), "../fixtures/compile/compileSamples.ts");
export const sampleNames = ["plain", "chapters", "awkward"];

/** The folder holding `<name>.docx` and `<name>.epub` for every sample. */
export async function writeCompiledSamples() {
  const dir = mkdtempSync(join(tmpdir(), "compiled-"));
  writeFileSync(join(dir, "index.html"), "<!doctype html><title>samples</title>");
  const pages = await openPages({ dir });
  try {
    const page = await pages.browser.newPage();
    await page.goto(`${pages.origin}/`);
    await addSample(page, await sampleScript(entry, "compileSamples"));
    const files = await page.evaluate(() => window.compileSamples.samples());
    for (const [name, data] of Object.entries(files)) writeFileSync(join(dir, name), Buffer.from(data, "base64"));
  } finally {
    await pages.close();
  }
  return dir;
}
