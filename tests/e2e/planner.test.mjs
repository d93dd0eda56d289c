// The planner in the real program: a writer signed in against the stand-in
// service creates a project, adds a scene, titles it, reloads the view and
// finds the scene again.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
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
  const service = spawn(servicePath, ["--port", String(servicePort), "--data-dir", dataDir], { stdio: ["ignore", "pipe", "pipe"] });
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

const titleOfLastTrackCard = `
  const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
  const field = cards[cards.length - 1]?.querySelector('[aria-label="Title"]');
  return field && field.value;`;

describe("the planner in the desktop program", { skip }, () => {
  let service;
  let dataDir;
  let app;
  let home;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    app = await startProgram({ home });
  });
  after(async () => {
    await app?.stop();
    if (service && service.exitCode === null) {
      const ended = new Promise((r) => service.once("exit", r));
      service.kill("SIGTERM");
      await ended;
    }
    if (dataDir) rmSync(dataDir, { recursive: true, force: true });
    // The web processes may still be writing their caches as the program ends.
    try {
      if (home) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // A leftover cache folder in the temporary directory is harmless.
    }
  });

  it("keeps a new scene's title across a reload of the view", async () => {
    const { driver } = app;
    const token = await signIn(dataDir);
    await waitInPage(driver, "return location.pathname === '/login'");
    await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
    await driver.get("quillarc://localhost/planner");

    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')", 15_000);
    assert.equal(await driver.getTitle(), "Quillarc");
    await driver.executeScript(
      "[...document.querySelectorAll('button')].find((b) => b.textContent.includes('New Project')).click()");
    await waitInPage(driver, "return document.querySelector('[data-lane=\"Track 1\"] [data-add-tile]')");
    const slotsBefore = await driver.executeScript("return document.querySelectorAll('[data-lane=\"Track 1\"] [data-slot]').length");
    await driver.executeScript(
      "[...document.querySelectorAll('[data-lane=\"Track 1\"] [data-add-tile] button')].find((b) => b.textContent.includes('Add Blank Scene Card')).click()");
    await waitInPage(driver, `return document.querySelectorAll('[data-lane="Track 1"] [data-slot]').length > ${slotsBefore}`);

    // Typed as the page sees typing: the value set natively, then an input event.
    await driver.executeScript(`
      const cards = document.querySelectorAll('[data-lane="Track 1"] [data-slot]');
      const field = cards[cards.length - 1].querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      // Leaving the field delivers the title at once.
      field.blur();`, "The Lighthouse");
    await waitInPage(driver, "return (localStorage.getItem('pv-planners-v1') || '').includes('The Lighthouse')");

    await driver.navigate().refresh();
    const title = await waitInPage(driver, titleOfLastTrackCard, 15_000);
    assert.equal(title, "The Lighthouse");
    assert.equal(await driver.executeScript("return document.body.innerText.includes('Welcome to Quillarc')"), false);
  });
});
