import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { assertStyled, invokeInPage, startProgram, waitInPage } from "./harness.mjs";

describe("the desktop program", () => {
  let app;
  before(async () => {
    app = await startProgram();
  });
  after(async () => {
    await app?.stop();
  });

  it("opens its main window on the planner route served from the asset table", async () => {
    // Signed out, the planner hands over to the sign-in page and comes back after.
    await waitInPage(app.driver, "return location.pathname === '/login'");
    assert.equal(await app.driver.getCurrentUrl(), "quillarc://localhost/login?redirect=/planner");
    assert.equal(await app.driver.getTitle(), "Quillarc");
    assert.equal(await app.driver.executeScript("return document.documentElement.classList.contains('vantry-desktop')"), true);
    await assertStyled(app.driver);
  });

  it("gives its pages a secure context with working web storage", async () => {
    const facts = await app.driver.executeScript(`
      localStorage.setItem("probe", "1");
      return { secure: window.isSecureContext, stored: localStorage.getItem("probe"),
               uuid: typeof crypto.randomUUID === "function" ? crypto.randomUUID().length : 0 };`);
    assert.deepEqual(facts, { secure: true, stored: "1", uuid: 36 });
  });

  it("answers the shell's own commands and refuses unknown ones", async () => {
    assert.deepEqual(await invokeInPage(app.driver, "plugin:app|name"), { ok: true, value: "Quillarc" });
    assert.deepEqual(await invokeInPage(app.driver, "plugin:app|version"), { ok: true, value: "1.7.5" });
    const refused = await invokeInPage(app.driver, "no_such_command");
    assert.equal(refused.ok, false);
    assert.match(refused.error, /no_such_command not found/);
  });

  it("serves unknown addresses with the root document, which routes on", async () => {
    await app.driver.get("quillarc://localhost/");
    await waitInPage(app.driver, "return location.search === '?redirect=/planner'");
    await app.driver.get("quillarc://localhost/no/such/page");
    await waitInPage(app.driver, "return document.body.innerText.includes('404: This page could not be found.')");
  });
});
