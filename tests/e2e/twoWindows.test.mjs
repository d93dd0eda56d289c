// Two instances of the program, each with a profile of its own, on one
// project file, driven only by the X pointer and keyboard. When one has
// saved the file, the other's save asks "File Changed" over its page before
// it replaces it: Cancel keeps the file as the first one saved it, Overwrite
// replaces it.
// Then the same the other way round. Each step is read from the saved file.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { appVersion } from "./harness.mjs";
import { eventually, realInputSkipReason, startDesktop, startProgram } from "./realInput.mjs";
import { serviceSkipReason, signIn, startService, stopService } from "./service.mjs";

const skip = realInputSkipReason() || (await serviceSkipReason());

const projectText = JSON.stringify({
  version: 1,
  planners: [
    {
      id: "b1",
      name: "Draft",
      slotIds: [-1, -1, -1],
      chapterTitles: ["Track 1", null, null],
      titles: ["Opening", "Middle", "Closing"],
    },
  ],
  activeId: "b1",
});

const titleField = (slot) => `[data-slot="${slot}"] [aria-label="Title"]`;

describe("two instances on one project file", { skip }, () => {
  let desktop;
  let service;
  let serviceData;
  let token;
  let home;
  let novel;
  let ownBus;
  const homes = [];
  const programs = {};

  const savedTitles = () => JSON.parse(readFileSync(novel, "utf8")).planners[0].titles.slice(0, 3);

  /**
   * Starts an instance on the file, signed in, showing the board. Both run
   * as one user (one home folder, where the file is), each with a profile
   * of its own: its own configuration, data and cache folders, as two
   * programs of one user that keep their working copies apart.
   */
  async function startOn(name, env = {}) {
    const profile = mkdtempSync(join(tmpdir(), `quillarc-home-${name}-`));
    homes.push(profile);
    const program = await startProgram(desktop, { home: profile, args: [novel], env: { HOME: home, ...env } });
    // Signing in is not what this test is about: the session is handed to the page.
    await program.waitFor(() => location.pathname === "/login", "the sign-in page");
    await program.probe(
      (token, version) => {
        localStorage.setItem("auth-token", token);
        localStorage.setItem("qc-whats-new-seen", version);
        location.href = "/planner";
      },
      token,
      appVersion,
    );
    await program.waitFor(
      () =>
        !document.querySelector("[data-loading-overlay]") &&
        [0, 1, 2].map((i) => document.querySelector(`[data-slot="${i}"] [aria-label="Title"]`)?.value).join() === "Opening,Middle,Closing",
      `the board in ${name}`,
    );
    programs[name] = program;
    return program;
  }

  before(async () => {
    desktop = await startDesktop();
    serviceData = mkdtempSync(join(tmpdir(), "quillarc-service-"));
    service = await startService(serviceData);
    token = await signIn(serviceData);
    home = mkdtempSync(join(tmpdir(), "quillarc-home-"));
    homes.push(home);
    mkdirSync(join(home, "Documents"));
    novel = join(home, "Documents", "Harbour.qlrc");
    writeFileSync(novel, projectText);
    // The second instance is a program of its own: on the desktop's session
    // bus it would hand its file to the first and end.
    const started = spawnSync("dbus-daemon", ["--session", "--fork", "--print-address=1", "--print-pid=1"], { encoding: "utf8" });
    const [address, pid] = started.stdout.trim().split("\n");
    ownBus = { address, pid: Number(pid) };
    await startOn("A");
    await startOn("B", { DBUS_SESSION_BUS_ADDRESS: address });
  });

  after(async () => {
    try {
      // B first: the web processes of both run with the one home folder, which A's end clears.
      for (const name of ["B", "A"]) await programs[name]?.stop();
    } finally {
      if (ownBus?.pid) process.kill(ownBus.pid);
      await stopService(service);
      await desktop?.stop();
      for (const dir of [serviceData, ...homes]) rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    }
  });

  /** Gives a card a new title by typing, as the writer does. */
  async function retitle(program, slot, title) {
    await program.focus();
    await program.click(titleField(slot));
    await program.key("ctrl+a");
    await program.type(title);
    await program.waitFor((field, title) => document.querySelector(field)?.value === title, `"${title}" in the field`, titleField(slot), title);
  }

  const question = '[role="dialog"][aria-labelledby="file-changed-title"]';

  /** Whether the screen shows the question's Overwrite button at `box`: most of its pixels its blue. */
  const overwriteDrawn = (shot, box) => {
    let blue = 0;
    for (let y = box.y; y < box.y + box.height; y++) {
      for (let x = box.x; x < box.x + box.width; x++) {
        const i = (y * shot.width + x) * 3;
        const [r, g, b] = [shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]];
        if (b > r + 60 && b > g + 50) blue++;
      }
    }
    return blue > 0.5 * box.width * box.height;
  };

  /**
   * Presses Ctrl+S; the program asks over its page; the question is seen on
   * the screen, pictured, and answered: Cancel by Escape, Overwrite by a
   * click on it. The window repaints after the page has drawn, so the screen
   * is waited for, both for the question and for its going.
   */
  async function saveAndAnswer(name, answer, picture) {
    const program = programs[name];
    await program.focus();
    await program.key("ctrl+s");
    const button = await program.waitFor(
      (question) => {
        const dialog = document.querySelector(question);
        if (!dialog?.textContent.includes("“Harbour.qlrc” has been changed by another window or program")) return null;
        if (!document.activeElement?.closest(question)) return null;
        const box = [...dialog.querySelectorAll("button")].find((b) => b.textContent === "Overwrite").getBoundingClientRect();
        return { x: Math.ceil(box.x), y: Math.ceil(box.y), width: Math.floor(box.width) - 1, height: Math.floor(box.height) - 1 };
      },
      "the File Changed question, with the keyboard",
      question,
    );
    await eventually(async () => overwriteDrawn(await program.screenshot(picture), button), "the question on the screen");
    if (answer === "Cancel") await program.key("Escape");
    else await program.click({ selector: `${question} button`, text: answer });
    await program.waitFor((question) => !document.querySelector(question), "the question to close", question);
    await eventually(async () => !overwriteDrawn(await program.screenshot(`${picture}-answered`), button), "the question gone from the screen");
  }

  it("saves A's change to the file", async () => {
    await retitle(programs.A, 0, "Lighthouse");
    await programs.A.key("ctrl+s");
    await eventually(() => savedTitles()[0] === "Lighthouse", "A's title in the file");
    assert.deepEqual(savedTitles(), ["Lighthouse", "Middle", "Closing"]);
  });

  it("asks B before its save replaces A's, and Cancel keeps A's file", async () => {
    await retitle(programs.B, 1, "Breakwater");
    await saveAndAnswer("B", "Cancel", "two-windows-b-asked");
    // The question is answered and nothing was written: the file is A's still.
    assert.deepEqual(savedTitles(), ["Lighthouse", "Middle", "Closing"]);
    assert.equal(await programs.B.probe((f) => document.querySelector(f).value, titleField(1)), "Breakwater", "B keeps its own change");
  });

  it("replaces the file with B's project when B's writer answers Overwrite", async () => {
    await saveAndAnswer("B", "Overwrite", "two-windows-b-asked-again");
    await eventually(() => savedTitles()[1] === "Breakwater", "B's title in the file");
    assert.deepEqual(savedTitles(), ["Opening", "Breakwater", "Closing"]);
  });

  it("asks A in turn before its save replaces B's, and Overwrite writes A's", async () => {
    await retitle(programs.A, 2, "Beacon");
    await saveAndAnswer("A", "Cancel", "two-windows-a-asked");
    assert.deepEqual(savedTitles(), ["Opening", "Breakwater", "Closing"], "Cancel keeps B's file");
    await saveAndAnswer("A", "Overwrite", "two-windows-a-overwrites");
    await eventually(() => savedTitles()[2] === "Beacon", "A's title in the file");
    assert.deepEqual(savedTitles(), ["Lighthouse", "Middle", "Beacon"]);
    await programs.A.screenshot("two-windows-a-saved");
  });
});
