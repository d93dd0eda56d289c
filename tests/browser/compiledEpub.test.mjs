// Compiled e-books checked by epubcheck: three manuscripts written by the
// interface's own writers in Chromium pass with no error and no warning.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { patienceMs } from "../e2e/harness.mjs";
import { sampleNames, writeCompiledSamples } from "./compiledSamples.mjs";

describe("compiled e-books in epubcheck", () => {
  let dir;
  const reports = {};
  before(async () => {
    dir = await writeCompiledSamples();
    // The three checks run side by side. The package's program is a jar that
    // runs only where jar files are registered as executables, so java runs it.
    await Promise.all(
      sampleNames.map(
        (name) =>
          new Promise((done) =>
            execFile("java", ["-jar", "/usr/share/java/epubcheck.jar", "--quiet", join(dir, `${name}.epub`)], { encoding: "utf8", timeout: patienceMs }, (error, stdout, stderr) => {
              reports[name] = { failed: error !== null, text: `${stdout}${stderr}` };
              done();
            }),
          ),
      ),
    );
  });
  after(() => dir && rmSync(dir, { recursive: true, force: true }));

  for (const name of sampleNames) {
    it(`${name}: the e-book passes without errors or warnings`, () => {
      assert.equal(reports[name].failed, false, reports[name].text);
      assert.doesNotMatch(reports[name].text, /ERROR|WARNING/);
    });
  }
});
