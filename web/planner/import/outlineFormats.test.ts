import { extractBeatId, stripBeatId } from "../records/beatId";
import { linesLeftOutNotice, outlineAlerts, outlineBoard, readOutline, type OutlineItem } from "./outlineFormats";

/** Items as title → beat titles, the shape the board takes. */
const shape = (items: OutlineItem[]) => items.map((i) => [i.title, i.beats.map((b) => b.title)]);

function read(fileName: string, text: string) {
  const reading = readOutline(fileName, text);
  if (!reading.ok) throw new Error(reading.alert);
  return reading;
}

describe("MultiMarkdown outlines", () => {
  it.each([
    [
      "level-1 headings without prose group the level-2 scenes",
      "# One\n## A\nprose a\n## B\nprose b\n# Two\n## C\nprose c",
      [["One", ["A", "B"]], ["Two", ["C"]]],
    ],
    ["only level-2 headings with prose: one slot each", "## A\nx\n## B\ny", [["A", []], ["B", []]]],
    [
      "a prologue with prose above chapter and scene levels keeps its place",
      "# Prologue\nIt began.\n## Chapter 1\n### Scene 1\ntext\n### Scene 2\ntext\n## Chapter 2\n### Scene 3\ntext",
      [["Prologue", []], ["Chapter 1", ["Scene 1", "Scene 2"]], ["Chapter 2", ["Scene 3"]]],
    ],
    [
      "scenes before any chapter start an untitled item",
      "## Opening\ntext\n# Part\n## Later\ntext",
      [["", ["Opening"]], ["Part", ["Later"]]],
    ],
    [
      "a heading without prose starts a group of the same level",
      "## Group\n## A\nx\n## B\ny\n## Loose group",
      [["Group", ["A", "B"]], ["Loose group", []]],
    ],
    [
      "a scene with prose before any group is its own item",
      "## A\nx\n## Group\n## B\ny",
      [["A", []], ["Group", ["B"]]],
    ],
    ["no prose at all: the deepest level gives the scenes", "# A\n## B\n## C", [["A", ["B", "C"]]]],
    ["one level without prose: every heading is an item", "## A\n## B", [["A", []], ["B", []]]],
    [
      "Windows line ends, a byte-order mark and closing hashes",
      "\uFEFF# One ##\r\n## A #\r\nprose\r\n\r\n## B\r\nmore\r\n",
      [["One", ["A", "B"]]],
    ],
    ["old Mac line ends", "# One\r## A\rprose", [["One", ["A"]]]],
    ["lines before the first heading are ignored", "preamble\n## A\nx", [["A", []]]],
    ["seven hashes or none after a space is no heading", "## A\n####### deep\n#tag\nx", [["A", []]]],
  ])("%s", (_name, text, expected) => {
    expect(shape(read("novel.md", text).items)).toEqual(expected);
  });

  it("keeps a scene's prose as its note, joined lines trimmed", () => {
    const [item] = read("n.markdown", "## A\n\n  first line\nsecond\n\n").items;
    expect(item).toEqual({ title: "A", note: "first line\nsecond", prose: "first line\nsecond", beats: [] });
  });

  it.each([
    ["my_novel.md", "my novel"],
    ["Draft.MARKDOWN", "Draft"],
    ["_.md", "Imported Story"],
  ])("names the project after %s", (fileName, name) => {
    expect(read(fileName, "## A\nx").name).toBe(name);
  });

  it("counts the lines with text before the first heading, which it leaves out", () => {
    const reading = read("m.md", "Title: Salt\nAuthor: Ann Lee\n   \nAn epigraph.\n\n# One\nSea.\n");
    expect([reading.linesLeftOut, shape(reading.items)]).toEqual([3, [["One", []]]]);
    expect(read("m.md", "\uFEFF# One\nSea.").linesLeftOut).toBe(0);
    expect([linesLeftOutNotice(1), linesLeftOutNotice(3)]).toEqual([
      "1 line before the first heading was left out: the import starts at the first heading.",
      "3 lines before the first heading were left out: the import starts at the first heading.",
    ]);
  });

  it("alerts when there is no heading", () => {
    expect(readOutline("a.md", "just prose\n#tag")).toEqual({ ok: false, alert: outlineAlerts.noHeadings });
  });
});

const opml = (body: string, head = "<head><title> My Book </title></head>") =>
  `<?xml version="1.0" encoding="UTF-8"?><opml version="2.0">${head}<body>${body}</body></opml>`;

describe("OPML outlines", () => {
  it.each([
    [
      "one top-level folder of folders of scenes: a slot per inner folder",
      '<outline text="Draft"><outline text="Ch 1"><outline text="S1"/><outline text="S2"/></outline><outline text="Ch 2"><outline text="S3"/></outline></outline>',
      [["Ch 1", ["S1", "S2"]], ["Ch 2", ["S3"]]],
    ],
    ["only leaves: a slot each", '<outline text="A"/><outline text="B"/>', [["A", []], ["B", []]]],
    [
      "a leaf beside folders that are walked into stays in its place",
      '<outline text="Part 1"><outline text="Ch 1"><outline text="S1"/></outline></outline><outline text="Part 2"><outline text="Ch 2"><outline text="S2"/></outline></outline><outline text="Epilogue" _note="After."/>',
      [["Ch 1", ["S1"]], ["Ch 2", ["S2"]], ["Epilogue", []]],
    ],
    [
      "a folder's note survives the walk as an entry of its own",
      '<outline text="Part" _note="Part notes"><outline text="Ch"><outline text="S"/></outline><outline text="Ch b"><outline text="T"><outline text="U"/></outline></outline></outline>',
      [["Part", []], ["Ch", ["S"]], ["Ch b", ["T", "U"]]],
    ],
    ["an empty body gives nothing", "", []],
  ])("%s", (_name, body, expected) => {
    const reading = readOutline("book.opml", opml(body));
    if (expected.length === 0) expect(reading).toEqual({ ok: false, alert: outlineAlerts.noContent });
    else expect(reading.ok && shape(reading.items)).toEqual(expected);
  });

  it("takes titles and notes trimmed, and the head's title as the name", () => {
    const reading = read("x.opml", opml('<outline text=" A " _note=" note &amp; more "><outline text="B" _note="n"/></outline>'));
    expect(reading.name).toBe("My Book");
    expect(reading.items).toEqual([{ title: "A", note: "note & more", prose: "", beats: [{ title: "B", note: "n", prose: "" }] }]);
  });

  it.each([
    ["my_book.opml", "my book"],
    ["Outline.XML", "Outline"],
  ])("without a head title names the project after %s", (fileName, name) => {
    expect(read(fileName, opml('<outline text="A"/>', "")).name).toBe(name);
  });

  it.each([
    ["not XML", "<opml><body><outline text='a'></body>", outlineAlerts.badOpml],
    ["no body", "<opml><head/></opml>", outlineAlerts.noBody],
  ])("alerts for %s", (_name, text, alert) => {
    expect(readOutline("a.opml", text)).toEqual({ ok: false, alert });
  });
});

describe("the outline's board", () => {
  it.each([
    ["blank lines of spaces, tabs and no-break spaces", "One.\n \t\nTwo.\n\u00a0\nThree.", ["One.", "Two.", "Three."]],
    ["line ends of every kind", "First\r\nline.\r\n\r\nSecond\rline.\r\rThird.", ["First line.", "Second line.", "Third."]],
    ["markup characters kept as text", "Fish & <chips>", ["Fish &amp; &lt;chips&gt;"]],
  ])("reads prose into paragraphs: %s", (_case, prose, paragraphs) => {
    const html = outlineBoard("B", [{ title: "A", note: prose, prose: "", beats: [] }]).board.notes?.[0] ?? "";
    expect([...html.matchAll(/<p>(.*?)<\/p>/g)].map((m) => m[1])).toEqual(paragraphs);
  });

  it("makes a slot per item with its beats stacked, chapters tagged and versions kept by beat id", () => {
    const reading = read("n.md", "# One\n## A\nFish & <chips>\n\nline one\nline two\n## B\n# Two\n## C\nc");
    const { board, versions } = outlineBoard(reading.name, reading.items, 1000);
    expect(board).toMatchObject({
      name: "n",
      slotIds: [-1, -1],
      titles: ["One", "Two"],
      notes: [null, null],
      statuses: [null, null],
      actMarkers: [1, 1],
      slotStacks: [[-1, -1], [-1]],
      stackTitles: [["A", "B"], ["C"]],
      stackStatuses: [[null, null], [null]],
      chapterTitles: [null, null],
      slotChapterTags: ["One", "Two"],
      chapterOrder: ["One", "Two"],
    });
    const noteA = board.stackNotes![0]![0]!;
    expect(stripBeatId(noteA)).toBe("<p>Fish &amp; &lt;chips&gt;</p><p>line one line two</p>");
    expect(board.stackNotes![0]![1]).toBeNull();
    const version = versions.find((v) => v.beatId === extractBeatId(noteA));
    expect(version?.versions).toEqual([{ ts: 1000, label: "Imported", html: "<p>Fish &amp; &lt;chips&gt;</p><p>line one line two</p>" }]);
    expect(versions).toHaveLength(2);
    expect(new Set(versions.map((v) => v.beatId)).size).toBe(2);
  });

  it("keeps an OPML note as text and makes no version of it", () => {
    const reading = read("x.opml", opml('<outline text="A" _note="&lt;img src=x onerror=alert(1)&gt;"/>'));
    const { board, versions } = outlineBoard(reading.name, reading.items);
    expect(board.notes).toEqual(["<p>&lt;img src=x onerror=alert(1)&gt;</p>"]);
    expect(board.slotStacks).toEqual([null]);
    expect(board.slotChapterTags).toEqual([null]);
    expect(versions).toEqual([]);
  });
});

describe("our own exports imported back", () => {
  const beats = [
    { chapterName: "Ch 1", title: "Dawn", html: "<p>Light & <em>air</em>.</p><p>Second.</p>" },
    { chapterName: "Ch 1", title: "Noon", html: "<p>Heat.</p>" },
    { chapterName: "Ch 2", title: "Dusk", html: "<p>Dark.</p>" },
  ];

  it("gives the document view's OPML back as its chapters with their beats and notes", async () => {
    const { opmlText } = await import("../writing/document/manuscriptExports");
    const reading = read("Saga.opml", opmlText("Saga", ["Ch 1", "Ch 2"], beats));
    expect(reading.name).toBe("Saga");
    expect(shape(reading.items)).toEqual([["Ch 1", ["Dawn", "Noon"]], ["Ch 2", ["Dusk"]]]);
    expect(reading.items[0].beats[0].note).toBe("Light & air.\n\nSecond.");
    expect(outlineBoard(reading.name, reading.items).board.stackNotes?.[0]?.[0]).toBe("<p>Light &amp; air.</p><p>Second.</p>");
  });

  it("gives the document view's Markdown back as its chapters with their beats and prose", async () => {
    const { markdownText } = await import("../writing/document/manuscriptExports");
    const reading = read("Saga.md", markdownText("Saga", beats, true));
    expect(shape(reading.items)).toEqual([["Ch 1", ["Dawn", "Noon"]], ["Ch 2", ["Dusk"]]]);
    expect(reading.items[0].beats.map((b) => b.prose)).toEqual(["Light & *air*.\n\nSecond.", "Heat."]);
  });
});
