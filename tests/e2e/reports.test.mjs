// The Story Reports in the real program: a project with prose, characters,
// plants and a question is opened from a file handed over at launch; the
// Reports menu's Plot Threads item, activated over the session bus as the
// desktop does, opens the overlay there; a report shows its figures; and
// Save as PDF writes the print page and hands it to the default
// application (a stand-in xdg-open that records what it is given); the
// prose's sensory words are counted in the program's worker.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { identifier, skipReason, startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startService } from "./service.mjs";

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

const p = (text) => `<p>${text}</p>`;
const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Salt & Iron",
      slotIds: [-1, -1, -1, -1],
      chapterTitles: ["Part 1", null, null, null],
      titles: ["Harbour", "Storm", "Wreck", "Ashore"],
      notes: [p("The harbour lay quiet under a grey sky."), null, p("Timbers split."), null],
      slotWordCounts: [null, 2000, null, null],
      sceneChars: [["Ann"], ["Ann", "Ben"], ["Ben"], null],
      actMarkers: [2],
      guideCurve: [0.7, 0.5, 0.2, 0.4],
    },
  ],
  activeId: "b1",
  plantPayoffs: [
    { id: "p1", name: "The brass key", type: "object", status: "open", plantedAt: 1, notes: "" },
    { id: "p2", name: "Lantern", type: "symbol", status: "paid-off", plantedAt: 0, payoffAt: 2, notes: "" },
  ],
  storyQuestions: [{ id: "q1", text: "Who sank the ship?", type: "central", status: "answered", raisedAt: 0, answeredAt: 3, notes: "" }],
});

const CLICK = "arguments[0].click()";
const find = (driver, script) => waitInPage(driver, script);
const overlay = "document.querySelector('.report-overlay')";

describe("the Story Reports in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let stubs;
  let bus;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    const novel = join(home, "Documents", "Novel.qlrc");
    writeFileSync(novel, projectText);
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);
    app = await startProgram({ home, args: [novel], env: { PATH: `${stubs}:${process.env.PATH}` } });
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.title === 'Novel.qlrc — Quillarc'");
    await find(driver, "return [...document.querySelectorAll('[data-slot] [aria-label=\"Title\"]')].some((t) => t.value === 'Harbour')");
    // The workers the page starts from now on, by their script's address.
    await driver.executeScript(`
      const Made = window.Worker;
      window.workersStarted = [];
      window.Worker = class extends Made {
        constructor(script, options) {
          super(script, options);
          window.workersStarted.push(String(script));
        }
      };`);
    bus = await until(() => programOnBus(home), "the program on the session bus");
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
    if (stubs) rmSync(stubs, { recursive: true, force: true });
  });

  it("opens on Plot Threads from the Reports menu and shows the project's figures", async () => {
    const { driver } = app;
    // The planner items are enabled once the page has reported itself.
    const enabled = () => gdbus(bus, objectPath, "org.gtk.Actions.Describe", "report-threads").startsWith("((true");
    await until(enabled, "the Reports menu's Plot Threads enabled");
    gdbus(bus, objectPath, "org.gtk.Actions.Activate", "report-threads", "[]", "{}");
    assert.equal(await find(driver, `return ${overlay}?.dataset.report`), "threads");
    assert.equal(await driver.executeScript(`return ${overlay}.querySelector('[data-nav="threads"] .rh-tag').textContent`), "1");

    await driver.executeScript(CLICK, await find(driver, `return ${overlay}.querySelector('[data-nav="health"]')`));
    // Scene 2's word target is no prose: two of the four scenes are drafted; the board's spare empty slot is no scene.
    const drafted = await find(driver, `return ${overlay}.querySelector('[data-tile="Drafted"] .rh-tile-value')?.textContent`);
    assert.equal(drafted, "2/4");
  });

  it("hands the print page of the report to the default application", async () => {
    const { driver } = app;
    const page = join(app.dataDir, "print-export.html");
    await driver.executeScript(CLICK, await find(driver, `return ${overlay}.querySelector('.rh-pdf')`));
    const record = join(stubs, "opened.txt");
    await until(() => existsSync(record), "the default application's record of the page it was given");
    assert.deepEqual(readFileSync(record, "utf8").trim().split("\n"), [page]);
    const html = readFileSync(page, "utf8");
    assert.match(html, /<title>Salt &amp; Iron — Story Health<\/title>/);
    assert.match(html, /data-tile="Drafted"/);
  });

  it("counts the prose's sensory words in its worker for Reader Experience and Sensory Signature", async () => {
    const { driver } = app;
    await driver.executeScript(CLICK, await find(driver, `return ${overlay}.querySelector('[data-nav="experience"]')`));
    const tip = `return ${overlay}.querySelector('[data-track="Sensory texture"]:not([aria-busy]) [data-scene="0"] rect title')?.textContent`;
    assert.equal(await find(driver, tip), "Harbour · Sight: 2 words (3 sensory total)");
    const worker = await driver.executeScript("return window.workersStarted.find((script) => script.includes('/senseCountWorker'))");
    assert.ok(worker, "the reports started the sense-count worker");
    const served = await driver.executeAsyncScript("const done = arguments[1]; fetch(arguments[0]).then((r) => done(r.ok), () => done(false));", worker);
    assert.ok(served, "the program serves the sense-count worker");
    await driver.executeScript(CLICK, await find(driver, `return ${overlay}.querySelector('[data-nav="sensory"]')`));
    assert.equal(await find(driver, `return ${overlay}.querySelector('[data-tile="Sensory words"] .rh-tile-value')?.textContent`), "3");
  });
});
