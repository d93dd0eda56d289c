// The desktop bridge against the real program: the interface's bridge module,
// built as the interface builds it, is loaded into the main window's page and
// its functions are called there, so every answer comes from the shell's own
// plugin commands. Dialogs are native and cannot be answered here; the fake
// shell's tests cover the functions that need them.

import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { invokeInPage, startProgram, waitInPage } from "./harness.mjs";

const webRoot = resolve(fileURLToPath(import.meta.url), "../../../web");

async function bridgeScript() {
  const result = await build({
    configFile: false,
    logLevel: "silent",
    root: webRoot,
    build: {
      write: false,
      minify: false,
      lib: { entry: join(webRoot, "app/desktopBridge.ts"), formats: ["iife"], name: "vantryBridge", fileName: "bridge" },
    },
  });
  const { code } = (Array.isArray(result) ? result[0] : result).output[0];
  // Loaded once per page, so the bridge keeps its queues across calls.
  return `if (!window.__vantryBridge) {\n${code}\nwindow.__vantryBridge = vantryBridge;\n}`;
}

// Calls one bridge function in the page with the arguments given, or
// `overlapping` calls at once, each given its index as a last argument;
// answers the value of the last call (or the error it threw) and the console
// error lines logged meanwhile.
const CALL_IN_PAGE = `
  const [fn, args, overlapping] = arguments;
  const done = arguments[arguments.length - 1];
  const errors = [];
  const log = console.error;
  console.error = (...parts) => errors.push(parts.map((p) => String((p && p.message) || p)).join(" "));
  const finish = (answer) => { console.error = log; done({ ...answer, errors }); };
  const bridge = window.__vantryBridge;
  const calls = overlapping ? Array.from({ length: overlapping }, (_, i) => bridge[fn](...args, i)) : [bridge[fn](...args)];
  Promise.all(calls).then(
    (values) => { const value = values[values.length - 1]; finish({ value: value === undefined ? null : value }); },
    (e) => finish({ thrown: String((e && e.message) || e) }));`;

describe("the desktop bridge in the program", () => {
  let app;
  let home;
  let outside;
  let stubs;
  let callInPage;
  const callMany = (count, fn, ...args) => app.driver.executeAsyncScript(callInPage, fn, args, count);
  const call = (fn, ...args) => callMany(0, fn, ...args);

  before(async () => {
    home = mkdtempSync(join(tmpdir(), "quillarc-bridge-home-"));
    mkdirSync(join(home, "Documents"));
    outside = mkdtempSync(join(tmpdir(), "quillarc-outside-"));
    // The desktop's opener is replaced by one that records what it was handed.
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);

    callInPage = `${await bridgeScript()}\n${CALL_IN_PAGE}`;
    app = await startProgram({ home, env: { PATH: `${stubs}:${process.env.PATH}` } });
    await waitInPage(app.driver, "return document.readyState === 'complete'");
  });

  after(async () => {
    await app?.stop();
    // The program may still be writing its caches while it ends.
    for (const dir of [home, outside, stubs]) if (dir) rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  });

  it("writes a working file as compact JSON, creating the directory if needed, and reads it back", async () => {
    const value = { activeId: "b1", planners: [{ id: "b1", name: "Draft — one" }] };
    const written = await call("vantryWriteJson", "pv-planners-v1.json", value);
    assert.deepEqual(written, { value: null, errors: [] });
    assert.equal(readFileSync(join(app.dataDir, "pv-planners-v1.json"), "utf8"), JSON.stringify(value));

    assert.deepEqual(await call("vantryReadJson", "pv-planners-v1.json"), { value, errors: [] });
    assert.deepEqual(await call("vantryReadJson", "pv-missing.json"), { value: null, errors: [] });
  });

  it("ends overlapping writes of one working file with the last value", async () => {
    // Each call writes its index: twenty writes issued at once.
    const answer = await callMany(20, "vantryWriteJson", "pv-track-order-v1-b1.json");
    assert.deepEqual(answer.errors, []);
    assert.equal(readFileSync(join(app.dataDir, "pv-track-order-v1-b1.json"), "utf8"), "19");
  });

  it("refuses a working-file name that leaves the directory, and removes working files", async () => {
    const refused = await call("vantryWriteJson", "../escape.json", { evil: true });
    assert.match(refused.errors[0] ?? "", /^Vantry write json error:/);
    assert.equal(existsSync(join(app.dataDir, "..", "escape.json")), false);

    await call("vantryWriteJson", "pv-snapshot-s1.json", {});
    assert.deepEqual(await call("vantryRemoveFile", "pv-snapshot-s1.json"), { value: null, errors: [] });
    assert.deepEqual(await call("vantryRemoveFile", "pv-snapshot-s1.json"), { value: null, errors: [] });
    assert.equal(existsSync(join(app.dataDir, "pv-snapshot-s1.json")), false);
  });

  it("reads and writes files at known paths inside the scopes and refuses others", async () => {
    const novel = join(home, "Documents", "Novel.qlrc");
    assert.deepEqual(await call("vantryWriteToPath", '{"v":1}', novel), { value: true, errors: [] });
    assert.equal(readFileSync(novel, "utf8"), '{"v":1}');
    assert.deepEqual(await call("vantryReadFileAtPath", novel), {
      value: { name: "Novel.qlrc", content: '{"v":1}' },
      errors: [],
    });
    assert.deepEqual(await call("vantryPathExists", novel), { value: true, errors: [] });

    const stray = join(outside, "Novel.qlrc");
    const refused = await call("vantryWriteToPath", "{}", stray);
    assert.equal(refused.value, false);
    assert.match(refused.errors[0] ?? "", /^Vantry write to path error: .*forbidden path/);
    assert.equal(existsSync(stray), false);
    assert.deepEqual(await call("vantryPathExists", stray), { value: false, errors: [] });
  });

  it("writes a long text as the body of a request to the program's scheme, whole and exact, within the same scopes", async () => {
    // Past the length from which a text travels as a request body: accents, an emoji and line ends included.
    const text = `${"Chapter one — the harbour at dusk. ".repeat(12_000)}\n🌊 ü\r\nend`;
    const novel = join(home, "Documents", "Long.qlrc");
    assert.deepEqual(await call("vantryWriteToPath", text, novel), { value: true, errors: [] });
    assert.equal(readFileSync(novel, "utf8"), text);
    assert.deepEqual(await call("vantryWriteJson", "pv-slotnotes-v1-long.json", [text]), { value: null, errors: [] });
    assert.deepEqual(JSON.parse(readFileSync(join(app.dataDir, "pv-slotnotes-v1-long.json"), "utf8")), [text]);

    const stray = join(outside, "Long.qlrc");
    const refused = await call("vantryWriteToPath", text, stray);
    assert.equal(refused.value, false);
    assert.match(refused.errors[0] ?? "", /^Vantry write to path error: .*forbidden path/);
    assert.equal(existsSync(stray), false);
  });

  it("takes a command request only whole and only from the program's own pages", async () => {
    const post = `
      const [url, query] = arguments;
      const done = arguments[arguments.length - 1];
      fetch(url + "?" + new URLSearchParams(query), { method: "POST", body: "x".repeat(70000) }).then(
        async (answer) => done({ status: answer.status, text: await answer.text() }),
        (e) => done({ failed: String(e) }));`;
    const target = join(home, "Documents", "Posted.txt");
    const write = { cmd: "plugin:fs|write_text_file", field: "contents", args: JSON.stringify({ path: target }) };

    for (const query of [{ ...write, cmd: "" }, { ...write, args: "[1]" }, { ...write, args: "{" }]) {
      assert.deepEqual(await app.driver.executeAsyncScript(post, "/.bridge", query), { status: 500, text: "malformed command request" });
    }
    assert.equal(existsSync(target), false);

    // A page that is not the program's, shown in its window, is refused.
    await app.driver.get("about:blank");
    try {
      await app.driver.executeAsyncScript(post, "quillarc://localhost/.bridge", write);
      assert.equal(existsSync(target), false);
    } finally {
      await app.driver.get("quillarc://localhost/");
      await waitInPage(app.driver, "return document.readyState === 'complete'");
    }
  });

  it("writes the print page and hands only that file to the default application", async () => {
    const page = join(app.dataDir, "print-export.html");
    const printed = await call("vantryExportHtmlAndPrint", "<!doctype html><p>Report</p>", "report");
    assert.deepEqual(printed, { value: null, errors: [] });
    assert.equal(readFileSync(page, "utf8"), "<!doctype html><p>Report</p>");

    const record = join(stubs, "opened.txt");
    const deadline = Date.now() + 5000;
    while (!existsSync(record) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    assert.deepEqual(readFileSync(record, "utf8").trim().split("\n"), [page]);
  });

  it("opens one dashboard window however often it is asked", async () => {
    assert.deepEqual(await call("vantryOpenDashboard"), { value: null, errors: [] });
    assert.deepEqual(await call("vantryOpenDashboard"), { value: null, errors: [] });
    const windows = await invokeInPage(app.driver, "plugin:window|get_all_windows");
    assert.equal(windows.ok, true);
    assert.deepEqual([...windows.value].sort(), ["dashboard", "main"]);
  });
});
