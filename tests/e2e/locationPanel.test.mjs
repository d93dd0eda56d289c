// The Location Engine and the mention scan in the real program: the scan
// tags a scene that names Zoë untagged, not Ana for Anaïs, and one Ctrl+Z
// takes the tag away; a location's photo and answer, added in the Location
// Engine, reach the profiles' working file without the page going, and are
// there again after the program is killed and started again.

import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { clickPanelIcon, processesOf, startProgram, until, waitInPage } from "./harness.mjs";
import { endRun, serviceSkipReason, signIn, startProjectRun } from "./service.mjs";

const skip = await serviceSkipReason();

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Main",
      slotIds: [-1, -1],
      titles: ["Zoë at the harbour", "Anaïs alone"],
      chapterTitles: ["Track 1", null],
      sceneChars: [null, ["Anaïs"]],
      slotLocations: ["Harbour", null],
    },
  ],
  activeId: "b1",
  extraChars: ["Zoë Park", "Ana"],
});

const locations = "document.querySelector('[data-location-engine]')";
const characters = "document.querySelector('[data-character-engine]')";
const undoKey = `
  document.activeElement?.blur();
  document.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', code: 'KeyZ', ctrlKey: true, bubbles: true, cancelable: true }));`;
const sceneTags = (slot) => `return [...document.querySelectorAll('#scene-card-${slot} [data-char-chip]')].map((chip) => chip.dataset.charChip)`;

/** The working files under the home folder whose name starts with `prefix`. */
function workingFiles(dir, prefix, found = []) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) workingFiles(path, prefix, found);
    else if (entry.name.startsWith(prefix)) found.push(path);
  }
  return found;
}


/** A window wide enough for the toolbar to show every panel icon beside a docked panel. */
async function widen(driver) {
  const window = driver.manage().window();
  const { height } = await window.getRect();
  await window.setRect({ width: 1900, height });
  await waitInPage(driver, "return window.innerWidth >= 1800");
}

const notice = "[...document.querySelectorAll('button')].find((b) => b.textContent === 'Got it')";

/** Closes the notice of this version's changes, shown once (again when local storage was lost), which covers the page until then. */
async function dismissNotice(driver, shown) {
  await waitInPage(driver, `return ${notice} || ${shown}`);
  await driver.executeScript(`${notice}?.click()`);
}

/** Signs in when the sign-in page shows; waits for the board. */
async function openPlanner(driver, token) {
  const shown = "document.querySelector('[data-lane]')";
  await waitInPage(driver, `return location.pathname === '/login' || ${shown}`);
  if (await driver.executeScript("return location.pathname === '/login'")) {
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
  }
  await dismissNotice(driver, shown);
  await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"]')");
  await widen(driver);
}

describe("Location Engine and character mentions in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  let token;
  before(async () => {
    ({ app, service, dataDir, home } = await startProjectRun(projectText, "Places.qlrc"));
    token = await signIn(dataDir);
    await openPlanner(app.driver, token);
  });
  after(async () => {
    await endRun({ app, service, dataDir, home });
  });

  it("the mention scan tags Zoë's scene in one step, not Ana's for Anaïs, and one Ctrl+Z removes the tag", async () => {
    const { driver } = app;
    await clickPanelIcon(driver, "char");
    await waitInPage(driver, `return ${characters}`);
    await driver.executeScript(`${characters}.querySelector('[title="Scan beats for character mentions"]').click()`);
    const dialog = "document.querySelector('[role=dialog][aria-label=\"Character Mentions\"]')";
    const rows = await waitInPage(driver, `const d = ${dialog}; return d && [...d.querySelectorAll('[data-mention-row]')].map((r) => r.textContent)`);
    assert.deepEqual(rows, ["Zoë Park1 card"]);
    await driver.executeScript(`[...${dialog}.querySelectorAll('button')].find((b) => b.textContent === 'Apply').click()`);
    await waitInPage(driver, `return !${dialog}`);
    const tagged = await waitInPage(driver, `const t = (() => { ${sceneTags(0)} })(); return t.length > 0 && t`);
    assert.deepEqual(tagged, ["Zoë Park"]);
    await driver.executeScript(undoKey);
    await waitInPage(driver, `return (() => { ${sceneTags(0)} })().length === 0`);
    await driver.executeScript(`${characters}.querySelector('[title="Close Character Engine"]').click()`);
  });

  it("writes a location's photo and answer to the profiles' working file while the program runs, with no unload", async () => {
    const { driver } = app;
    await clickPanelIcon(driver, "location");
    await waitInPage(driver, `return ${locations}?.querySelector('[data-location-row="Harbour"]')`);
    await driver.executeScript(`${locations}.querySelector('[data-location-row="Harbour"]').click()`);
    await waitInPage(driver, `return ${locations}.querySelector('[data-location-detail="Harbour"]')`);

    // A 1200 × 300 PNG drawn in the page, handed to the photo input as the file chooser would.
    await driver.executeScript(`
      const canvas = document.createElement('canvas');
      canvas.width = 1200; canvas.height = 300;
      const c = canvas.getContext('2d'); c.fillStyle = '#2878c8'; c.fillRect(0, 0, 1200, 300);
      canvas.toBlob((blob) => {
        const input = document.querySelector('[data-location-photo-input]');
        const files = new DataTransfer();
        files.items.add(new File([blob], 'harbour.png', { type: 'image/png' }));
        input.files = files.files;
        input.dispatchEvent(new Event('change', { bubbles: true }));
      }, 'image/png');`);
    const photo = await waitInPage(driver, `return ${locations}.querySelector('[data-location-photo] img')?.src ?? null`);
    assert.match(photo, /^data:image\/(webp|jpeg);base64,/);
    await driver.executeScript(
      `const field = ${locations}.querySelector("input[aria-label='New entry']");
       field.focus();
       document.execCommand('insertText', false, 'Smugglers land here');
       [...${locations}.querySelectorAll('button')].find((b) => b.textContent === '+ Add Location Entry').click();`,
    );
    await waitInPage(driver, `return ${locations}.querySelector('[data-entry-row]')?.textContent.includes('Smugglers land here')`);

    // The edit reaches the working file after the pause, not only when the page goes.
    await until(
      () => workingFiles(home, "pv-loc-profiles-v1-").some((f) => readFileSync(f, "utf8").includes("Smugglers land here")),
      "the location profile to reach its working file",
    );
    const [file] = workingFiles(home, "pv-loc-profiles-v1-").filter((f) => readFileSync(f, "utf8").includes("Smugglers land here"));
    const stored = JSON.parse(readFileSync(file, "utf8")).Harbour;
    assert.equal(stored.photo, photo);
    assert.deepEqual(stored.entries.map((e) => [e.field, e.text]), [["purpose", "Smugglers land here"]]);
  });

  it("keeps the location's photo and answer when the program is killed and started again", async () => {
    const photo = await app.driver.executeScript(`return ${locations}.querySelector('[data-location-photo] img').src`);
    // Killed, as by a crash: no unload, no close, nothing flushed.
    for (const pid of processesOf(home)) {
      try {
        // The driver stays, to end its session.
        if (readFileSync(`/proc/${pid}/comm`, "utf8").trim() === "WebKitWebDriver") continue;
        process.kill(pid, "SIGKILL");
      } catch {
        // Already gone: a web process ends with the program it belongs to.
      }
    }
    await app.stop();
    app = await startProgram({ home });
    const { driver } = app;
    // The program ended with unsaved work open: the first start brings the project back.
    await openPlanner(driver, token);

    await clickPanelIcon(driver, "location");
    await waitInPage(driver, `return ${locations}?.querySelector('[data-location-row="Harbour"]')`);
    await driver.executeScript(`${locations}.querySelector('[data-location-row="Harbour"]').click()`);
    const shown = await waitInPage(driver, `return ${locations}.querySelector('[data-location-photo] img')?.src ?? null`);
    assert.equal(shown, photo);
    const entries = await waitInPage(driver, `return [...${locations}.querySelectorAll('[data-entry-row]')].map((r) => r.textContent)`);
    assert.ok(entries.some((text) => text.includes("Smugglers land here")), `entries: ${JSON.stringify(entries)}`);
  });
});
