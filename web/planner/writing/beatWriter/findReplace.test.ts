import { highlightMatches } from "../findHighlights";
import { replaceAllMatches, replaceMatchAt } from "./findReplace";

function editor(html: string): HTMLDivElement {
  const div = document.createElement("div");
  div.innerHTML = html;
  return div;
}

describe("find and replace", () => {
  it("replaces the mark at a position and nothing without one", () => {
    const root = editor("<p>a.b a.b</p>");
    highlightMatches(root, "a.b");
    expect(replaceMatchAt(root, 1, "x")).toBe(true);
    expect(root.querySelectorAll("mark")).toHaveLength(1);
    expect(root.textContent).toBe("a.b x");
    expect(replaceMatchAt(root, 5, "y")).toBe(false);
  });

  it("replaces every literal occurrence in any case, across paragraphs, and nothing for a blank query", () => {
    const root = editor("<p>Zoë said zoë</p><p><b>ZOË</b>? (z.)</p>");
    expect(replaceAllMatches(root, "zoë", "Élise")).toBe(3);
    expect(root.innerHTML).toBe("<p>Élise said Élise</p><p><b>Élise</b>? (z.)</p>");
    expect(replaceAllMatches(root, "  ", "x")).toBe(0);
  });
});
