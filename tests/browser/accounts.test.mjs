// A writer's whole account in Chromium, against the stand-in service: register,
// verify the address from the mailed link, sign in for 30 days, rename,
// change the password, sign out and in again, delete the account.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { skipReason } from "../e2e/harness.mjs";
import { freePort, servicePath, startService, stopService } from "../e2e/service.mjs";
import { openPages, webDir } from "./pages.mjs";

const skip = existsSync(servicePath) ? false : skipReason(`the stand-in service is not built (${servicePath})`);

const DAY_MS = 24 * 60 * 60 * 1000;

describe("an account from registration to deletion", { skip }, () => {
  let distDir;
  let dataDir;
  let service;
  let pages;

  before(async () => {
    // The interface is built to call this test's own service.
    const port = await freePort();
    distDir = mkdtempSync(join(tmpdir(), "accounts-dist-"));
    const built = spawnSync("npx", ["--no-install", "vite", "build", "--outDir", distDir, "--emptyOutDir", "--logLevel", "warn"], {
      cwd: webDir,
      env: { ...process.env, VITE_SERVICE_URL: `http://127.0.0.1:${port}` },
      stdio: "inherit",
    });
    assert.equal(built.status, 0, "building the interface failed");
    pages = await openPages({ dir: distDir, serviceUrl: `http://127.0.0.1:${port}` });
    dataDir = mkdtempSync(join(tmpdir(), "accounts-service-"));
    // Mailed links point at the served interface, whose own pages answer them.
    service = await startService(dataDir, ["--allow-origin", pages.origin, "--link-base", pages.origin], { port });
  });

  // The pages close last: closing fails with their faults, after everything else is cleaned up.
  after(async () => {
    await stopService(service);
    for (const dir of [distDir, dataDir]) if (dir) rmSync(dir, { recursive: true, force: true });
    await pages?.close();
  });

  const storedToken = (page) => page.evaluate(() => localStorage.getItem("auth-token"));
  const atPath = (page, path) => page.waitForURL((url) => url.pathname === path);

  async function signIn(page, email, password, { remember = false } = {}) {
    await page.getByLabel("Email").fill(email);
    await page.getByLabel("Password", { exact: true }).fill(password);
    if (remember) await page.getByRole("checkbox", { name: "Remember me for 30 days" }).check();
    const answer = page.waitForResponse((r) => r.url().endsWith("/api/auth/login"));
    await page.getByRole("button", { name: "Sign In" }).click();
    return (await answer).json();
  }

  test("register, verify, sign in, rename, change the password, sign out and in, delete", async () => {
    const { browser, origin } = pages;
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    page.setDefaultTimeout(30_000);
    const email = "ada@example.com";
    const first = "correct horse battery";
    const second = "a much better passphrase";

    // A newcomer's first page says what to do.
    await page.goto(`${origin}/login`);
    await page.getByRole("button", { name: "Got it" }).click();
    await page.getByText("Sign in to your account").waitFor();
    await page.getByRole("link", { name: "Create a free account to save favourite techniques" }).click();
    await atPath(page, "/register");

    await page.getByLabel("Name").fill("Ada");
    await page.getByLabel("Email").fill(email);
    await page.getByLabel("Password", { exact: true }).fill(first);
    await page.getByLabel("Confirm Password").fill(first);
    await page.getByRole("checkbox").check();
    await page.getByRole("button", { name: "Create free account" }).click();
    await atPath(page, "/check-email");

    const outbox = spawnSync(servicePath, ["--outbox", "--data-dir", dataDir], { encoding: "utf8" }).stdout;
    const link = outbox.match(/\S*\/verify-email\?token=\S+/)?.[0];
    assert.ok(link?.startsWith(`${origin}/`), `no verification link to the interface in the outbox: ${outbox}`);
    await page.goto(link);
    await page.getByRole("heading", { name: "Email verified!" }).waitFor();
    await atPath(page, "/login");

    const session = await signIn(page, email, first, { remember: true });
    const lasts = Date.parse(session.expiresAt) - Date.now();
    assert.ok(lasts > 29 * DAY_MS, `a remembered session lasts 30 days, not until ${session.expiresAt}`);
    await atPath(page, "/planner");
    assert.ok(await storedToken(page), "the session token is stored");

    await page.goto(`${origin}/account`);
    await page.getByRole("button", { name: "Edit" }).click();
    await page.getByLabel("Name").fill("Ada Lovelace");
    await page.getByLabel("Name").press("Enter");
    await page.getByText("Name updated.").waitFor();
    await page.getByLabel("Current password").fill(first);
    await page.getByLabel("New password", { exact: true }).fill(second);
    await page.getByLabel("Confirm new password").fill(second);
    await page.getByRole("button", { name: "Update password" }).click();
    await page.getByText("Password updated successfully.").waitFor();

    // Signing out from the header of a reference page.
    await page.goto(`${origin}/help`);
    await page.getByRole("button", { name: "Account", exact: true }).click();
    await page.getByRole("navigation").getByText("Ada Lovelace").waitFor();
    await page.getByRole("button", { name: "SIGN OUT" }).click();
    await atPath(page, "/login");
    assert.equal(await storedToken(page), null);

    const refused = await signIn(page, email, first);
    assert.equal(refused.error, "Invalid email or password");
    await page.getByRole("alert").filter({ hasText: "Invalid email or password" }).waitFor();
    await signIn(page, email, second);
    await atPath(page, "/planner");

    await page.goto(`${origin}/account`);
    await page.getByPlaceholder("DELETE").fill("DELETE");
    await page.getByRole("button", { name: "Delete my account permanently" }).click();
    await page.waitForURL((url) => url.pathname === "/login" && url.searchParams.get("redirect") === "/planner");
    await page.getByRole("link", { name: "SIGN IN" }).waitFor();
    assert.equal(await storedToken(page), null);
    const gone = await signIn(page, email, second);
    assert.equal(gone.error, "Invalid email or password");
    await page.close();
  });
});
