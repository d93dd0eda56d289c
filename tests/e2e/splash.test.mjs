// The splash in the program: it is part of the window's document, so the
// engine paints it before the interface's script has loaded and run, drawn by
// the program's own style sheet under its content policy, above the notices
// the interface lays over the page; the interface takes it out once faded.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { appVersion, startProgram, waitInPage } from "./harness.mjs";

// The splash of the document the program serves, put into the page as the
// document has it (the page's own was taken out once it had faded).
const SERVED_SPLASH = `
  const done = arguments[arguments.length - 1];
  fetch("/").then((r) => r.text()).then((html) => {
    const served = new DOMParser().parseFromString(html, "text/html");
    const splash = served.querySelector("body > [data-splash]");
    if (!splash) return done(null);
    const copy = document.importNode(splash, true);
    copy.setAttribute("data-served-splash", "");
    document.body.prepend(copy);
    done({
      beforeRoot: !!(splash.compareDocumentPosition(served.getElementById("root")) & Node.DOCUMENT_POSITION_FOLLOWING),
      logo: { src: splash.querySelector("img")?.getAttribute("src"), alt: splash.querySelector("img")?.alt },
      texts: [...splash.querySelectorAll("p")].map((p) => p.textContent),
    });
  }, () => done(null));`;

describe("the splash", () => {
  let app;
  before(async () => {
    app = await startProgram();
    await waitInPage(app.driver, "return location.pathname === '/login' && !document.querySelector('[data-splash]')");
  });
  after(async () => {
    await app?.stop();
  });

  it("is part of the served document, ahead of the interface, with the logo, the name and the version", async () => {
    const served = await app.driver.executeAsyncScript(SERVED_SPLASH);
    assert.deepEqual(served, {
      beforeRoot: true,
      logo: { src: "/quillarc-logo.png", alt: "Quillarc" },
      texts: ["Quillarc", `v${appVersion}`],
    });
  });

  it("covers the whole window above the release notes, in its own typefaces, and fades on the animation clock", async () => {
    const drawn = await waitInPage(
      app.driver,
      `const splash = document.querySelector("[data-served-splash]");
       const logo = splash.querySelector("img");
       if (!logo.complete || !document.fonts.check("26px Marcellus") || !document.fonts.check("12px Inter")) return null;
       const box = splash.getBoundingClientRect();
       const [name, version] = [...splash.querySelectorAll("p")].map((p) => getComputedStyle(p));
       return {
         notesShown: !!document.querySelector("[data-whats-new-backdrop]"),
         onTop: document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.closest("[data-served-splash]") === splash,
         covers: box.left <= 0 && box.top <= 0 && box.right >= innerWidth && box.bottom >= innerHeight,
         logo: logo.naturalWidth > 0 && logo.width > 0,
         typefaces: [name, version].map((p) => p.fontFamily.split(",")[0].replaceAll('"', "")),
       };`,
    );
    assert.deepEqual(drawn, {
      notesShown: true,
      onTop: true,
      covers: true,
      logo: true,
      typefaces: ["Marcellus", "Inter"],
    });
    // Faded, it no longer takes the mouse and is no longer seen.
    const faded = await waitInPage(
      app.driver,
      `const style = getComputedStyle(document.querySelector("[data-served-splash]"));
       return style.visibility === "hidden" && { opacity: style.opacity, pointerEvents: style.pointerEvents };`,
    );
    assert.deepEqual(faded, { opacity: "0", pointerEvents: "none" });
  });
});
