// The Writing Record report in the real program. On a project that has never
// been tracked, Reports › Writing Record (activated over the session bus as
// the desktop does) offers "Start tracking this project", which switches the
// project's record on; on a tracked project it verifies the chain, lists the
// sessions and runs its calendar to tomorrow. Reports › Story Chronology
// shows the span of the scenes' own dates.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, afterEach, before, describe, it } from "node:test";
import { identifier, skipReason, startProgram, until, waitInPage } from "./harness.mjs";
import { serviceSkipReason, signIn, startService, stopService } from "./service.mjs";

const skip = (await serviceSkipReason()) || skipReason(!process.env.DBUS_SESSION_BUS_ADDRESS && "no D-Bus session bus");
const objectPath = "/" + identifier.replaceAll(".", "/");

function gdbus(dest, path, method, ...args) {
  return execFileSync("gdbus", ["call", "--session", "--dest", dest, "--object-path", path, "--method", method, ...args], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
}

// Several programs may share the bus; ours is the peer whose process runs with this test's home folder.
function programOnBus(home) {
  const names = [...gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames").matchAll(/'(:[^']*)'/g)].map((m) => m[1]);
  for (const name of names) {
    try {
      const pid = gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID", name).match(/uint32 (\d+)/)[1];
      if (!readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) continue;
      gdbus(name, objectPath, "org.gtk.Actions.List");
      return name;
    } catch {
      // a peer that went away, or one without our actions
    }
  }
  return null;
}

const dayMs = 86_400_000;

/** A record chained as the program chains it: each entry hashes its fields and the previous hash. */
function chainedRecord(createdAt, items) {
  let prevHash = "0".repeat(64);
  const entries = items.map(({ ts, type, payload }, seq) => {
    const hash = createHash("sha256").update(JSON.stringify({ seq, ts, type, payload, prevHash })).digest("hex");
    const entry = { seq, ts, type, payload, prevHash, hash };
    prevHash = hash;
    return entry;
  });
  return { v: 1, createdAt, entries };
}

function projectText(writing) {
  return JSON.stringify({
    version: 1,
    planners: [
      {
        id: "b1",
        name: "Salt & Iron",
        slotIds: [-1, -1],
        chapterTitles: ["Part 1", null],
        titles: ["Harbour", "Storm"],
        notes: ["<p>The harbour lay quiet under a grey sky.</p>", null],
        slotDateValues: ["1851-03-02", "1851-03-14"],
        wordHistory: writing ? { [new Date(Date.now() - 2 * dayMs).toISOString().slice(0, 10)]: 300 } : {},
      },
    ],
    activeId: "b1",
    ...writing,
  });
}

const session = (start, activeSec) => ({
  ts: start,
  type: "session",
  payload: { start, end: start + activeSec * 1000, activeSec, keystrokes: 420, inserts: 400, deletes: 20, pasteCount: 0, pasteChars: 0, cadence: [] },
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const overlay = "document.querySelector('.report-overlay')";

describe("the Writing Record report in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let token;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    token = await signIn(dataDir);
  });
  afterEach(async () => {
    await app?.stop();
    app = undefined;
    // The web processes may still be writing their caches as the program ends.
    try {
      if (home) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // A leftover cache folder in the temporary directory is harmless.
    }
  });
  after(async () => {
    await stopService(service);
    if (dataDir) rmSync(dataDir, { recursive: true, force: true });
  });

  async function openOnRecord(text) {
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    const novel = join(home, "Documents", "Novel.qlrc");
    writeFileSync(novel, text);
    app = await startProgram({ home, args: [novel] });
    const { driver } = app;
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    const bus = await until(() => programOnBus(home), "the program on the session bus");
    await until(() => gdbus(bus, objectPath, "org.gtk.Actions.Describe", "report-record").startsWith("((true"), "the Reports menu's Writing Record enabled");
    gdbus(bus, objectPath, "org.gtk.Actions.Activate", "report-record", "[]", "{}");
    assert.equal(await find(driver, `return ${overlay}?.dataset.report`), "record");
    return { driver, bus };
  }

  it("switches tracking on from Start tracking this project", async () => {
    const { driver } = await openOnRecord(projectText(null));
    await driver.executeScript(CLICK, await find(driver, `return [...${overlay}.querySelectorAll('button')].find((b) => b.textContent === 'Start tracking this project')`));
    assert.equal(await find(driver, `return ${overlay}.querySelector('[data-status="on"] .rh-chip')?.textContent`), "Tracking on");
    // The switch is the record's first entry.
    assert.match(await find(driver, `return ${overlay}.querySelector('[data-verdict="good"]')?.textContent`), /1 linked entries, unbroken/);
  });

  it("verifies a tracked project's record, lists its sessions and runs the calendar to tomorrow", async () => {
    const now = Date.now();
    const createdAt = now - 3 * dayMs;
    const record = chainedRecord(createdAt, [
      { ts: createdAt, type: "mark", payload: { event: "tracking-on" } },
      session(now - 2 * dayMs, 3700),
      session(now - dayMs, 59),
    ]);
    const { driver, bus } = await openOnRecord(projectText({ writingRecord: record, trackWritingRecord: true }));
    assert.match(await find(driver, `return ${overlay}.querySelector('[data-verdict="good"]')?.textContent`), /Verified: chain intact3 linked entries/);
    const active = await driver.executeScript(`return [...${overlay}.querySelectorAll('[data-sessions] tbody tr')].map((row) => row.cells[1].textContent)`);
    assert.deepEqual(active, ["1m", "1h 02m"]);
    const days = await driver.executeScript(`return [...${overlay}.querySelectorAll('[data-day]')].map((day) => day.dataset.day)`);
    assert.equal(days.at(-1), new Date(now + dayMs).toISOString().slice(0, 10));
    assert.equal(days[0], new Date(createdAt).toISOString().slice(0, 10));

    gdbus(bus, objectPath, "org.gtk.Actions.Activate", "report-chronology", "[]", "{}");
    assert.equal(await find(driver, `return ${overlay}.dataset.report === 'chronology' && ${overlay}.querySelector('[data-tile="Story spans"] .rh-tile-value')?.textContent`), "12 days");
  });
});
