import { escapeHtmlText, htmlToLines, htmlToText, looksLikeHtml, plainNoteToHtml } from "./noteText";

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
    ["paragraphs run together", "<p>one</p><p>two</p>", "onetwo"],
    ["a plain note keeps its line break", "one\ntwo", "one\ntwo"],
    ["entities are decoded", "<p>Tom &amp; Jerry&nbsp;ran</p>", "Tom & Jerry\u00a0ran"],
    ["an empty note", "", ""],
    ["a missing note", undefined, ""],
  ])("%s", (_case, note, expected) => {
    expect(htmlToText(note)).toBe(expected);
  });

  it("parses without running handlers or loading resources", () => {
    const before = document.querySelectorAll("img").length;
    (window as unknown as { pwned?: boolean }).pwned = false;
    htmlToText('<p>x</p><img src="x" onerror="window.pwned = true">');
    expect((window as unknown as { pwned?: boolean }).pwned).toBe(false);
    expect(document.querySelectorAll("img").length).toBe(before);
  });

  it("keeps answering correctly after its memo is emptied", () => {
    for (let i = 0; i < 4100; i++) expect(htmlToText(`<p>n${i}</p>`)).toBe(`n${i}`);
    expect(htmlToText("<p>n0</p>")).toBe("n0");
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

describe("htmlToLines", () => {
  it.each([
    ["paragraphs on their own lines", "<p>one</p><p>two</p>", "one\ntwo"],
    ["div blocks and list items too", "<div>one</div><ul><li>a</li><li>b</li></ul>", "one\na\nb"],
    ["a line break inside a paragraph", "<p>one<br>two</p>", "one\ntwo"],
    ["an empty line between paragraphs", "<p>one</p><p><br></p><p>two</p>", "one\n\ntwo"],
    ["inline markup inside a word", "<p>sp<b>lit</b> word</p>", "split word"],
    ["a plain note unchanged", "one\ntwo", "one\ntwo"],
    ["a plain note as the editor shows it", plainNoteToHtml("one\n\ntwo"), "one\n\ntwo"],
    ["the hidden beat marker adds nothing", '<span data-beat-id="x" style="display:none"></span><p>one</p>', "one"],
    ["a missing note", null, ""],
  ])("%s", (_case, note, expected) => {
    expect(htmlToLines(note)).toBe(expected);
  });
});
