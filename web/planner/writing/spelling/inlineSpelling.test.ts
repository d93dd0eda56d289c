import { replaceToken } from "./inlineSpelling";
import { tokenizeWords } from "./spellTokens";

describe("replacing a misspelled token", () => {
  function editor(html: string) {
    const root = document.createElement("div");
    root.innerHTML = html;
    document.body.append(root);
    return root;
  }

  it("replaces only the word inside curly quotes", () => {
    const root = editor("<p>She said ‘teh’ twice.</p>");
    const token = tokenizeWords(root).find((t) => t.word === "teh")!;
    expect(replaceToken(token, "the")).toBe(true);
    expect(root.textContent).toBe("She said ‘the’ twice.");
  });

  it.each([
    ["the word was retyped", (text: Text) => (text.data = "ten end")],
    ["text was typed before it", (text: Text) => (text.data = "xx teh end")],
    ["its node left the editor", (text: Text) => text.remove()],
  ])("replaces nothing when %s after the check", (_, edit) => {
    const root = editor("<p>teh end</p>");
    const [token] = tokenizeWords(root);
    edit(token.node);
    const before = root.innerHTML;
    expect(replaceToken(token, "the")).toBe(false);
    expect(root.innerHTML).toBe(before);
  });
});
