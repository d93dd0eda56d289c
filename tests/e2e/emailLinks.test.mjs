// A newcomer in the real program: registers on the program's page, opens the
// verification link that the stand-in service prints (as `scripts/run` shows
// it) with an ordinary HTTP client, signs in on the program's page and
// reaches the planner.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { patienceMs, startProgram, until, waitInPage } from "./harness.mjs";
import { stopChild } from "./ownedProcesses.mjs";
import { endRun, servicePath, servicePort, serviceSkipReason, startService } from "./service.mjs";

const skip = await serviceSkipReason();

/** `scripts/service mail` as `scripts/run` keeps it: each mail printed as it is sent. */
function followMail(dataDir) {
  const follower = spawn(servicePath, ["--follow-outbox", "--data-dir", dataDir], { stdio: ["ignore", "pipe", "ignore"] });
  let printed = "";
  follower.stdout.on("data", (chunk) => (printed += chunk));
  return {
    printed: () => printed,
    stop: () => stopChild(follower, patienceMs),
  };
}

// The automation session types no keys: each value goes in through the
// input's own setter, as the page sees typing. A page is drawn once its
// script has loaded, so the fields are waited for after the address changes.
async function fillFields(driver, fields) {
  const ids = JSON.stringify(Object.keys(fields));
  await waitInPage(driver, `return ${ids}.every((id) => document.getElementById(id) instanceof HTMLInputElement)`);
  await driver.executeScript(
    `for (const [id, value] of Object.entries(arguments[0])) {
       const field = document.getElementById(id);
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, value);
       field.dispatchEvent(new Event('input', { bubbles: true }));
     }`,
    fields,
  );
}

const click = (driver, tag, text) =>
  waitInPage(
    driver,
    `const target = [...document.querySelectorAll(${JSON.stringify(tag)})]
       .find((e) => e.textContent.trim() === ${JSON.stringify(text)} && !e.disabled);
     if (target) target.click();
     return !!target;`,
  );

describe("a newcomer's account in the desktop program", { skip }, () => {
  let service;
  let mail;
  let dataDir;
  let app;
  let home;
  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(dataDir);
    mail = followMail(dataDir);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    app = await startProgram({ home });
  });
  after(async () => {
    await mail?.stop();
    await endRun({ app, service, dataDir, home });
  });

  it("registers, verifies from the printed link, signs in and reaches the planner", async () => {
    const { driver } = app;
    const account = { email: "newcomer@example.com", password: "a newcomer's password" };
    await waitInPage(driver, "return location.pathname === '/login'");
    await click(driver, "a", "Create a free account to save favourite techniques");
    await waitInPage(driver, "return location.pathname === '/register'");
    await fillFields(driver, {
      "register-name": "Newcomer",
      "register-email": account.email,
      "register-password": account.password,
      "register-confirm": account.password,
    });
    await driver.executeScript("document.getElementById('register-agree').click()");
    await click(driver, "button", "Create free account");
    await waitInPage(driver, "return location.pathname === '/check-email'");

    const printed = await until(() => /\S+\/verify-email\?token=\S+/.exec(mail.printed())?.[0], "the printed verification mail");
    assert.ok(printed.startsWith(`http://127.0.0.1:${servicePort}/verify-email?token=`), `a link to the service's own page: ${printed}`);
    const page = await fetch(printed);
    const html = await page.text();
    assert.equal(page.status, 200, html);
    assert.match(page.headers.get("content-type"), /^text\/html/);
    assert.ok(html.includes("Email verified!") && html.includes("You can now sign in to Quillarc."), html);

    await click(driver, "a", "Back to sign in");
    await waitInPage(driver, "return location.pathname === '/login'");
    await fillFields(driver, { "login-email": account.email, "login-password": account.password });
    await click(driver, "button", "Sign In");
    await waitInPage(driver, "return location.pathname === '/planner'");
    await waitInPage(driver, "return document.body.innerText.includes('Welcome to Quillarc')");
    assert.ok(await driver.executeScript("return localStorage.getItem('auth-token')"), "the session is stored");
    if (process.env.QUILLARC_SCREENSHOT_DIR)
      writeFileSync(join(process.env.QUILLARC_SCREENSHOT_DIR, "newcomer-planner.png"), await driver.takeScreenshot(), "base64");
  });
});
