// The mailed links opened in a real browser, as a newcomer pastes them from
// the terminal: the stand-in service's own pages verify the address and set a
// new password through their form, drawn under their own content policy.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { skipReason } from "../e2e/harness.mjs";
import { freePort, servicePath, startService, stopService } from "../e2e/service.mjs";
import { launchBrowser } from "./pages.mjs";

const skip = existsSync(servicePath) ? false : skipReason(`the stand-in service is not built (${servicePath})`);
const shots = process.env.QUILLARC_SCREENSHOT_DIR;

describe("the mailed links in a browser", { skip }, () => {
  let dataDir;
  let service;
  let address;
  let browser;

  before(async () => {
    dataDir = mkdtempSync(join(tmpdir(), "email-links-service-"));
    const port = await freePort();
    address = `http://127.0.0.1:${port}`;
    service = await startService(dataDir, [], { port });
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await stopService(service);
    if (dataDir) rmSync(dataDir, { recursive: true, force: true });
  });

  const call = async (path, body) => {
    const response = await fetch(address + path, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(body),
    });
    return response.status;
  };
  const mailedLink = (page) => {
    const outbox = spawnSync(servicePath, ["--outbox", "--data-dir", dataDir], { encoding: "utf8" }).stdout;
    const links = outbox.match(new RegExp(`\\S+${page}\\?token=\\S+`, "g")) ?? [];
    return links.at(-1);
  };

  /** A page whose console is watched: the content policy must refuse nothing it draws. */
  async function newPage() {
    const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
    page.setDefaultTimeout(15_000);
    const problems = [];
    page.on("console", (message) => /Content Security Policy/i.test(message.text()) && problems.push(message.text()));
    page.on("pageerror", (error) => problems.push(String(error)));
    return { page, problems };
  }

  test("the verification link verifies the address, once", async () => {
    const email = "newcomer@example.com";
    const password = "correct horse battery";
    assert.equal(await call("/api/auth/register", { email, password }), 200);
    const link = mailedLink("/verify-email");
    assert.ok(link?.startsWith(`${address}/verify-email?token=`), `a link to the service's own page: ${link}`);

    const { page, problems } = await newPage();
    await page.goto(link);
    await page.getByRole("heading", { name: "Email verified!" }).waitFor();
    await page.getByText("You can now sign in to Quillarc.").waitFor();
    // Its style sheet is applied: the policy allows it by its hash.
    assert.equal(await page.locator("main").evaluate((main) => getComputedStyle(main).backgroundColor), "rgb(255, 255, 255)");
    if (shots) await page.screenshot({ path: join(shots, "email-verified.png") });
    assert.equal(await call("/api/auth/login", { email, password }), 200);

    await page.goto(link);
    await page.getByRole("heading", { name: "Invalid link" }).waitFor();
    await page.getByText("This verification link is invalid or has already been used.").waitFor();
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("the reset link's form sets a new password that signs in", async () => {
    const email = "forgetful@example.com";
    await call("/api/auth/register", { email, password: "the first password" });
    assert.equal(await call("/api/auth/forgot-password", { email }), 200);
    const link = mailedLink("/reset-password");
    assert.ok(link?.startsWith(`${address}/reset-password?token=`), `a link to the service's own page: ${link}`);

    const { page, problems } = await newPage();
    await page.goto(link);
    await page.getByRole("heading", { name: "Set a new password" }).waitFor();
    await page.getByLabel("New password", { exact: true }).fill("a better password");
    await page.getByLabel("Confirm new password").fill("a different password");
    await page.getByRole("button", { name: "Update password" }).click();
    await page.getByRole("alert").filter({ hasText: "Passwords do not match" }).waitFor();
    if (shots) await page.screenshot({ path: join(shots, "reset-mismatch.png") });

    await page.getByLabel("New password", { exact: true }).fill("a better password");
    await page.getByLabel("Confirm new password").fill("a better password");
    await page.getByRole("button", { name: "Update password" }).click();
    await page.getByRole("heading", { name: "Password updated" }).waitFor();
    await page.getByText("You can now sign in to Quillarc.").waitFor();
    if (shots) await page.screenshot({ path: join(shots, "reset-done.png") });
    assert.equal(await call("/api/auth/login", { email, password: "a better password" }), 200);
    assert.equal(await call("/api/auth/login", { email, password: "the first password" }), 401);

    await page.goto(link);
    await page.getByText("This reset link is invalid or has already been used.").waitFor();
    assert.equal(await page.locator("form").count(), 0);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
