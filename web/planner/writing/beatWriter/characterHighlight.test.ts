import { clearCharacterHighlights, highlightCharacters } from "./characterHighlight";

function editor(html: string): HTMLDivElement {
  const div = document.createElement("div");
  div.innerHTML = html;
  return div;
}

describe("character highlight", () => {
  it("finds whole names with letters outside ASCII, in any case", () => {
    const root = editor("<p>Zoë met ÉLISE; Zoëlle waved. Ann and Anna.</p>");
    expect(highlightCharacters(root, ["Zoë", "Élise", "Ann"])).toBe(3);
    expect(Array.from(root.querySelectorAll("span.char-hi"), (span) => span.textContent)).toEqual(["Zoë", "ÉLISE", "Ann"]);
  });

  it("takes names literally, skips text already marked and unwraps again", () => {
    const html = '<p>Dr. K. saw <mark class="find-hi">Bo</mark> and Bo.</p>';
    const root = editor(html);
    expect(highlightCharacters(root, ["Dr. K.", "Bo", " "])).toBe(2);
    expect(highlightCharacters(root, ["Bo"])).toBe(0);
    clearCharacterHighlights(root);
    expect(root.innerHTML).toBe(html);
  });
});
