import { rtfToHtml } from "./rtfToHtml";

const doc = (body: string, header = "\\ansi\\ansicpg1252") =>
  `{\\rtf1${header}{\\fonttbl\\f0\\fswiss Helvetica;}{\\colortbl;\\red255\\green0\\blue0;}\n\\pard ${body}\\par\n}`;

describe("rtfToHtml", () => {
  it.each([
    ["a Windows-1252 byte", doc("don\\'92t"), "<p>don\u2019t</p>"],
    ["\\u with its one fallback character", doc("a\\u8212?b"), "<p>a\u2014b</p>"],
    ["\\uc0: the next letter is text", doc("don\\uc0\\u8217 t"), "<p>don\u2019t</p>"],
    ["\\uc1 with a byte as its fallback", doc("don\\uc1\\u8217\\'92t"), "<p>don\u2019t</p>"],
    ["\\uc2 with two fallback bytes", doc("\\uc2\\u1072\\'e0\\'e0x"), "<p>\u0430x</p>"],
    ["\\ucN holds in its group only", doc("{\\uc0\\u8217 a}\\u8217 bc"), "<p>\u2019a\u2019c</p>"],
    ["a negative \\u", doc("\\u-3913?"), "<p>\uF0B7</p>"],
    ["bold closed by \\b0", doc("\\b Bold\\b0  plain"), "<p><strong>Bold</strong> plain</p>"],
    ["bold and italic nest and end with their group", doc("{\\b\\i both} {\\i it}"), "<p><strong><em>both</em></strong> <em>it</em></p>"],
    ["\\plain turns both off", doc("\\b\\i x\\plain y"), "<p><strong><em>x</em></strong>y</p>"],
    ["a field keeps its result, not its instruction", doc('{\\field{\\*\\fldinst HYPERLINK "http://x"}{\\fldrslt link}}'), "<p>link</p>"],
    ["picture data is never text", doc("a{\\pict\\pngblip 89504e470d0a}b"), "<p>ab</p>"],
    ["shape pictures and objects", doc("a{\\*\\shppict{\\pict ff}}{\\nonshppict{\\pict ee}}{\\object\\objemb{\\*\\objdata 01}}b"), "<p>ab</p>"],
    ["\\bin skips its bytes", doc("a{\\pict\\bin4 }{}}}b"), "<p>ab</p>"],
    ["an attachment with its file name", doc("a{{\\NeXTGraphic photo.png \\width200 \\height100\n}\u00AC}b"), "<p>ab</p>"],
    ["page headers and footers are not text", doc("{\\header\\pard Title\\par}{\\footer\\pard{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}Body"), "<p>Body</p>"],
    ["Scrivener placeholders go", doc("Page <$Scr_Ps::0>one<!$Scr_Cs::1>"), "<p>Page one</p>"],
    ["\\ansicpg1251 decodes its bytes", doc("\\'e0\\'e1", "\\ansi\\ansicpg1251"), "<p>\u0430\u0431</p>"],
    ["1252 when no code page is given", doc("caf\\'e9", "\\ansi"), "<p>caf\u00e9</p>"],
    ["escaped braces and backslash", doc("\\{a\\}\\\\"), "<p>{a}\\</p>"],
    ["markup characters are escaped", doc("<b>&"), "<p>&lt;b&gt;&amp;</p>"],
    ["paragraphs, an escaped line break, empty ones dropped", "{\\rtf1 one\\par\\par two\\\nthree\\line four}", "<p>one</p><p>two</p><p>three</p><p>four</p>"],
    ["named characters", doc("\\ldblquote a\\rdblquote  \\emdash  b"), "<p>\u201Ca\u201D \u2014 b</p>"],
    ["bare line breaks are not text", "{\\rtf1 a\nb\r\nc}", "<p>abc</p>"],
    ["not RTF", "plain text", ""],
  ])("%s", (_name, rtf, html) => {
    expect(rtfToHtml(rtf)).toBe(html);
  });

  it("keeps the info group and the stylesheet out of the text", () => {
    const rtf = "{\\rtf1{\\info{\\title Secret}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}Text}";
    expect(rtfToHtml(rtf)).toBe("<p>Text</p>");
  });
});
