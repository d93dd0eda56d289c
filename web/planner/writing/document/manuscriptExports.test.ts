import { spawnSync } from "node:child_process";
import { plainNoteToHtml } from "../../text/noteText";
import { exportFileName, htmlToMarkdown, markdownText, opmlText } from "./manuscriptExports";

const beat = (chapterName: string, title: string, html: string) => ({ chapterName, title, html });

describe("OPML export", () => {
  it("writes a plain two-line note as two paragraphs apart by a blank line, and a chapter without beats as an empty pair", () => {
    const text = opmlText("Novel", ["One", "Two"], [beat("One", "Opening", plainNoteToHtml("First line\nSecond line"))]);
    expect(text.split("\n")).toEqual([
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<opml version="2.0">',
      "  <head><title>Novel</title></head>",
      "  <body>",
      '    <outline text="One">',
      '      <outline text="Opening" _note="First line&#10;&#10;Second line"/>',
      "    </outline>",
      '    <outline text="Two">',
      "    </outline>",
      "  </body>",
      "</opml>",
    ]);
  });

  it.each([
    ["paragraphs", "<p>She ran.</p><p>He hid.</p>", "She ran.&#10;&#10;He hid."],
    ["empty paragraphs and blank lines left out", "<p>One</p><p><br></p><p></p><p>  Two  </p>", "One&#10;&#10;Two"],
    ["a heading and list items as paragraphs of their own", "<h2>Night</h2><ul><li>a</li><li>b</li></ul>", "Night&#10;&#10;a&#10;&#10;b"],
  ])("keeps an HTML note's %s apart by a blank line", (_case, html, note) => {
    expect(opmlText("N", ["One"], [beat("One", "A", html)])).toContain(`_note="${note}"`);
  });

  it("gives a file xmllint accepts for a name with an ampersand and notes with markup and control characters", () => {
    const text = opmlText("Salt & Stone", ['Ch "1" <a>'], [beat('Ch "1" <a>', "Fish & <Chips>", "<p>Bell\u0007 rang &amp; \"quoted\"</p>")]);
    expect(text).toContain("<title>Salt &amp; Stone</title>");
    const lint = spawnSync("xmllint", ["--noout", "-"], { input: text, encoding: "utf8" });
    expect(lint.error).toBeUndefined();
    expect(lint.stderr).toBe("");
    expect(lint.status).toBe(0);
    const parsed = new DOMParser().parseFromString(text, "application/xml");
    const outline = parsed.querySelector("outline outline")!;
    expect([outline.getAttribute("text"), outline.getAttribute("_note")]).toEqual(["Fish & <Chips>", 'Bell rang & "quoted"']);
  });
});

describe("Markdown export", () => {
  it("gives a heading-only beat as a level-two line followed by the rule", () => {
    expect(markdownText("Novel", [beat("One", "Opening", "<h2>The storm</h2>")], false)).toBe("# Novel\n\n## One\n\n## The storm\n\n\n---\n");
  });

  it.each([
    ["div paragraphs on their own lines", "<div>One</div><div>Two</div>", "One\n\nTwo"],
    ["list items on their own lines, the list apart from what follows", "<ul><li>a</li><li>b</li></ul><p>after</p>", "a\nb\n\nafter"],
    ["emphasis and line breaks", "<p><b>bold</b> and <em>soft</em><br>next</p>", "**bold** and *soft*\nnext"],
    ["entities decoded, a non-breaking space as a space", "<p>Tom &amp; Jerry&nbsp;&lt;3 &#39;ok&#39;</p>", "Tom & Jerry <3 'ok'"],
    ["other markup dropped and blank runs shortened", "<p><span>x</span></p><p></p><p></p><p>y</p>", "x\n\ny"],
    ["other blocks on lines of their own", "<blockquote>quoted</blockquote><table><tr><td>left</td><td>right</td></tr></table>", "quoted\n\nleft\n\nright"],
  ])("%s", (_case, html, expected) => {
    expect(htmlToMarkdown(html)).toBe(expected);
  });

  it("heads each change of chapter once and titles the beats only when they are shown", () => {
    const beats = [beat("One", "A", "<p>a</p>"), beat("One", "B", "<p>b</p>"), beat("Two", "C", "")];
    expect(markdownText("N", beats, true)).toBe(
      ["# N", "", "## One", "", "### A", "", "a\n", "", "---", "", "### B", "", "b\n", "", "---", "", "", "## Two", "", "### C", "", "", "---", ""].join("\n"),
    );
    expect(markdownText("N", beats, false)).not.toContain("###");
  });
});

describe("export file names", () => {
  it.each([
    ['Salt: "Stone"? <1>|2*/\\', "opml", "Salt Stone 12.opml"],
    ["  /:*  ", "md", "document.md"],
    ["", "md", "document.md"],
  ] as const)("%j as %s gives %s", (name, extension, expected) => {
    expect(exportFileName(name, extension)).toBe(expected);
  });
});
