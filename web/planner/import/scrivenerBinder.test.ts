import { extractBeatId } from "../records/beatId";
import {
  binderErrors,
  binderGroups,
  chaptersAtDepth,
  flattenGroup,
  groupCounts,
  groupRole,
  maxDepth,
  readBinder,
  suggestedChapterDepth,
  type BinderNode,
} from "./scrivenerBinder";
import { scrivenerBoards } from "./scrivenerBoards";

/** A binder item: [uuid, type, title, children?, icon?] */
type Spec = [string, string, string, Spec[]?, string?];

function itemXml([uuid, type, title, children, icon]: Spec): string {
  const meta = icon ? `<MetaData><IconFileName>${icon}</IconFileName></MetaData>` : "";
  const kids = children ? `<Children>${children.map(itemXml).join("")}</Children>` : "";
  return `<BinderItem UUID="${uuid}" Type="${type}" Created="2024-01-01"><Title>${title}</Title>${meta}${kids}</BinderItem>`;
}

const scrivx = (items: Spec[]) =>
  `<?xml version="1.0" encoding="UTF-8"?>\n<ScrivenerProject Version="2.0"><Binder>${items.map(itemXml).join("")}</Binder><Collections/></ScrivenerProject>`;

const doc = (uuid: string, title: string): Spec => [uuid, "Text", title];
const folder = (uuid: string, title: string, children: Spec[]): Spec => [uuid, "Folder", title, children];

const novel: Spec[] = [
  ["D", "DraftFolder", "Manuscript", [folder("C1", "Chapter 1", [doc("S1", "Arrival"), doc("S2", "Storm")]), folder("C2", "Chapter 2", [doc("S3", "Wreck")])]],
  ["R", "ResearchFolder", "Research", [doc("R1", "Ships")]],
  ["T", "TrashFolder", "Trash", []],
];

const rtf = (text: string) => `{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0 Times;}\\pard ${text}\\par}`;

const byTitle = (nodes: BinderNode[], title: string): BinderNode => {
  for (const n of nodes) {
    if (n.title === title) return n;
    const found = n.children.length ? byTitle(n.children, title) : null;
    if (found) return found;
  }
  return null as unknown as BinderNode;
};

describe("the binder", () => {
  it("reads nodes with their titles, icons and text; missing parts get their defaults", () => {
    const nodes = readBinder(
      scrivx([...novel, ["X", "Text", "  ", undefined, " Characters "], ["__proto__", "Text", "Odd"]]),
      { S1: rtf("It was \\'93dark\\'94 \\emdash  caf\\'e9."), __proto__: rtf("kept") } as Record<string, string>,
    );
    expect(nodes.map((n) => n.title)).toEqual(["Manuscript", "Research", "Trash", "(untitled)", "Odd"]);
    expect(nodes[3].icon).toBe("Characters");
    expect(nodes[0].icon).toBeNull();
    expect(byTitle(nodes, "Arrival").html).toBe("<p>It was \u201Cdark\u201D \u2014 caf\u00e9.</p>");
    expect(byTitle(nodes, "Storm").html).toBe("");
    expect(nodes[4].html).toBe("");
  });

  it("reads a map whose own key is __proto__ as a document like any other", () => {
    const map = Object.fromEntries([["__proto__", rtf("kept")]]);
    expect(readBinder(scrivx([["__proto__", "Text", "Odd"]]), map)[0].html).toBe("<p>kept</p>");
  });

  it.each([
    ["not XML", "<ScrivenerProject><Binder>", binderErrors.unparsable],
    ["no binder", "<ScrivenerProject/>", binderErrors.noBinder],
    ["an older binder", '<ScrivenerProject Version="1.5"><Binder><BinderItem ID="1" Type="Text"><Title>A</Title></BinderItem></Binder></ScrivenerProject>', binderErrors.olderFormat],
    ["a first-version binder", '<ScrivenerProject Version="1.0"><Binder/></ScrivenerProject>', binderErrors.olderFormat],
  ])("refuses %s", (_name, xml, message) => {
    expect(() => readBinder(xml, {})).toThrow(message);
  });

  const node = (type: string, title: string, icon: string | null = null, children: BinderNode[] = []): BinderNode => ({ uuid: "u", type, title, icon, html: "", children });
  const leaf = node("Text", "x");
  it.each([
    [node("DraftFolder", "Characters"), "manuscript"],
    [node("ResearchFolder", "Notes"), "exclude"],
    [node("TrashFolder", "Trash"), "exclude"],
    [node("Folder", "Cast of the book", null, [leaf]), "characters"],
    [node("Folder", "Ideas", "Characters Folder", [leaf]), "characters"],
    [node("Folder", "Settings", null, [leaf]), "locations"],
    [node("Folder", "Stuff", "Locations", [leaf]), "locations"],
    [node("Folder", "Template Sheets", null, [leaf]), "exclude"],
    [node("Folder", "Extras", "Front Matter", [leaf]), "exclude"],
    [node("Text", "A loose note"), "exclude"],
    [node("Folder", "Subplots", null, [leaf]), "board"],
  ])("suggests the role of %o as %s", (n, role) => {
    expect(groupRole(n)).toBe(role);
  });
});

describe("depths and flattening", () => {
  // Manuscript › Part › Chapter › scenes, beside a chapter with a nested folder.
  const deep = readBinder(
    scrivx([
      ["D", "DraftFolder", "Manuscript", [
        folder("P1", "Part One", [folder("C1", "Ch 1", [doc("S1", "s1"), doc("S2", "s2")]), folder("C2", "Ch 2", [doc("S3", "s3")])]),
        folder("P2", "Part Two", [folder("C3", "Ch 3", [doc("S4", "s4"), folder("F", "Flashback", [doc("S5", "s5")])])]),
        doc("E", "Epilogue"),
      ]],
    ]),
    {},
  )[0];

  it("finds the deepest folder depth and suggests the chapters' depth", () => {
    expect(maxDepth(deep)).toBe(3);
    expect(suggestedChapterDepth(deep)).toBe(2);
    expect(suggestedChapterDepth(readBinder(scrivx(novel), {})[0])).toBe(1);
  });

  it("makes chapters slots with all their documents stacked, walks into parts and keeps loose documents", () => {
    const items = flattenGroup(deep, chaptersAtDepth(deep, 2));
    expect(items.map((i) => [i.title, i.beats.map((b) => b.title)])).toEqual([
      ["Ch 1", ["s1", "s2"]],
      ["Ch 2", ["s3"]],
      ["Ch 3", ["s4", "s5"]],
      ["Epilogue", []],
    ]);
    expect(groupCounts(items)).toEqual({ chapters: 3, scenes: 6, parentTexts: 0 });
    expect(flattenGroup(deep, chaptersAtDepth(deep, 1)).map((i) => i.title)).toEqual(["Part One", "Part Two", "Epilogue"]);
  });
});

describe("documents with sub-documents", () => {
  // A chapter document with its own text and scenes below, one of which has
  // text of its own and a sub-document; a part document with text is walked into.
  const draft = readBinder(
    scrivx([
      ["D", "DraftFolder", "Manuscript", [
        ["P", "Text", "Part One", [
          ["C", "Text", "Chapter 1", [doc("S1", "Arrival"), ["S2", "Text", "Storm", [doc("S3", "Squall")]], ["S4", "Text", "Calm", [doc("S5", "Dusk")]]]],
        ]],
      ]],
    ]),
    { P: rtf("Part text."), C: rtf("Chapter text."), S1: rtf("Arrival text."), S2: rtf("Storm text."), S3: rtf("Squall text.") },
  )[0];
  const beatsOf = (items: ReturnType<typeof flattenGroup>) => items.map((i) => [i.title, i.html, i.beats.map((b) => [b.title, b.html])]);

  it("keeps a document's own text as a beat before its sub-documents, and a walked-into document's as a scene before its children", () => {
    const items = flattenGroup(draft, chaptersAtDepth(draft, 2));
    expect(beatsOf(items)).toEqual([
      ["Part One", "<p>Part text.</p>", []],
      ["Chapter 1", "<p>Chapter text.</p>", [
        ["Arrival", "<p>Arrival text.</p>"],
        ["Storm", "<p>Storm text.</p>"],
        ["Squall", "<p>Squall text.</p>"],
        ["Dusk", ""],
      ]],
    ]);
    // "Calm" has no text, so it gives no beat of its own.
    expect(groupCounts(items)).toEqual({ chapters: 1, scenes: 5, parentTexts: 2 });
  });

  it("brings every text into the board, each with its Imported version", () => {
    const [made] = scrivenerBoards("Novel", [{ name: "Manuscript", groups: [{ node: draft, chapterUuids: chaptersAtDepth(draft, 2) }] }], 5);
    expect(made.board.titles).toEqual(["Part One", "Chapter 1"]);
    expect(made.board.stackTitles).toEqual([null, ["Arrival", "Storm", "Squall", "Dusk"]]);
    expect(made.versions.map((v) => v.versions[0].html)).toEqual(["<p>Part text.</p>", "<p>Chapter text.</p>", "<p>Arrival text.</p>", "<p>Storm text.</p>", "<p>Squall text.</p>"]);
  });
});

describe("the boards of a package", () => {
  const nodes = readBinder(
    scrivx([...novel, ["B", "Folder", "Subplot", [doc("B1", "Side")]], ["N", "Folder", "(untitled)", [doc("N1", "Lone")]]]),
    { S1: rtf("\\b First\\b0  scene."), S3: rtf("Third.") },
  );
  const groups = binderGroups(nodes);
  const route = (title: string, uuids: string[] = []) => ({ node: nodes.find((n) => n.title === title)!, chapterUuids: new Set(uuids) });

  it("gives the defaults one board of chapters with their scenes stacked and imported versions", () => {
    const [made] = scrivenerBoards("Novel", [{ name: "Manuscript", groups: [route("Manuscript", ["C1", "C2"])] }], 5);
    expect(made.board).toMatchObject({
      name: "Manuscript",
      slotIds: [-1, -1],
      titles: ["Chapter 1", "Chapter 2"],
      notes: [null, null],
      slotStacks: [[-1, -1], [-1]],
      stackTitles: [["Arrival", "Storm"], ["Wreck"]],
      chapterTitles: [null, null],
      slotChapterTags: [null, null],
      chapterOrder: [],
    });
    const first = made.board.stackNotes![0]![0]!;
    expect(first).toContain("<p><strong>First</strong> scene.</p>");
    expect(made.versions).toEqual([
      { beatId: extractBeatId(first), versions: [{ ts: 5, label: "Imported", html: "<p><strong>First</strong> scene.</p>" }] },
      { beatId: extractBeatId(made.board.stackNotes![1]![0]), versions: [{ ts: 5, label: "Imported", html: "<p>Third.</p>" }] },
    ]);
    expect(groups.map((g) => g.role)).toEqual(["manuscript", "exclude", "exclude", "board", "board"]);
  });

  it("makes each of several groups a track, an untitled one by its position", () => {
    const [made] = scrivenerBoards("Novel", [{ name: "Other", groups: [route("Subplot"), route("Research"), route("(untitled)")] }]);
    expect(made.board.titles).toEqual(["Side", "Ships", "Lone"]);
    expect(made.board.chapterTitles).toEqual(["Subplot", "Research", "Track 3"]);
  });

  it("skips boards without items and falls back to one board named after the import", () => {
    const made = scrivenerBoards("Novel", [{ name: "Empty", groups: [route("Trash")] }]);
    expect(made.map((m) => m.board.name)).toEqual(["Novel"]);
  });
});
