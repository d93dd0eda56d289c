import { escapeHtmlText, htmlToText, looksLikeHtml, noteLine, plainNoteToHtml, textOpening } from "./noteText";

describe("looksLikeHtml", () => {
  it.each([
    ["a lone less-than between words", "if a < b then", false],
    ["a br tag between words", "one<br>two", true],
    ["leading spaces then a paragraph", "   <p>text</p>", true],
    ["a closing tag inside", "text</b> more", true],
    ["an empty note", "", false],
    ["a missing note", null, false],
    ["plain prose", "She left.\nHe stayed.", false],
  ])("%s", (_case, text, expected) => {
    expect(looksLikeHtml(text)).toBe(expected);
  });
});

describe("htmlToText", () => {
  it.each([
    ["paragraphs on their own lines", "<p>a lot more.</p><p>A beauty</p>", "a lot more.\nA beauty"],
    ["div blocks, headings and list items too", "<h2>Title</h2><div>one</div><ul><li>a</li><li>b</li></ul>", "Title\none\na\nb"],
    ["table cells apart", "<table><tr><td>left</td><td>right</td></tr></table>", "left\nright"],
    ["a line break inside a paragraph", "<p>one<br>two</p>", "one\ntwo"],
    ["an empty line between paragraphs", "<p>one</p><p><br></p><p>two</p>", "one\n\ntwo"],
    ["inline markup inside a word", "<p>sp<b>lit</b> word</p>", "split word"],
    ["entities are decoded", "<p>Tom &amp; Jerry&nbsp;ran</p>", "Tom & Jerry\u00a0ran"],
    ["scripts and styles are not text", "<p>one</p><style>p{}</style><script>x()</script>", "one"],
    ["a plain note keeps its line break", "one\ntwo", "one\ntwo"],
    ["a plain note as the editor shows it", plainNoteToHtml("one\n\ntwo"), "one\n\ntwo"],
    ["the hidden beat marker adds nothing", '<span data-beat-id="x" style="display:none"></span><p>one</p>', "one"],
    ["an empty note", "", ""],
    ["a missing note", undefined, ""],
  ])("%s", (_case, note, expected) => {
    expect(htmlToText(note)).toBe(expected);
  });

  it("gives previews and searches one line, a space where a paragraph ended", () => {
    expect(noteLine("<p>a lot more.</p><p>A  beauty<br>here</p>")).toBe("a lot more. A beauty here");
    expect(noteLine("  plain\n\nnote ")).toBe("plain note");
    expect(noteLine(null)).toBe("");
  });

  it.each([
    ["a text that fits", "one-room house", 20, "one-room house"],
    ["a text exactly the size", "abcde fghij", 11, "abcde fghij"],
    ["a cut inside a word", "in a one-room house; the sun", 20, "in a one-room…"],
    ["a cut right after a word", "in a one-room house; the sun", 21, "in a one-room house;…"],
    ["one long word", "Supercalifragilistic", 8, "Superca…"],
  ])("opens %s with whole words and a mark where it is cut", (_, text, max, opening) => {
    expect(textOpening(text, max)).toBe(opening);
    expect(textOpening(text, max).length).toBeLessThanOrEqual(max);
  });

  it("parses without running handlers or loading resources", () => {
    const before = document.querySelectorAll("img").length;
    (window as unknown as { pwned?: boolean }).pwned = false;
    htmlToText('<p>x</p><img src="x" onerror="window.pwned = true">');
    expect((window as unknown as { pwned?: boolean }).pwned).toBe(false);
    expect(document.querySelectorAll("img").length).toBe(before);
  });

  it("keeps answering correctly after its memo is emptied", () => {
    for (let i = 0; i < 4100; i++) expect(htmlToText(`<p>n${i}</p><p>m</p>`)).toBe(`n${i}\nm`);
    expect(htmlToText("<p>n0</p><p>m</p>")).toBe("n0\nm");
  });
});

describe("plainNoteToHtml", () => {
  it.each([
    ["two lines around an empty line", "First\n\nSecond", "<p>First</p><br><p>Second</p>"],
    ["markup characters are escaped", "Fish & chips <b>", "<p>Fish &amp; chips &lt;b&gt;</p>"],
    ["an empty text", "", ""],
  ])("%s", (_case, text, expected) => {
    expect(plainNoteToHtml(text)).toBe(expected);
  });

  it("escapes a missing text as empty", () => {
    expect(escapeHtmlText(undefined)).toBe("");
  });
});
