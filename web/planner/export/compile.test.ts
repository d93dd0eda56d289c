import { strFromU8, unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { collectBeats, compiledChapters, hasChapters, type CompileInput } from "./compileBeats";
import { coverFileRefusal, coverSize, maxCoverBytes } from "./compileCover";
import { compileInput } from "./compileManuscript";
import { chapterHeading, compileFileName, defaultCompileSettings, draftNotice, matterPages, readCompileSettings } from "./compileSettings";
import { roundedWordCount, runningHeaderText, writeDocx } from "./docxWriter";
import { jpegCoverBytes, writeEpub } from "./epubWriter";
import { htmlToRuns } from "./htmlRuns";
import { countWords } from "../text/wordCount";
import { plainManuscript } from "./plainManuscript";

const boardOf = (board: Partial<Board>) => stateOf(board).board;

describe("compile helpers", () => {
  it.each([
    [1, "number", ["Chapter One"]],
    [19, "number", ["Chapter Nineteen"]],
    [20, "number", ["Chapter Twenty"]],
    [21, "both", ["Chapter Twenty-One", "Arrival"]],
    [99, "number", ["Chapter Ninety-Nine"]],
    [100, "number", ["Chapter 100"]],
    [3, "name", ["Arrival"]],
  ] as const)("heads chapter %i in the %s style", (position, style, expected) => {
    expect(chapterHeading("Arrival", position, style)).toEqual(expected);
  });

  it("gives no heading to a chapter without a name", () => {
    expect(chapterHeading(null, 1, "both")).toEqual([]);
  });

  it.each([
    [{ name: "Ann", email: "ann@example.org" }, "Draft copy for Ann (ann@example.org). Not for distribution."],
    [{ name: "", email: "ann@example.org" }, "Draft copy for ann@example.org. Not for distribution."],
    [{ name: "Ann", email: " " }, "Draft copy for Ann. Not for distribution."],
    [{ name: "", email: "" }, "Draft copy. Not for distribution."],
  ])("words the draft notice for %o", (watermark, expected) => {
    expect(draftNotice(watermark)).toBe(expected);
  });

  it.each([
    ["The Salt Road!", "docx", "the-salt-road.docx"],
    ["?!…", "docx", "manuscript.docx"],
    ["x".repeat(70), "epub", `${"x".repeat(50)}.epub`],
  ])("names the file of %j", (title, extension, expected) => {
    expect(compileFileName(title, extension)).toBe(expected);
  });

  it("turns older settings into pages, and reads malformed settings as the defaults", () => {
    const older = readCompileSettings({ dedication: "For Mara\n\n& for <you>", author: "Ann Lee" });
    const pages = matterPages(older);
    expect(pages).toHaveLength(1);
    expect(pages[0]).toMatchObject({ kind: "front", title: "Dedication", align: "center", vertical: "middle", size: "normal", html: "<p>For Mara</p><p>&amp; for &lt;you></p>" });
    expect(matterPages(readCompileSettings({ alsoBy: "One\nTwo" }))[0]).toMatchObject({ kind: "back", title: "Also by", align: "center", vertical: "top" });
    expect(readCompileSettings({ headingStyle: "roman", font: 3, includeToc: "yes", pages: [{ id: 1 }, { id: "mp-1", kind: "back", size: "huge" }] })).toEqual({
      ...defaultCompileSettings,
      pages: [{ id: "mp-1", kind: "back", title: "", html: "", align: "center", vertical: "middle", size: "normal" }],
    });
  });

  it("rounds the title page's word count to the thousand", () => {
    expect([400, 80_499, 80_500].map(roundedWordCount)).toEqual(["about 1,000 words", "about 80,000 words", "about 81,000 words"]);
  });

  it("falls back to the board's name and then to Untitled for a blank title", () => {
    const request = { plannerName: "  ", meta: defaultCompileSettings, pages: [], chapters: [], watermark: null };
    expect(compileInput({ ...request, title: "   " }).title).toBe("Untitled");
    expect(compileInput({ ...request, title: "", plannerName: "Salt" }).title).toBe("Salt");
  });
});

describe("the run parser", () => {
  const texts = (html: string) => htmlToRuns(html).map((p) => p.map((r) => `${r.b ? "b" : ""}${r.i ? "i" : ""}${r.u ? "u" : ""}:${r.text}`).join("|"));

  it.each([
    ["a plain note around an empty line", "First line\n\n  Second line  ", [":First line", ":Second line"]],
    ["nested bold italic", "<p>A <b>bold <i>and italic</i></b> word</p>", [":A |b:bold |bi:and italic|: word"]],
    ["a line break", "<p>one<br>two</p>", [":one", ":two"]],
    ["inline styles of a paste", '<p><span style="font-style: italic">lean</span><span style="font-weight: 700">heavy</span><span style="text-decoration: underline">under</span></p>', ["i:lean|b:heavy|u:under"]],
    ["blocks and empty paragraphs", "<h2>Title</h2><p> </p><li>item</li><div><p>deep</p></div>", [":Title", ":item", ":deep"]],
    ["every block a paragraph of its own", "<h5>Five</h5><h6>Six</h6><table><tr><td>left</td><td>right</td></tr></table><pre>code</pre>", [":Five", ":Six", ":left", ":right", ":code"]],
    ["no text of a style or script", "<p>kept</p><style>p{}</style><script>x()</script>", [":kept"]],
    ["a control character", "<p>bad\u0001char</p>", [":badchar"]],
  ])("reads %s", (_, html, expected) => {
    expect(texts(html)).toEqual(expected);
  });
});

describe("collecting beats", () => {
  const chaptered = boardOf({
    slotIds: [-1, -1, -1, -1],
    titles: ["Dock", "", "Storm", "Notes"],
    notes: ["<p>one two</p>", "<p> </p>", "three", "research words"],
    slotChapterTags: ["Harbour", "Harbour", "Sea", "Sea"],
    slotModes: [null, null, null, "research"],
    slotStacks: [[-1, -1], null, null, null],
    stackNotes: [["stacked prose", "elsewhere"], null, null, null],
    stackChapterTags: [[null, "Sea"], null, null, null],
    chapterSlotOrder: { Harbour: [1, 0] },
  });

  it("takes each chapter's slots in the writer's order with their stacked cards", () => {
    const chapters = collectBeats(chaptered, "chapters");
    expect(chapters.map((c) => [c.name, c.beats.map((b) => `${b.slotIdx}:${b.stackIdx}`)])).toEqual([
      ["Harbour", ["1:null", "0:null", "0:0"]],
      ["Sea", ["2:null", "3:null"]],
    ]);
    expect(chapters[0].beats[0].title).toBe("Scene 2");
  });

  it("leaves out research, empty and unticked beats, and the chapters they empty", () => {
    const chapters = collectBeats(chaptered, "chapters");
    expect(compiledChapters(chapters, new Set()).map((c) => c.beats.length)).toEqual([2, 1]);
    expect(compiledChapters(chapters, new Set(["2:-1"])).map((c) => c.name)).toEqual(["Harbour"]);
  });

  it("compiles a board without chapter names in board order, without the Chapter Header", () => {
    const plain = boardOf({ slotIds: [-2, -1, -1], notes: ["header", "a", "b"], slotStacks: [null, [-1], null], stackNotes: [null, ["c"], null] });
    expect(hasChapters(plain)).toBe(false);
    expect(collectBeats(plain, "board")).toEqual([{ name: null, beats: expect.any(Array) }]);
    expect(collectBeats(plain, "board")[0].beats.map((b) => b.html)).toEqual(["a", "c", "b"]);
  });
});

const beat = (html: string, words = countWords(html)) => ({ slotIdx: 0, stackIdx: null, title: "t", html, isResearch: false, words });

function inputOf(overrides: Partial<CompileInput> = {}, meta: Partial<CompileInput["meta"]> = {}): CompileInput {
  return {
    title: "Salt Road",
    meta: { ...defaultCompileSettings, author: "Ann Marie Lee", pages: [], ...meta },
    chapters: [{ name: null, beats: [beat("<p>It's late &amp; <b>dark</b>.</p>")] }],
    watermark: null,
    ...overrides,
  };
}

const unzip = (bytes: Uint8Array) => Object.fromEntries(Object.entries(unzipSync(bytes)).map(([path, data]) => [path, strFromU8(data)]));

describe("the word-processor writer", () => {
  it("writes no watermark parts without a watermark, and the surname / TITLE / header", () => {
    const parts = unzip(writeDocx(inputOf()));
    expect(Object.keys(parts)).not.toContain("word/header2.xml");
    expect(Object.keys(parts)).not.toContain("word/footer1.xml");
    expect(parts["[Content_Types].xml"]).not.toMatch(/header2|footer1/);
    expect(parts["word/_rels/document.xml.rels"]).not.toMatch(/header2|footer1/);
    expect(runningHeaderText(inputOf())).toBe("Lee / SALT ROAD / ");
    expect(parts["word/header1.xml"]).toContain('<w:fldSimple w:instr=" PAGE ">');
    expect(parts["word/document.xml"]).toContain("It&apos;s late &amp; ");
    expect(parts["word/document.xml"]).toContain("<w:rPr><w:b/></w:rPr>");
  });

  it("writes the watermark's header, footer and relationships, with DRAFT in the running header", () => {
    const parts = unzip(writeDocx(inputOf({ watermark: { name: "Sam", email: "" } })));
    expect(parts["word/header2.xml"]).toContain('id="QcDraftWatermark"');
    expect(parts["word/footer1.xml"]).toContain("Draft copy for Sam. Not for distribution.");
    expect(parts["word/_rels/document.xml.rels"]).toContain('Id="rIdFtrFirst"');
    expect(parts["word/header1.xml"]).toContain("DRAFT / Lee / SALT ROAD / ");
  });

  it("starts each headed chapter on a new page and separates only beats in board order", () => {
    const headed = unzip(writeDocx(inputOf({ chapters: [{ name: "One", beats: [beat("a"), beat("b")] }, { name: "Two", beats: [beat("c")] }] }, { headingStyle: "both" })))["word/document.xml"];
    expect(headed.match(/<w:pageBreakBefore\/>/g)).toHaveLength(2);
    expect(headed).toMatch(/<w:pageBreakBefore\/>.*?Chapter Two<\/w:t>.*?>Two<\/w:t>/);
    expect(headed.match(/>#<\/w:t>/g)).toHaveLength(1);
    const boardOrder = unzip(writeDocx(inputOf()))["word/document.xml"];
    expect(boardOrder).not.toContain("<w:pageBreakBefore/>");
  });

  it("writes nothing for a matter page without text", () => {
    const page = { id: "mp-1", kind: "front", title: "Blank", html: "<p><br></p>", align: "center", vertical: "middle", size: "small" } as const;
    expect(unzip(writeDocx(inputOf({}, { pages: [page] })))["word/document.xml"]).not.toContain("<w:pageBreakBefore/>");
  });
});

describe("the e-book writer", () => {
  const jpeg = `data:image/jpeg;base64,${btoa(String.fromCharCode(0xff, 0xd8, 0xff, 0xe0, 1, 2, 3))}`;

  it("writes the mimetype first and stored, and starts the spine at the title page without a cover", () => {
    const bytes = writeEpub(inputOf(), null);
    expect(strFromU8(bytes.subarray(30, 38))).toBe("mimetype");
    expect(bytes[8]).toBe(0);
    expect(bytes[28] | (bytes[29] << 8)).toBe(0);
    const files = unzip(bytes);
    expect(files["OEBPS/content.opf"]).toMatch(/<spine><itemref idref="titlepage"\/>/);
    expect(files["OEBPS/content.opf"]).not.toContain("cover-img");
    expect(files["OEBPS/nav.xhtml"]).toContain('<a href="ch-1.xhtml">Salt Road</a>');
  });

  it("marks every page but the cover and lists the title as a draft with a watermark", () => {
    const files = unzip(writeEpub(inputOf({ watermark: { name: "", email: "" } }), jpeg));
    expect(files["OEBPS/content.opf"]).toContain("<dc:title>Salt Road (DRAFT)</dc:title>");
    expect(files["OEBPS/content.opf"]).toMatch(/<itemref idref="coverpage"\/><itemref idref="notice"\/><itemref idref="titlepage"\/>/);
    expect(files["OEBPS/cover.xhtml"]).not.toContain('class="wm"');
    expect(files["OEBPS/title.xhtml"]).toContain('<body class="wm">');
    expect(files["OEBPS/ch-1.xhtml"].match(/class="draft-note"/g)).toHaveLength(2);
  });

  it("uses only a base64 JPEG data URL that holds a JPEG as the cover", () => {
    expect(jpegCoverBytes(jpeg)?.[0]).toBe(0xff);
    expect(jpegCoverBytes("data:image/png;base64,iVBORw0KGgo=")).toBeNull();
    expect(jpegCoverBytes(`data:image/jpeg;base64,${btoa("not a jpeg")}`)).toBeNull();
    expect(jpegCoverBytes("")).toBeNull();
  });

  it("separates blank-line beats with a non-breaking space and leaves untitled front pages out of the contents", () => {
    const page = { id: "mp-1", kind: "front", title: "", html: "<p>For you</p>", align: "center", vertical: "middle", size: "normal" } as const;
    const files = unzip(writeEpub(inputOf({ chapters: [{ name: null, beats: [beat("a"), beat("b")] }] }, { separator: "blank", pages: [page] }), null));
    expect(files["OEBPS/ch-1.xhtml"]).toContain('<p class="sep">&#160;</p>');
    expect(files["OEBPS/content.opf"]).toContain('<itemref idref="front1"/>');
    expect(files["OEBPS/nav.xhtml"]).not.toContain("front-1.xhtml");
  });
});

describe("plain text", () => {
  it("writes notice, title, chapters with separators and THE END", () => {
    const text = plainManuscript(inputOf({ chapters: [{ name: "Dock", beats: [beat("a"), beat("b")] }], watermark: { name: "Sam", email: "" } }));
    expect(text).toBe("DRAFT COPY FOR SAM. NOT FOR DISTRIBUTION.\n\nSALT ROAD\nby Ann Marie Lee\n\n\nChapter One\n\na\n\n#\n\nb\n\nTHE END");
  });
});

describe("the cover", () => {
  it("accepts JPEG and PNG up to 12 MB", () => {
    expect(coverFileRefusal({ type: "image/jpeg", size: maxCoverBytes })).toBeNull();
    expect(coverFileRefusal({ type: "image/png", size: maxCoverBytes + 1 })).toBe("Image must be under 12 MB.");
    expect(coverFileRefusal({ type: "image/webp", size: 10 })).toBe("Only JPEG and PNG files are accepted.");
  });

  it("scales to fit 1600 × 2560 and never enlarges", () => {
    expect([coverSize(3200, 2400), coverSize(1000, 4000), coverSize(800, 600)]).toEqual([
      { width: 1600, height: 1200 },
      { width: 640, height: 2560 },
      { width: 800, height: 600 },
    ]);
  });
});
