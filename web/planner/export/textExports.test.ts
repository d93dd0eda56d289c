import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { skipWithout } from "../../test/requiredTool";
import { encodeListNote } from "../records/codecs/listNote";
import { noteListCardId } from "../records/builtInCards";
import { activeThread, allThreads } from "./exportScenes";
import { board, card, cards, lookup, projectOf } from "./testing/exportTesting";
import { boardOpml, boardText, projectOpml, projectText } from "./textExports";

cards.set(noteListCardId, card(noteListCardId, { name: "Note/List" }));

const numbered = encodeListNote("num", [{ x: "one", c: false }, { x: "", c: false }, { x: "three", c: true }]);
const checklist = encodeListNote("check", [{ x: "a", c: true }, { x: "b", c: false }, { x: "", c: true }]);

const storyBoard = board({
  name: "Tom & <Jerry>",
  slotIds: [1, null, noteListCardId, 2, null, noteListCardId],
  titles: ["Opening", null, "List", null, "Untitled card", "Checks"],
  notes: ['Tom & "Jerry" <run>\nSecond line', null, numbered, "<p>First para</p><p>Second para</p>", null, checklist],
  actMarkers: [3],
  actLabels: ["Setup", "Payoff"],
  sceneChars: [["Ann", "Bo"], null, null, null, null, null],
  scenePurposes: [{ goal: "Escape" }, null, null, null, null, null],
  slotCharMotivations: [{ Ann: [{ type: "what", text: "freedom" }] }, null, null, null, null, null],
  slotStacks: [[2, 77], null, null, null, null, null],
  stackTitles: [[null, null], null, null, null, null, null],
  stackNotes: [[null, "lost card's note"], null, null, null, null, null],
});

const date = "15 December 2026";
const thread = activeThread(projectOf([storyBoard]), lookup);
const noXmllint = skipWithout("xmllint");

function parsesAsXml(text: string) {
  const file = join(mkdtempSync(join(tmpdir(), "opml-")), "out.opml");
  writeFileSync(file, text);
  execFileSync("xmllint", ["--noout", file]);
}

describe("plain text", () => {
  const text = boardText(thread, date);
  it.each([
    ["the header", `TOM & <JERRY>\nStory Arc Export · ${date}\n${"─".repeat(60)}\n`],
    ["the first act before scene 1", `${"═".repeat(60)}\nSETUP\n${"═".repeat(60)}\n\nSCENE 01 — Opening`],
    ["an empty slot", "SCENE 02\n— empty —\n"],
    ["a numbered list's third item after a blank second", "Numbered List:\n  1. one\n  3. three\n"],
    ["the act at its marker", `\n${"═".repeat(60)}\nPAYOFF\n${"═".repeat(60)}\n\nSCENE 04`],
    ["an HTML note as its text, a paragraph a line", "Synopsis:\nFirst para\nSecond para\n"],
    ["a titled slot without card", "SCENE 05 — Untitled card\n[No technique assigned]"],
    ["checklist progress over items with text", "  ☑ a\n  ☐ b\n  Progress: 1/2"],
    ["the card's measures", "Technique:  Card 1 [T1]\nCategory:   Tension\nPacing:     ▲ Acceleration\nWeight:     High  ·  Tension: 4/5"],
    ["the purpose", "Scene Purpose:\n  Goal:     Escape"],
    ["a stacked card whose record is missing keeps its note", "  2. Sub-card 2\n     Notes:      lost card's note"],
  ])("%s", (_, expected) => expect(text).toContain(expected));

  it("numbers every board and takes the first board's name", () => {
    const state = projectOf([storyBoard, board({ name: "Second", slotIds: [3], plannerNotes: "Thread idea" })]);
    const all = projectText(allThreads(state, lookup), date);
    expect(all.startsWith(`TOM & <JERRY>\nFull Project Export · ${date}\n${"═".repeat(60)}`)).toBe(true);
    expect(all).toContain(`THREAD 2: SECOND\n${"█".repeat(60)}\n\nThread Notes:\nThread idea`);
    expect(all.indexOf("SCENE 06 — Checks")).toBeLessThan(all.indexOf("THREAD 2"));
  });
});

describe("OPML", () => {
  const opml = boardOpml(thread);
  it.each([
    ["the escaped title", "<title>Tom &amp; &lt;Jerry&gt;</title>"],
    ["an empty slot", 'text="02 — (empty)"'],
    ["a want", "Ann: Want: freedom"],
    ["note paragraphs apart by a blank line, kept as references", "Tom &amp; &quot;Jerry&quot; &lt;run&gt;&#10;&#10;Second line"],
    ["an HTML note as its text", '_note="First para&#10;&#10;Second para'],
    ["acts as folders", '<outline text="Payoff">'],
    ["a numbered list", "[Numbered List]&#10;&#10;1. one&#10;&#10;3. three"],
  ])("%s", (_, expected) => expect(opml).toContain(expected));

  it.skipIf(noXmllint)("parses, for one board and for all", () => {
    const state = projectOf([storyBoard, board({ name: "B\u0001 <2>", slotIds: [3], notes: ["x\u0007y"] })]);
    parsesAsXml(opml);
    parsesAsXml(projectOpml(allThreads(state, lookup)));
  });

  it("gives back the titles and note paragraphs through a DOM parser", () => {
    const doc = new DOMParser().parseFromString(opml, "text/xml");
    expect(doc.querySelector("parsererror")).toBeNull();
    const first = doc.querySelector('outline[text="01 — Opening"]');
    expect(first?.getAttribute("_note")?.split("\n\n").slice(0, 2)).toEqual(['Tom & "Jerry" <run>', "Second line"]);
  });
});
