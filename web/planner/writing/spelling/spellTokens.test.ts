import { textWords, tokenizeWords, tokenStillHolds } from "./spellTokens";

describe("spelling tokens", () => {
  it.each([
    ["a word in British curly quotes, at its own offset", "She said ‘wrold’ twice", [["She", 0], ["said", 4], ["wrold", 10], ["twice", 17]]],
    ["a curly apostrophe made straight", "I don’t know", [["don't", 2], ["know", 8]]],
    ["a word of one letter dropped", "a b cd", [["cd", 4]]],
    ["a word holding digits unchecked", "the 3rd time", [["the", 0], ["time", 8]]],
    ["accented words whole", "café Zoë naïve", [["café", 0], ["Zoë", 5], ["naïve", 9]]],
    ["a hyphen splitting two words", "well-known", [["well", 0], ["known", 5]]],
    ["quote marks at either end dropped", "'tis 'teh'", [["tis", 1], ["teh", 6]]],
  ])("%s", (_, text, expected) => {
    expect(textWords(text).map(({ word, offset }) => [word, offset])).toEqual(expected);
  });

  it("makes a word written with a combining accent the same word as the composed one", () => {
    const [token] = textWords("cafe\u0301");
    expect(token).toEqual({ word: "café", offset: 0, length: 5 });
  });

  it("finds words in every text node and tells when a token's place has changed", () => {
    const root = document.createElement("div");
    root.innerHTML = "<p>teh <b>colour</b></p>";
    const tokens = tokenizeWords(root);
    expect(tokens.map((token) => token.word)).toEqual(["teh", "colour"]);
    expect(tokenStillHolds(tokens[0], root)).toBe(true);
    tokens[0].node.data = "tehx colour";
    expect(tokenStillHolds(tokens[0], root)).toBe(false);
    tokens[0].node.data = "the ";
    expect(tokenStillHolds(tokens[0], root)).toBe(false);
  });
});
