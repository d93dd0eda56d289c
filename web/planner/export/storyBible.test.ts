import { execFileSync } from "node:child_process";
import { strFromU8, unzipSync } from "fflate";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { parse } from "yaml";
import { vantrySaveBinaryFile } from "../../platform/desktopBridge";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import type { ProjectRecords } from "../records/projectRecords";
import { bibleDataOf, offeredSections } from "./bibleData";
import { skipWithout } from "../../test/requiredTool";
import { bibleDocumentHtml } from "./bibleDocument";
import { markdownBibleFiles } from "./markdownBible";
import { generateBible } from "./useStoryBible";

vi.mock("../../platform/desktopBridge", () => ({ vantrySaveBinaryFile: vi.fn(async () => "written"), vantryExportHtmlAndPrint: vi.fn(async () => {}) }));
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

// Each file is read by a pandoc process of its own.
describe("the Markdown bible read by pandoc", () => {
  const noPandoc = skipWithout("pandoc");
  const names = {
    story: "Pride & Prejudice <test>",
    scene: "*Arrival* & <not-a-tag>",
    year: "1986. A year",
    stacked: "Below [deck] | `old`",
    act: "Setup & <go>",
    chapter: "Part_one ~ ^two^ $3",
    character: "<not-a-tag>",
    other: "Ann_Marie *star* #1",
    location: "Hall [east] \\ west",
    question: "Who <sank> it?",
    plant: "The ~key~ & <lock>",
    knowledge: "$5 & $6",
    group: "The *crew*",
    link: "Bad [blood]",
    sticky: "Check <b>this</b> & *that*",
    status: "in `review`",
  };
  const paragraphs = {
    scene: ["First para with <not-a-tag> & *stars*.", "- Second para, not a list", "# Third, not a heading"],
    stacked: ["Dark.", "1. Wet, not numbered"],
    plain: ["Plain one", "+ Plain two"],
    synopsis: ["Synopsis one", "Synopsis two <x>"],
    character: ["Brave & bold.", "Second > line."],
    location: ["Damp walls.", "= Cold floor"],
    question: ["Q note one", ": Q note two"],
    plant: ["Hidden <under> the mat.", "Found later."],
    knowledge: ["Known to few.", "% Told to all"],
    link: ["They fight.", "They part."],
  };
  const plannerNotes = ["Note one", "Note two <x>"];
  const html = (lines: string[]) => lines.map((p) => `<p>${p.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;")}</p>`).join("");
  const bible = bibleDataOf(
    stateOf(
      {
        name: names.story,
        slotIds: [-1, -1],
        chapterTitles: ["Track 1", null],
        titles: [names.scene, names.year],
        statuses: [names.status, null],
        notes: [html(paragraphs.scene), paragraphs.plain.join("\n")],
        slotSynopses: [paragraphs.synopsis.join("\n"), null],
        sceneChars: [[names.character, names.other], null],
        slotLocations: [names.location, null],
        slotStacks: [[-1], null],
        stackTitles: [[names.stacked], null],
        stackNotes: [[html(paragraphs.stacked)], null],
        slotChapterTags: [names.chapter, null],
        chapterOrder: [names.chapter],
        actMarkers: [1],
        actLabels: [names.act, "End"],
        plannerNotes: plannerNotes.join("\n\n"),
        stickyNotes: [{ id: "n1", text: names.sticky, done: false, color: "yellow", category: null, chars: [], createdAt: 1 }],
      } as Partial<Board>,
      {
        charNotes: { [names.character]: html(paragraphs.character) },
        locProfiles: { [names.location]: { notes: html(paragraphs.location), photo: null, entries: [] } },
        storyQuestions: [{ id: "q1", text: names.question, type: "central", status: "open", notes: paragraphs.question.join("\n"), raisedAt: 0, charNames: [] }],
        plantPayoffs: [{ id: "p1", name: names.plant, type: "object", status: "open", notes: paragraphs.plant.join("\n"), plantedAt: 0, charNames: [] }],
        knowledgeItems: [{ id: "k1", name: names.knowledge, type: "reveal", status: "open", notes: paragraphs.knowledge.join("\n"), raisedAt: 0, charNames: [] }],
        cmmState: {
          groups: [{ id: "g1", name: names.group, chars: [names.character] }],
          links: [{ id: "l1", name: names.link, linkType: "clash", notes: paragraphs.link.join("\n"), entries: [{ char: names.other, type: "what", entryId: "e1" }] }],
        },
      } as unknown as Partial<ProjectRecords>,
    ),
    new Date("2026-12-15T12:00:00Z"),
  );
  const bibleFiles = markdownBibleFiles(bible, { sections: offeredSections(bible), charFilter: [], locationFilter: [] });

  /** The texts a reader shows: each heading and list item, and each line of each paragraph. */
  function shownTexts(markdown: string, reader: string): string[] {
    const rendered = execFileSync("pandoc", ["-f", reader, "-t", "html", "--wrap=none"], { input: markdown, encoding: "utf8" });
    const doc = new DOMParser().parseFromString(rendered, "text/html");
    doc.querySelectorAll("br").forEach((br) => br.replaceWith("\n"));
    return [...doc.querySelectorAll("h1, h2, h3, h4, p, li")].flatMap((block) => (block.textContent ?? "").split("\n").map((line) => line.trim()));
  }

  it.skipIf(noPandoc).each(["markdown", "commonmark+yaml_metadata_block", "gfm+yaml_metadata_block"])("in %s keeps every name and every paragraph apart", (reader) => {
    const shown = bibleFiles.flatMap((file) => shownTexts(file.text, reader));
    for (const name of Object.values(names)) expect(shown.some((text) => text.includes(name)), name).toBe(true);
    for (const paragraph of Object.values(paragraphs).flat()) expect(shown, paragraph).toContain(paragraph);
  });

  // The overview has no blank lines, which pandoc's own Markdown needs before
  // a heading; the CommonMark readers show its notes' lines apart.
  it.skipIf(noPandoc).each(["commonmark+yaml_metadata_block", "gfm+yaml_metadata_block"])("in %s keeps the overview's notes apart", (reader) => {
    const shown = shownTexts(bibleFiles[0].text, reader);
    expect(shown).toEqual(expect.arrayContaining(["Notes", ...plannerNotes]));
  });
});
