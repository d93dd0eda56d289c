import { strFromU8, unzipSync } from "fflate";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { parse } from "yaml";
import { vantrySaveBinaryFile } from "../../app/desktopBridge";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../model/boardRecord";
import type { ProjectRecords } from "../model/projectRecords";
import { bibleDataOf, offeredSections } from "./bibleData";
import { bibleDocumentHtml } from "./bibleDocument";
import { markdownBibleFiles } from "./markdownBible";
import { generateBible } from "./useStoryBible";

vi.mock("../../app/desktopBridge", () => ({ vantrySaveBinaryFile: vi.fn(async () => "written"), vantryExportHtmlAndPrint: vi.fn(async () => {}) }));
const save = vi.mocked(vantrySaveBinaryFile);

const story: Partial<Board> = {
  name: 'Salt "&" Iron\\',
  slotIds: [-1, -1, -1],
  chapterTitles: ["Track 1", null, null],
  titles: ["Harbour", "  ", "Wreck"],
  notes: ["<p>Gulls cried over the quiet harbour.</p>", null, null],
  sceneChars: [["Anne-Marie"], null, null],
  stackChars: [null, null, [["Anne Marie!"]]],
  slotStacks: [null, null, [-1]],
  stackTitles: [null, null, ["Below deck"]],
  slotWordCounts: [5000, 5000, 5000],
  actMarkers: [2],
  actLabels: ["Setup", "End"],
  plannerNotes: "First line\n\nSecond line",
};

const records: Partial<ProjectRecords> = {
  storyQuestions: [{ id: "q1", text: "Who sank it?", type: "central", status: "open", notes: "", raisedAt: 1, charNames: ["Anne Marie!"] }],
};

const data = bibleDataOf(stateOf(story, records), new Date("2026-12-15T12:00:00Z"));
const all = { sections: offeredSections(data), charFilter: [] as string[], locationFilter: [] as string[] };
const fileOf = (files: { path: string; text: string }[], path: string) => files.find((f) => f.path === path)?.text ?? "";

beforeEach(() => save.mockClear());

describe("the Markdown bible", () => {
  const files = markdownBibleFiles(data, all);

  it("offers nine sections on a board without chapters", () => {
    expect(offeredSections(data)).toHaveLength(9);
    expect(files.some((f) => f.path === "01-chapters.md")).toBe(false);
  });

  it("writes the overview without blank lines, with words written rather than word targets", () => {
    const overview = fileOf(files, "00-overview.md");
    expect(overview.split("\n").every((line) => line.trim() !== "")).toBe(true);
    expect(overview).toContain("**Words written:** 6  ");
    expect(overview).toContain("- **Setup** — scenes 1–2");
  });

  it("keeps both characters whose names share a slug", () => {
    expect(files.map((f) => f.path).filter((p) => p.startsWith("03-characters/"))).toEqual(["03-characters/anne-marie.md", "03-characters/anne-marie-2.md"]);
  });

  it("refers to a question raised at an untitled slot as its scene number", () => {
    expect(fileOf(files, "05-story-questions.md")).toContain("**Raised:** Scene 2  ");
  });

  it("keeps a scene linked to the chosen character only through a stacked card", () => {
    const scenes = fileOf(markdownBibleFiles(data, { ...all, charFilter: ["Anne Marie!"] }), "02-scenes.md");
    expect(scenes).toContain("Wreck");
    expect(scenes).not.toContain("Harbour");
  });

  it("writes front matter that parses, and the archive reads back", async () => {
    await generateBible(data, "markdown", all);
    const [bytes, name] = save.mock.calls[0];
    expect(name).toBe("salt-iron-bible.zip");
    const archive = unzipSync(bytes);
    expect(Object.keys(archive)).toEqual(files.map((f) => f.path));
    const overview = strFromU8(archive["00-overview.md"]);
    expect(parse(overview.split("---")[1])).toEqual({ title: 'Salt "&" Iron\\', generated: "15 December 2026" });
    for (const path of Object.keys(archive).filter((p) => p.includes("/"))) {
      expect(parse(strFromU8(archive[path]).split("---")[1])).toHaveProperty("character");
    }
  });

  it("names a punctuation-only board's archive untitled", async () => {
    await generateBible(bibleDataOf(stateOf({ ...story, name: "?!" })), "markdown", all);
    expect(save.mock.calls[0][1]).toBe("untitled-bible.zip");
  });
});

describe("the printable bible", () => {
  it("holds every chosen section, escaped", () => {
    const html = bibleDocumentHtml(data, all);
    const doc = new DOMParser().parseFromString(html, "text/html");
    expect([...doc.querySelectorAll("section")].map((s) => s.dataset.section)).toEqual(offeredSections(data));
    expect(doc.title).toBe('Salt "&" Iron\\ — Story Bible');
    expect(doc.querySelector("blockquote")?.textContent).toBe("Gulls cried over the quiet harbour.");
  });
});
