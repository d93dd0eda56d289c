import { cleanEditorHtml, stripSenseHighlights } from "../text/editorHtml";
import { clearMatchHighlights, highlightMatches, setCurrentMatch } from "./findHighlights";

function editor(html: string): HTMLElement {
  const root = document.createElement("div");
  root.innerHTML = html;
  return root;
}

describe("find highlighting", () => {
  it("matches a full stop literally and case-insensitively", () => {
    const root = editor("<p>End. Endx end.</p>");
    expect(highlightMatches(root, "end.")).toBe(2);
    expect(Array.from(root.querySelectorAll("mark"), (m) => m.textContent)).toEqual(["End.", "end."]);
  });

  it("numbers marks across the whole root and leaves the text intact", () => {
    const root = editor("<p>a cat</p><p>cat <b>cat</b></p>");
    expect(highlightMatches(root, "cat")).toBe(3);
    expect(Array.from(root.querySelectorAll("mark.find-hi"), (m) => m.getAttribute("data-find-idx"))).toEqual(["0", "1", "2"]);
    expect(root.textContent).toBe("a catcat cat");
  });

  it("does not mark text already inside a mark", () => {
    const root = editor("<p>cat</p>");
    highlightMatches(root, "cat");
    expect(highlightMatches(root, "cat")).toBe(0);
    expect(root.querySelectorAll("mark").length).toBe(1);
  });

  it.each([[""], ["   "], [null]])("a blank query %j marks nothing", (query) => {
    const root = editor("<p>text</p>");
    expect(highlightMatches(root, query)).toBe(0);
    expect(root.innerHTML).toBe("<p>text</p>");
  });

  it("moves the current match and clears back to the original text", () => {
    const root = editor("<p>one two one</p>");
    highlightMatches(root, "one");
    setCurrentMatch(root, 1);
    expect(Array.from(root.querySelectorAll("mark"), (m) => m.className)).toEqual(["find-hi", "find-hi-current"]);
    setCurrentMatch(root, 0);
    expect(Array.from(root.querySelectorAll("mark"), (m) => m.className)).toEqual(["find-hi-current", "find-hi"]);
    clearMatchHighlights(root);
    expect(root.innerHTML).toBe("<p>one two one</p>");
    expect(root.firstChild!.childNodes.length).toBe(1);
  });
});

describe("transient highlights", () => {
  it("cleanEditorHtml removes find marks and character highlights only", () => {
    const html =
      '<p><mark class="find-hi" data-find-idx="0">An</mark>na met <span class="char-hi">Bo</span>' +
      ' <span class="beat-marker bm-sq" data-bm-id="q">here</span></p>';
    expect(cleanEditorHtml(html)).toBe('<p>Anna met Bo <span class="beat-marker bm-sq" data-bm-id="q">here</span></p>');
  });

  it("stripSenseHighlights unwraps sense spans and joins the text again", () => {
    const root = editor('<p>The <span class="sense-hi">bright</span> <span class="sense-hi">loud</span> room</p>');
    stripSenseHighlights(root);
    expect(root.innerHTML).toBe("<p>The bright loud room</p>");
    expect(root.firstChild!.childNodes.length).toBe(1);
  });
});
