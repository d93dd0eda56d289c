// The real program against a hostile service, driven by the X pointer and
// keyboard: a palette search whose answer lists a hundred thousand cards,
// the first three named with a megabyte each. The palette shows the ten
// cards it asked for, their names cut, read off the page's thread, and the
// window keeps drawing.

import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion } from "./harness.mjs";
import { eventually, realInputSkipReason, startDesktop, startProgram } from "./realInput.mjs";
import { differingShare } from "./screen.mjs";
import { serviceSkipReason, servicePort } from "./service.mjs";
import { countWorkers } from "./pageScript.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [{ id: "b1", name: "Draft", slotIds: [-1, -1, -1], chapterTitles: ["Track 1", null, null], titles: ["Opening", "Middle", "Closing"] }],
  activeId: "b1",
});

const huge = "F".repeat(1 << 20);
// About 6 MB: within what one answer may be, so all of it is read.
const flood = JSON.stringify({ data: Array.from({ length: 100_000 }, (_, i) => ({ id: 1000 + i, name: i < 3 ? huge : `Flood ${i}` })) });

/** A service that answers the session, the palette's searches with the flood, and nothing else. */
function startHostileService() {
  const server = createServer((req, res) => {
    const { pathname } = new URL(req.url, "http://service");
    if (req.headers.origin) {
      res.setHeader("Access-Control-Allow-Origin", req.headers.origin);
      res.setHeader("Access-Control-Allow-Credentials", "true");
      res.setHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.setHeader("Access-Control-Allow-Methods", "GET, POST, DELETE, OPTIONS");
    }
    if (req.method === "OPTIONS") return res.writeHead(204).end();
    const json = (status, body) => res.writeHead(status, { "Content-Type": "application/json" }).end(body);
    if (pathname === "/api/auth/me") return json(200, JSON.stringify({ user: { name: "Ada", email: "ada@example.com", createdAt: "2026-01-01T00:00:00Z" } }));
    if (pathname === "/api/techniques") return json(200, flood);
    if (pathname === "/api/psych-cards/search") return json(200, JSON.stringify({ data: [] }));
    return json(404, JSON.stringify({ error: "Not found" }));
  });
  return new Promise((ok) => server.listen(servicePort, "127.0.0.1", () => ok(server)));
}

describe("the palette against a hostile service", { skip }, () => {
  let desktop;
  let service;
  let program;
  let home;

  before(async () => {
    service = await startHostileService();
    desktop = await startDesktop();
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    mkdirSync(join(home, "Documents"));
    const novel = join(home, "Documents", "Harbour.qlrc");
    writeFileSync(novel, projectText);
    program = await startProgram(desktop, { home, args: [novel] });
  });

  after(async () => {
    try {
      await program?.kill();
    } finally {
      service?.close();
      await desktop?.stop();
      if (home) rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    }
  });

  /** A picture of the page once two in a row are the same: the window repaints after the page has drawn. */
  async function settledScreen(name) {
    let previous = null;
    return eventually(async () => {
      const shot = await program.screenshot(name);
      const settled = previous !== null && shot.rgb.equals(previous.rgb);
      previous = shot;
      return settled && shot;
    }, "the screen to settle");
  }

  it("shows the ten cards asked for, their names cut, read in a worker, the window drawing", async () => {
    await program.probe(
      (version) => {
        localStorage.setItem("auth-token", "token");
        localStorage.setItem("qc-whats-new-seen", version);
      },
      appVersion,
    );
    await program.probe(() => void (location.href = "/planner"));
    await program.waitFor(
      () => location.pathname === "/planner" && !!document.querySelector("[data-palette-search] input") && !document.querySelector("[data-loading-overlay]"),
      "the planner with its palette",
    );
    await program.probe(countWorkers);
    await program.focus();
    // The palette lies below the board: the wheel brings it into view.
    await program.wheel({ x: 640, y: 500 }, 5);
    await program.click("[data-palette-search] input");
    const before = await settledScreen("hostile-service-before");
    await program.type("flood");
    await program.waitFor(() => document.querySelectorAll("[data-technique-result]").length === 10, "the ten cards asked for");
    const rows = await program.probe(() => [...document.querySelectorAll("[data-technique-result]")].map((r) => [Number(r.dataset.techniqueResult), r.textContent.includes("F".repeat(10_000)) && !r.textContent.includes("F".repeat(10_001))]));
    assert.deepEqual(rows.map(([id]) => id), Array.from({ length: 10 }, (_, i) => 1000 + i));
    assert.deepEqual(rows.slice(0, 3).map(([, cut]) => cut), [true, true, true], "the long names cut to 10,000 characters");
    assert.ok((await program.probe(() => window.__workers)).some((url) => /answerWorker/.test(url)), "the answer read in a worker");
    // The window still answers a person: a key reaches the field and shows.
    await program.type("s");
    await program.waitFor(() => document.querySelector("[data-palette-search] input").value === "floods", "the next key in the field");
    // The picture once the screen shows the results where the page drew them.
    const results = await program.probe(() => {
      const box = document.querySelector("[data-search-results]").getBoundingClientRect();
      return { x: Math.max(0, Math.ceil(box.x)), y: Math.max(0, Math.ceil(box.y)), width: Math.floor(box.width) - 1, height: Math.floor(Math.min(box.height, innerHeight - box.y)) - 1 };
    });
    await eventually(async () => differingShare(await settledScreen("hostile-service-palette"), before, results) > 0.02, "the results on the screen");
  });
});
