import { contextMenuMode, countStoryTags, removeStoryTag, storyTagAt, tagRange } from "./storyTagging";

function editorWith(html: string) {
  const editor = document.createElement("div");
  editor.contentEditable = "true";
  editor.innerHTML = html;
  document.body.replaceChildren(editor);
  return editor;
}

/** The range over `text` inside the editor's first text node holding it. */
function rangeOver(editor: HTMLElement, text: string, endIn?: string) {
  const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
  const nodes: Text[] = [];
  while (walker.nextNode()) nodes.push(walker.currentNode as Text);
  const start = nodes.find((n) => n.data.includes(text))!;
  const range = document.createRange();
  range.setStart(start, start.data.indexOf(text));
  if (endIn) {
    const end = nodes.find((n) => n.data.includes(endIn))!;
    range.setEnd(end, end.data.indexOf(endIn) + endIn.length);
  } else range.setEnd(start, start.data.indexOf(text) + text.length);
  return range;
}

const item = { id: "sq-1", label: "Who took it?", color: "#f59e0b", subtype: "central" };

describe("tagging a range", () => {
  it("wraps a passage of one paragraph with both classes and the five attributes, the caret after it", () => {
    const editor = editorWith("<p>She took the key and ran.</p>");
    const span = tagRange(editor, rangeOver(editor, "took the key"), "sq", item, 1700000000000)!;
    expect(span.className).toBe("beat-marker bm-sq");
    expect(span.textContent).toBe("took the key");
    expect(span.getAttribute("data-bm-type")).toBe("sq");
    expect(span.getAttribute("data-bm-id")).toBe("sq-1");
    expect(span.getAttribute("data-bm-label")).toBe("Who took it?");
    expect(span.getAttribute("data-bm-color")).toBe("#f59e0b");
    expect(span.getAttribute("data-bm-iid")).toMatch(/^bm-1700000000000-[0-9a-z]{4}$/);
    const caret = getSelection()!.getRangeAt(0);
    expect([caret.collapsed, caret.startContainer, caret.startOffset]).toEqual([true, span.parentNode, 2]);
    expect(countStoryTags(editor)).toBe(1);
  });

  it("tags nothing across two paragraphs", () => {
    const editor = editorWith("<p>First part.</p><p>Second part.</p>");
    expect(tagRange(editor, rangeOver(editor, "part.", "Second"), "sq", item)).toBeNull();
    expect(editor.innerHTML).toBe("<p>First part.</p><p>Second part.</p>");
  });

  it("keeps a label holding markup as attribute text, and a colour that is not hex out", () => {
    const editor = editorWith("<p>The door opened.</p>");
    const label = '"><img src=x onerror=alert(1)>';
    tagRange(editor, rangeOver(editor, "door"), "plant", { ...item, label, color: "red;background:url(x)" });
    expect(editor.querySelector("img")).toBeNull();
    const span = editor.querySelector("span.beat-marker")!;
    expect(span.getAttribute("data-bm-label")).toBe(label);
    expect(span.getAttribute("data-bm-color")).toBe("#6b7280");
  });

  it("takes a tag away, leaving its text joined to its neighbours", () => {
    const editor = editorWith('<p>a <span class="beat-marker bm-sq" data-bm-id="x"><b>b</b> c</span> d</p>');
    const tag = storyTagAt(editor, editor.querySelector("b")!.firstChild)!;
    removeStoryTag(editor, tag);
    expect(editor.innerHTML).toBe("<p>a <b>b</b> c d</p>");
    expect(countStoryTags(editor)).toBe(0);
  });
});

describe("which menu a right-click opens", () => {
  it.each([
    [{ onTag: true, selected: true, misspelled: true }, "untag"],
    [{ onTag: false, selected: true, misspelled: true }, "tag"],
    [{ onTag: false, selected: false, misspelled: true }, "spelling"],
    [{ onTag: false, selected: false, misspelled: false }, "native"],
  ] as const)("%o → %s", (facts, mode) => {
    expect(contextMenuMode(facts)).toBe(mode);
  });
});
