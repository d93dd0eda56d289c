// The file-system scope of the real program across restarts: nothing the page
// writes, and no settings file naming a folder outside the home folder, lets
// the page reach beyond the home folder's permitted folders.

import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, beforeEach, describe, it } from "node:test";
import { invokeInPage, startProgram, waitInPage } from "./harness.mjs";

const widened = 'XDG_DOCUMENTS_DIR="/"\n';

describe("the file scope", () => {
  let home;
  let outside;
  let app;

  beforeEach(() => {
    home = mkdtempSync(join(tmpdir(), "quillarc-scope-home-"));
    mkdirSync(join(home, "Documents"));
    mkdirSync(join(home, ".config"));
    outside = mkdtempSync(join(tmpdir(), "quillarc-outside-"));
  });

  afterEach(async () => {
    await app?.stop();
    app = undefined;
    for (const dir of [home, outside]) rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  });

  async function start() {
    app = await startProgram({ home });
    await waitInPage(app.driver, "return document.readyState === 'complete'");
  }

  // Reading and writing outside the home folder are refused, and Documents is
  // the usual folder.
  async function assertNoWiderScope() {
    assert.deepEqual(await invokeInPage(app.driver, "plugin:path|resolve_directory", { directory: "Document" }), {
      ok: true,
      value: join(home, "Documents"),
    });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|read_text_file", { path: "/etc/passwd" }), {
      ok: false,
      error: "forbidden path: /etc/passwd",
    });
    const stray = join(outside, "x");
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|write_text_file", { path: stray, contents: "x" }), {
      ok: false,
      error: `forbidden path: ${stray}`,
    });
    assert.equal(existsSync(stray), false);
  }

  it("refuses the page's writes of the settings that define the scope; after a restart it is as narrow", async () => {
    await start();
    const settings = join(home, ".config", "user-dirs.dirs");
    for (const [path, contents] of [
      [settings, widened],
      [join(app.configDir, "shortcuts.json"), "{}"],
      [join(app.configDir, ".window-state.json"), "{}"],
    ]) {
      assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|write_text_file", { path, contents }), {
        ok: false,
        error: `forbidden path: ${path}`,
      });
    }
    assert.equal(existsSync(settings), false);
    await app.stop();

    await start();
    await assertNoWiderScope();
  });

  it("ignores a settings file that names the root as the Documents folder", async () => {
    writeFileSync(join(home, ".config", "user-dirs.dirs"), widened);
    await start();
    await assertNoWiderScope();
  });
});
