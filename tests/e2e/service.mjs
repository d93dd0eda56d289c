// The stand-in remote service for end-to-end tests: started on the port the
// interface is built to call (or, for pages built for a service of their
// own, on a free port), and a verified, signed-in account on it.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { connect, createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { appVersion, patienceMs, skipReason, startProgram, waitInPage } from "./harness.mjs";
import { endWithTest, stopChild } from "./ownedProcesses.mjs";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
export const servicePath = process.env.QUILLARC_SERVICE_BIN ?? join(root, "build/quillarc-service");
// The port the interface was built to call (scripts/build takes the same setting).
export const servicePort = Number(process.env.QUILLARC_SERVICE_PORT ?? 8787);
const serviceUrl = `http://127.0.0.1:${servicePort}`;

function portInUse(port) {
  return new Promise((ok) => {
    const socket = connect(port, "127.0.0.1");
    socket.once("connect", () => (socket.destroy(), ok(true)));
    socket.once("error", () => ok(false));
  });
}

/** A reason to skip when the service's port is taken, or false (under CI it fails instead). */
export async function serviceSkipReason() {
  return skipReason(
    (await portInUse(servicePort)) && `port ${servicePort} is taken: the interface calls the service there, so this test needs it free`,
  );
}

/** A port nobody listens on now, for a service whose pages are built to call it. */
export function freePort() {
  return new Promise((ok, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => ok(port));
    });
  });
}

/**
 * Starts the service with its data in dataDir on the interface's port (or
 * `port`); `args` are further start options.
 */
export async function startService(dataDir, args = [], { port = servicePort } = {}) {
  const service = endWithTest(spawn(servicePath, ["--port", String(port), "--data-dir", dataDir, ...args], { stdio: ["ignore", "pipe", "pipe"] }));
  let output = "";
  await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`the service did not start: ${output}`)), patienceMs);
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

export async function stopService(service) {
  if (service) await stopChild(service, patienceMs);
}

async function call(url, path, body) {
  const response = await fetch(url + path, {
    method: body ? "POST" : "GET",
    headers: body ? { "Content-Type": "application/json" } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  assert.equal(response.status, 200, `${path}: ${JSON.stringify(answer)}`);
  return answer;
}

/** Registers, verifies the address through the outbox and signs in at `url`; gives the session token. */
export async function signIn(dataDir, url = serviceUrl) {
  const account = { name: "Ada", email: "ada@example.com", password: "correct horse battery" };
  await call(url, "/api/auth/register", account);
  const outbox = spawnSync(servicePath, ["--outbox", "--data-dir", dataDir], { encoding: "utf8" }).stdout;
  const token = /verify-email\?token=([A-Za-z0-9_-]+)/.exec(outbox)?.[1];
  assert.ok(token, `no verification link in the outbox: ${outbox}`);
  await call(url, `/api/auth/verify-email?token=${token}`);
  return (await call(url, "/api/auth/login", { email: account.email, password: account.password })).token;
}

/**
 * Starts the service and a program with a home folder of its own, opened on
 * `projectText` as Documents/`fileName`: the run `endRun` ends.
 */
export async function startProjectRun(projectText, fileName = "Novel.qlrc") {
  const dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
  const service = await startService(dataDir);
  const home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
  mkdirSync(join(home, "Documents"));
  const novel = join(home, "Documents", fileName);
  writeFileSync(novel, projectText);
  const app = await startProgram({ home, args: [novel] });
  return { app, service, dataDir, home, novel };
}

/**
 * A project run signed in and shown on the planner. With `whatsNewSeen` this
 * version's release notes count as seen.
 */
export async function openPlannerRun(projectText, { fileName = "Novel.qlrc", whatsNewSeen = false } = {}) {
  const run = await startProjectRun(projectText, fileName);
  const { driver } = run.app;
  const token = await signIn(run.dataDir);
  await waitInPage(driver, "return location.pathname === '/login'");
  await driver.executeScript("localStorage.setItem('auth-token', arguments[0])", token);
  if (whatsNewSeen) await driver.executeScript("localStorage.setItem('qc-whats-new-seen', arguments[0])", appVersion);
  await driver.get("quillarc://localhost/planner");
  await waitInPage(driver, `return document.title === ${JSON.stringify(`${fileName} — Quillarc`)}`);
  return run;
}

/** Ends a test's program and service and removes the folders they used. */
export async function endRun({ app, service, dataDir, home }) {
  try {
    await app?.stop();
  } finally {
    await stopService(service);
    if (dataDir) rmSync(dataDir, { recursive: true, force: true });
    // The web processes may still be writing their caches as the program ends.
    try {
      if (home) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // A leftover cache folder in the temporary directory is harmless.
    }
  }
}
