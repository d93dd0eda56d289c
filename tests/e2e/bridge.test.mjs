// The desktop bridge against the real program: the interface's bridge module,
// built as the interface builds it, is loaded into the main window's page and
// its functions are called there, so every answer comes from the shell's own
// plugin commands. Dialogs are native and cannot be answered here; the fake
// shell's tests cover the functions that need them.

import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { invokeInPage, startProgram, until, waitInPage } from "./harness.mjs";
import { interfaceModule } from "./interfaceModule.mjs";

async function bridgeScript() {
  const code = await interfaceModule("platform/desktopBridge.ts", "vantryBridge");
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
    const written = await call("vantryWriteToPath", '{"v":1}', novel, null);
    assert.deepEqual(written.errors, []);
    assert.equal(readFileSync(novel, "utf8"), '{"v":1}');
    assert.deepEqual(await call("vantryReadFileAtPath", novel), {
      value: { name: "Novel.qlrc", content: '{"v":1}', stamp: written.value.stamp },
      errors: [],
    });
    assert.deepEqual(await call("vantryPathExists", novel), { value: true, errors: [] });

    const stray = join(outside, "Novel.qlrc");
    const refused = await call("vantryWriteToPath", "{}", stray, null);
    assert.equal(refused.value, false);
    assert.match(refused.errors[0] ?? "", /^Vantry write to path error: .*forbidden path/);
    assert.equal(existsSync(stray), false);
    assert.deepEqual(await call("vantryPathExists", stray), { value: false, errors: [] });
  });

  it("writes a long text in parts, as the bodies of requests to the program's scheme, whole and exact, within the same scopes", async () => {
    // Past the length from which a text travels in parts of 256 Ki units: accents, line ends and an
    // emoji whose two halves would fall on either side of the first part's end.
    const prose = "Chapter one — the harbour at dusk. ".repeat(12_000);
    const text = `${prose.slice(0, 256 * 1024 - 1)}🌊${prose.slice(256 * 1024 - 1)}\n🌊 ü\r\nend`;
    const novel = join(home, "Documents", "Long.qlrc");
    const written = await call("vantryWriteToPath", text, novel, null);
    assert.deepEqual(written.errors, []);
    assert.equal(readFileSync(novel, "utf8"), text);
    assert.deepEqual(await call("vantryReadFileAtPath", novel), { value: { name: "Long.qlrc", content: text, stamp: written.value.stamp }, errors: [] });
    assert.deepEqual(await call("vantryWriteJson", "pv-slotnotes-v1-long.json", [text]), { value: null, errors: [] });
    assert.deepEqual(JSON.parse(readFileSync(join(app.dataDir, "pv-slotnotes-v1-long.json"), "utf8")), [text]);

    const stray = join(outside, "Long.qlrc");
    const refused = await call("vantryWriteToPath", text, stray, null);
    assert.equal(refused.value, false);
    assert.match(refused.errors[0] ?? "", /^Vantry write to path error: .*forbidden path/);
    assert.equal(existsSync(stray), false);
  });

  it("lets a read of a working file issued right after a long write of it see the write", async () => {
    const notes = { s1: "The tide turned. ".repeat(40_000) };
    const both = await app.driver.executeAsyncScript(
      `${await bridgeScript()}
       const [name, value] = arguments;
       const done = arguments[arguments.length - 1];
       const bridge = window.__vantryBridge;
       Promise.all([bridge.vantryWriteJson(name, { stale: true }), bridge.vantryWriteJson(name, value), bridge.vantryReadJson(name)])
         .then(([, , read]) => done(read), (e) => done({ failed: String(e) }));`,
      "pv-slotnotes-v1-b2.json",
      notes,
    );
    assert.deepEqual(both, notes);
  });

  it("reads a long text whole and exact, and answers a missing file, a refused path and a file not UTF-8 as errors", async () => {
    // Several megabytes: a byte order mark, accents, line ends and emoji, as a writer's file may hold them.
    const text = `\ufeff${"Chapter one — the harbour at dusk, ü 🌊\r\n".repeat(100_000)}end`;
    const novel = join(home, "Documents", "Read.qlrc");
    writeFileSync(novel, text);
    const long = await call("vantryReadFileAtPath", novel);
    assert.deepEqual(long.errors, []);
    assert.equal(long.value.content.length, text.length);
    assert.ok(long.value.content === text, "the long read is exact");

    const read = (path) => invokeInPage(app.driver, "plugin:fs|read_text_file", { path });
    assert.deepEqual(await read(join(home, "Documents", "Missing.qlrc")), { ok: false, error: "No such file or directory" });
    const stray = join(outside, "Secret.txt");
    writeFileSync(stray, "not to be read");
    const refused = await read(stray);
    assert.equal(refused.ok, false);
    assert.match(refused.error, /forbidden path/);
    writeFileSync(join(home, "Documents", "Latin1.txt"), Buffer.from([0x63, 0x61, 0x66, 0xe9]));
    assert.deepEqual(await read(join(home, "Documents", "Latin1.txt")), { ok: false, error: "stream did not contain valid UTF-8" });

    const missing = await call("vantryReadFileAtPath", join(home, "Documents", "Missing.qlrc"));
    assert.equal(missing.value, null);
    assert.match(missing.errors[0] ?? "", /^Vantry read file at path error: .*No such file or directory/);
    assert.deepEqual(await call("vantryReadJsonText", "pv-never-written.json"), { value: null, errors: [] });
  });

  it("takes a command request only whole, its text's parts only in order, and only from the program's own pages", async () => {
    const post = `
      const [url, query, body] = arguments;
      const done = arguments[arguments.length - 1];
      fetch(url + "?" + new URLSearchParams(query), { method: "POST", body }).then(
        async (answer) => done({ status: answer.status, text: await answer.text() }),
        (e) => done({ failed: String(e) }));`;
    const send = (query, body = "x".repeat(70000), url = "/.bridge") => app.driver.executeAsyncScript(post, url, query, body);
    const target = join(home, "Documents", "Posted.txt");
    const write = { cmd: "plugin:fs|write_text_file", field: "contents", args: JSON.stringify({ path: target }), text: "posted", parts: "1", part: "0" };

    for (const query of [{ ...write, cmd: "" }, { ...write, args: "[1]" }, { ...write, args: "{" }, { ...write, text: "" }, { ...write, parts: "0" }, { ...write, part: "-1" }, { ...write, part: "one" }]) {
      assert.deepEqual(await send(query), { status: 500, text: "malformed command request" }, JSON.stringify(query));
    }
    assert.equal(existsSync(target), false);

    // Two parts in order make the text; a part out of its turn is refused and the text dropped.
    assert.deepEqual(await send({ ...write, text: "a", parts: "2", part: "0" }, "The tide "), { status: 200, text: "null" });
    assert.deepEqual(await send({ ...write, text: "a", parts: "2", part: "1" }, "turned"), { status: 200, text: "null" });
    assert.equal(readFileSync(target, "utf8"), "The tide turned");
    const outOfTurn = { status: 500, text: "the parts of the command's text came out of order" };
    assert.deepEqual(await send({ ...write, text: "b", parts: "3", part: "0" }, "first"), { status: 200, text: "null" });
    assert.deepEqual(await send({ ...write, text: "b", parts: "3", part: "2" }, "third"), outOfTurn);
    assert.deepEqual(await send({ ...write, text: "b", parts: "3", part: "1" }, "second"), outOfTurn);
    assert.deepEqual(await send({ ...write, text: "b", parts: "2", part: "1" }, "second"), outOfTurn);
    assert.equal(readFileSync(target, "utf8"), "The tide turned");

    // A text its page left half sent goes with the page.
    assert.deepEqual(await send({ ...write, text: "c", parts: "2", part: "0" }, "half"), { status: 200, text: "null" });
    await app.driver.navigate().refresh();
    await waitInPage(app.driver, "return document.readyState === 'complete'");
    assert.deepEqual(await send({ ...write, text: "c", parts: "2", part: "1" }, " sent"), outOfTurn);
    assert.equal(readFileSync(target, "utf8"), "The tide turned");

    // A page that is not the program's, shown in its window, is refused.
    const elsewhere = join(home, "Documents", "Elsewhere.txt");
    await app.driver.get("about:blank");
    try {
      await send({ ...write, args: JSON.stringify({ path: elsewhere }) }, "x", "quillarc://localhost/.bridge");
      assert.equal(existsSync(elsewhere), false);
    } finally {
      await app.driver.get("quillarc://localhost/");
      await waitInPage(app.driver, "return document.readyState === 'complete'");
    }
  });

  it("refuses calls it cannot read, by message or by body, and goes on answering", async () => {
    const post = `
      const [query, kind, size] = arguments;
      const done = arguments[arguments.length - 1];
      const text = "x".repeat(size);
      const bodies = {
        blob: () => new Blob([text]),
        // A Blob's type is kept in lower case, so it never reads as a string's.
        "typed blob": () => new Blob([text], { type: "text/plain;charset=UTF-8" }),
        file: () => new File([text], "big.bin"),
        bytes: () => new TextEncoder().encode(text),
        "Latin-1 bytes": () => new Uint8Array(size).fill(0xe9),
        text: () => text,
      };
      // Bytes labelled as a string's text, as only a script that sets the type itself sends them.
      const headers = kind === "Latin-1 bytes" ? { "Content-Type": "text/plain;charset=UTF-8" } : {};
      fetch("/.bridge?" + new URLSearchParams(query), { method: "POST", body: bodies[kind](), headers }).then(
        async (answer) => done({ status: answer.status, text: await answer.text() }),
        (e) => done({ failed: String(e) }));`;
    const target = join(home, "Documents", "Refused.txt");
    const write = { cmd: "plugin:fs|write_text_file", field: "contents", args: JSON.stringify({ path: target }), text: "refused", parts: "1", part: "0" };
    const cases = [
      ["a Blob", write, "blob", 100_000, "a command's text must be sent as a string"],
      ["a File", write, "file", 100_000, "a command's text must be sent as a string"],
      ["bytes", write, "bytes", 100_000, "a command's text must be sent as a string"],
      ["a Blob typed as text", write, "typed blob", 100_000, "a command's text must be sent as a string"],
      ["bytes that are not UTF-8, labelled as a string", write, "Latin-1 bytes", 100_000, "a command's text must be UTF-8"],
      ["a part over 1 MiB", write, "text", 2 * 1024 * 1024, "a part of the command's text is longer than 1 MiB"],
      ["arguments nested 100,000 deep", { ...write, args: `{"path":"x","a":${"[".repeat(100_000)}${"]".repeat(100_000)}}` }, "text", 10, "the command's arguments are nested too deeply"],
    ];
    for (const [name, query, kind, size, error] of cases) {
      assert.deepEqual(await app.driver.executeAsyncScript(post, query, kind, size), { status: 500, text: error }, name);
    }
    assert.equal(existsSync(target), false);

    const byMessage = await app.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       // Deeper than the shell reads, and shallow enough for the engine to pass on.
       let nested = [];
       for (let i = 0; i < 1000; i++) nested = [nested];
       try {
         window.webkit.messageHandlers.quillarc.postMessage({ cmd: "plugin:fs|exists", args: { path: arguments[0], nested } })
           .then((value) => done({ ok: true, value }), (e) => done({ ok: false, error: String(e && e.message || e) }));
       } catch (e) {
         done({ ok: false, error: String(e && e.message || e) });
       }`,
      target,
    );
    assert.equal(byMessage.ok, false, JSON.stringify(byMessage));
    // A payload of lone surrogate halves is no text the shell can read: refused, breaking nothing.
    for (const command of ["plugin:event|emit", "plugin:event|emit_to"]) {
      const sent = await invokeInPage(app.driver, command, { target: "main", event: "tick", payload: { text: "\ud800".repeat(70_000) } });
      assert.deepEqual(sent, { ok: false, error: "malformed command message" }, command);
    }
    assert.deepEqual(await invokeInPage(app.driver, "plugin:fs|exists", { path: target }), { ok: true, value: false });
  });

  it("refuses to save over a file changed on disk since it was read or written here, unless told to overwrite", async () => {
    const shared = join(home, "Documents", "Shared.qlrc");
    const first = await call("vantryWriteToPath", '{"window":"A"}', shared, null);
    assert.equal(typeof first.value.stamp, "string");
    writeFileSync(shared, '{"window":"B"}');
    assert.deepEqual(await call("vantryWriteToPath", '{"window":"A, again"}', shared, first.value.stamp), { value: "changed", errors: [] });
    assert.equal(readFileSync(shared, "utf8"), '{"window":"B"}');
    const overwritten = await call("vantryWriteToPath", '{"window":"A, again"}', shared, null);
    assert.equal(readFileSync(shared, "utf8"), '{"window":"A, again"}');
    const read = await call("vantryReadFileAtPath", shared);
    assert.deepEqual(read, { value: { name: "Shared.qlrc", content: '{"window":"A, again"}', stamp: overwritten.value.stamp }, errors: [] });
    const third = await call("vantryWriteToPath", '{"window":"A, third"}', shared, read.value.stamp);
    assert.deepEqual(third.errors, []);
    assert.notEqual(third.value.stamp, read.value.stamp);
    assert.equal(readFileSync(shared, "utf8"), '{"window":"A, third"}');
  });

  it("writes the print page and hands only that file to the default application", async () => {
    const page = join(app.dataDir, "print-export.html");
    const printed = await call("vantryExportHtmlAndPrint", "<!doctype html><p>Report</p>", "report");
    assert.deepEqual(printed, { value: null, errors: [] });
    assert.equal(readFileSync(page, "utf8"), "<!doctype html><p>Report</p>");

    const record = join(stubs, "opened.txt");
    await until(() => existsSync(record), "the default application's record of the page it was given");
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
