import { cleanPastedHtml } from "./pastedHtml";
import { sanitizeHtml } from "./sanitizeHtml";

function parse(html: string): HTMLElement {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return holder;
}

describe("sanitizeHtml", () => {
  it.each([
    ["onclick and onerror are removed", '<p onclick="x()">a<span onError="y()">b</span></p>', "<p>a<span>b</span></p>"],
    ["a script address in mixed case with a space is removed", '<a href="JavaScript :alert(1)">x</a>', "<a>x</a>"],
    ["a script address with a tab inside is removed", '<a href="java\tscript:alert(1)">x</a>', "<a>x</a>"],
    ["a data address is removed", '<a href="data:text/html,hi">x</a>', "<a>x</a>"],
    ["web and mail addresses stay", '<a href="https://example.org/a">w</a><a href="mailto:a@b.c">m</a>', '<a href="https://example.org/a">w</a><a href="mailto:a@b.c">m</a>'],
    ["font is unwrapped and its children cleaned", '<font color="red"><b onclick="x()">bold</b></font>', "<b>bold</b>"],
    ["table and section are unwrapped", "<section><table><tbody><tr><td><i onmouseover=\"x\">c</i></td></tr></tbody></table></section>", "<i>c</i>"],
    ["script and style go with their content", "<p>a</p><script>alert(1)</script><style>p{}</style>", "<p>a</p>"],
    ["images are dropped", '<p>a<img src="x" onerror="alert(1)"></p>', "<p>a</p>"],
    ["unknown attributes are dropped", '<p id="x" title="t" data-other="1" aria-label="l">a</p>', "<p>a</p>"],
    ["screenplay classes survive, others go", '<p class="s-dial fixed inset-0">a</p>', '<p class="s-dial">a</p>'],
    ["a style with url() loses that declaration", '<p style="text-align:center; background:url(https://x/y.png)">a</p>', '<p style="text-align:center">a</p>'],
    ["a colour written as url() is refused", '<span style="color:url(x)">a</span>', "<span>a</span>"],
    ["styles outside the note's properties are dropped", '<span style="position:fixed;top:0;font-weight:bold">a</span>', '<span style="font-weight:bold">a</span>'],
    ["property names of plain objects are no loophole", '<span style="constructor:x;__proto__:y;color:red">a</span>', '<span style="color:red">a</span>'],
    ["display is kept only on the beat-id marker", '<span style="display:none">hidden</span>', "<span>hidden</span>"],
  ])("%s", (_case, html, expected) => {
    expect(sanitizeHtml(html)).toBe(expected);
  });

  it("keeps the beat-id marker and story tags whole", () => {
    const note =
      '<span data-beat-id="3f2a-9c" style="display:none"></span>' +
      '<p class="s-action">She <span class="beat-marker bm-plant" data-bm-type="plant" data-bm-id="pp-1" ' +
      'data-bm-label="The key: where?" data-bm-color="#0d9488" data-bm-iid="bm-1-abcd">hid</span> it.</p>';
    const out = parse(sanitizeHtml(note));
    const marker = out.querySelector("span[data-beat-id]");
    expect(marker?.getAttribute("data-beat-id")).toBe("3f2a-9c");
    expect(marker?.getAttribute("style")).toBe("display:none");
    const tag = out.querySelector(".beat-marker")!;
    expect(tag.className).toBe("beat-marker bm-plant");
    expect(Object.fromEntries(Array.from(tag.attributes, (a) => [a.name, a.value]))).toMatchObject({
      "data-bm-type": "plant",
      "data-bm-id": "pp-1",
      "data-bm-label": "The key: where?",
      "data-bm-color": "#0d9488",
      "data-bm-iid": "bm-1-abcd",
    });
  });

  it.each([
    ["a tag without a type is a question tag", '<span class="beat-marker" data-bm-id="sq-1">a</span>', "beat-marker bm-sq"],
    ["the type read from the tag gives its class", '<span class="beat-marker bm-sq" data-bm-type="fact">a</span>', "beat-marker bm-fact"],
    ["an unknown type keeps the tag's class", '<span class="beat-marker bm-sq" data-bm-type="other">a</span>', "beat-marker bm-sq"],
  ])("%s", (_case, html, className) => {
    expect(parse(sanitizeHtml(html)).querySelector("span")?.className).toBe(className);
  });

  it("keeps the note markup as it is", () => {
    const note = '<h1>One</h1><p style="text-align:right"><b>a</b> <i>b</i> <u>c</u><br></p><ul><li>d</li></ul><div>e</div>';
    expect(sanitizeHtml(note)).toBe(note);
  });
});

describe("cleanPastedHtml", () => {
  it.each([
    ["white text becomes ink", '<span style="color: rgb(255, 255, 255)">a</span>', '<span style="color:rgb(30, 41, 59)">a</span>'],
    ["near-white hex becomes ink", '<span style="color:#eeeeee">a</span>', '<span style="color:rgb(30, 41, 59)">a</span>'],
    ["a red colour is dropped", '<span style="color:#ff0000">a</span>', "<span>a</span>"],
    ["a weight of 600 is bold", '<span style="font-weight:600">a</span>', '<span style="font-weight:bold">a</span>'],
    ["a weight of 400 is dropped", '<span style="font-weight:400;font-family:Arial">a</span>', "<span>a</span>"],
    ["every class is dropped", '<p class="s-slug MsoNormal">a</p>', "<p>a</p>"],
    ["centred alignment stays", '<p style="text-align:center;margin:4px">a</p>', '<p style="text-align:center">a</p>'],
    ["italic and underline stay", '<span style="font-style:italic;text-decoration:underline">a</span>', '<span style="font-style:italic;text-decoration:underline">a</span>'],
    ["a pasted script and handler are removed", '<p onclick="x()">a</p><script>alert(1)</script>', "<p>a</p>"],
    ["a pasted table becomes a paragraph per row", "<table><thead><tr><th>Name</th><th>Age</th></tr></thead><tbody><tr><td><b>Ann</b></td><td>9</td></tr></tbody></table>", "<p>Name Age</p><p><b>Ann</b> 9</p>"],
    ["a pasted script link is removed", '<a href=" javascript:alert(1)">a</a>', "<a>a</a>"],
  ])("%s", (_case, html, expected) => {
    expect(cleanPastedHtml(html)).toBe(expected);
  });
});
