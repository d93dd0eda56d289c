// The required-update notice in the real program: with the stand-in service
// naming a much newer version and unsaved work in the planner, "Quit &
// Download" hands the download page to the desktop's opener and asks to
// close the window; the planner's unsaved-changes dialog comes up above the
// notice, and "Cancel" keeps the window open with its work.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { startProgram, waitInPage } from "./harness.mjs";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
const servicePath = process.env.QUILLARC_SERVICE_BIN ?? join(root, "build/quillarc-service");
// The interface is built with this service address (the default of the build).
const servicePort = 8787;
const serviceUrl = `http://127.0.0.1:${servicePort}`;
const downloadUrl = "https://quillarc.app/download";

function portInUse(port) {
  return new Promise((ok) => {
    const socket = connect(port, "127.0.0.1");
    socket.once("connect", () => (socket.destroy(), ok(true)));
    socket.once("error", () => ok(false));
  });
}

const skip = (await portInUse(servicePort))
  ? `port ${servicePort} is taken: the interface calls the service there, so this test needs it free`
  : false;

async function startService(dataDir) {
  const args = ["--port", String(servicePort), "--data-dir", dataDir, "--latest-version", "2.0.0", "--download-url", downloadUrl];
  const service = spawn(servicePath, args, { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`the service did not start: ${output}`)), 10_000);
    const listen = (chunk) => {
      output += chunk;
      if (output.includes("listening on")) {
        clearTimeout(timer);
        ok();
      }
    };
    service.stdout.on("data", listen);
    service.stderr.on("data", listen);
    service.once("exit", (code) => fail(new Error(`the service ended (${code}): ${output}`)));
  });
  return service;
}

async function call(path, body) {
  const response = await fetch(serviceUrl + path, {
    method: body ? "POST" : "GET",
    headers: body ? { "Content-Type": "application/json" } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  assert.equal(response.status, 200, `${path}: ${JSON.stringify(answer)}`);
  return answer;
}

/** Registers, verifies the address through the outbox and signs in; gives the session token. */
async function signIn(dataDir) {
  const account = { name: "Ada", email: "ada@example.com", password: "correct horse battery" };
  await call("/api/auth/register", account);
  const outbox = spawnSync(servicePath, ["--outbox", "--data-dir", dataDir], { encoding: "utf8" }).stdout;
  const token = /verify-email\?token=([A-Za-z0-9_-]+)/.exec(outbox)?.[1];
  assert.ok(token, `no verification link in the outbox: ${outbox}`);
  await call(`/api/auth/verify-email?token=${token}`);
  return (await call("/api/auth/login", { email: account.email, password: account.password })).token;
}

const clickButton = (text) =>
  `[...document.querySelectorAll('button')].find((b) => b.textContent.includes(${JSON.stringify(text)})).click()`;
// Clicks the middle of the button as the pointer would: whatever lies on top
// there gets the click. Answers whether that was the button.
const clickWhereButtonIs = (within, text) => `
  const button = [...document.querySelectorAll(${JSON.stringify(within + " button")})]
    .find((b) => b.textContent.trim().startsWith(${JSON.stringify(text)}));
  const box = button.getBoundingClientRect();
  const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
  hit.click();
  return button.contains(hit);`;
const lastSceneTitle = `
  const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
  const field = cards[cards.length - 1]?.querySelector('[aria-label="Title"]');
  return field && field.value;`;

describe("the required-update notice in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let stubs;
  let app;

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    // The desktop's opener is replaced by one that records what it was handed.
    stubs = mkdtempSync(join(tmpdir(), "quillarc-stubs-"));
    writeFileSync(join(stubs, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${join(stubs, "opened.txt")}"\n`);
    chmodSync(join(stubs, "xdg-open"), 0o755);
    app = await startProgram({ env: { PATH: `${stubs}:${process.env.PATH}` } });
  });

  after(async () => {
    await app?.stop();
    if (service && service.exitCode === null) {
      const ended = new Promise((r) => service.once("exit", r));
      service.kill("SIGTERM");
      await ended;
    }
    for (const dir of [dataDir, stubs]) if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it("Quit & Download brings the unsaved-changes dialog up on top, and Cancel keeps the window and its work", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 15_000);
    await waitInPage(driver, "return document.querySelector('[data-update-required]')", 15_000);

    // Unsaved work under the notice: a new project with a titled scene.
    await driver.executeScript(clickButton("New Project"));
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");
    const slotsBefore = await driver.executeScript("return document.querySelectorAll('[data-lane=\"Track 1\"] [data-slot]').length");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-lane=\"Track 1\"] [data-add-tile] button')].find((b) => b.textContent.includes('Add Blank Scene Card')).click()");
    await waitInPage(driver, `return document.querySelectorAll('[data-lane="Track 1"] [data-slot]').length > ${slotsBefore}`);
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
      const field = cards[cards.length - 1].querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      field.blur();`, "The Lighthouse");
    await waitInPage(driver, lastSceneTitle);

    await waitInPage(driver, "return !document.querySelector('[data-splash]')");
    assert.equal(await driver.executeScript(clickWhereButtonIs("[data-update-required]", "Quit & Download 2.0.0")), true);
    await waitInPage(driver, "return document.querySelector('[role=dialog][aria-labelledby=\"unsaved-changes-title\"]')", 15_000);
    assert.deepEqual(readFileSync(join(stubs, "opened.txt"), "utf8").trim().split("\n"), [downloadUrl]);
    assert.ok(await driver.executeScript("return document.querySelector('[data-update-required]') !== null"), "the notice stays");

    const onTop = await driver.executeScript(`
      const dialog = document.querySelector('[role=dialog][aria-labelledby="unsaved-changes-title"]');
      return [...dialog.querySelectorAll('button')].every((button) => {
        const box = button.getBoundingClientRect();
        return dialog.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
      });`);
    assert.equal(onTop, true, "every button of the dialog can be reached above the notice");

    assert.equal(await driver.executeScript(clickWhereButtonIs('[aria-labelledby="unsaved-changes-title"]', "Cancel")), true);
    await waitInPage(driver, "return !document.querySelector('[aria-labelledby=\"unsaved-changes-title\"]')");
    assert.equal(await driver.executeScript(lastSceneTitle), "The Lighthouse");
    assert.equal(await driver.executeScript("return location.pathname"), "/planner");
    assert.ok(existsSync(join(stubs, "opened.txt")));
  });
});
